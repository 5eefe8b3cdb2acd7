#pragma once

#include "accounts/screens/ledgerscreen.h"

// frmSuppAcc: one supplier's ledger; payments to him and amounts received
// from him are typed here, rent entries come from the stock issues.
class SuppAccScreen : public LedgerScreen
{
    Q_OBJECT
public:
    explicit SuppAccScreen(AppContext &ctx, QWidget *parent = nullptr);

protected:
    QLineEdit *firstAmountBox() const override { return m_paid; }
    void clearBoxes() override;
    double closingBalance() const override;
    Refusal checkEntry() const override;
    void fillAmounts(LedgerInput &in) const override;
    void showAmounts(const LedgerEntry &e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_paid = nullptr;     // Text3
    QLineEdit *m_received = nullptr; // Text4
};
