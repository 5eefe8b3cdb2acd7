#pragma once

#include "accounts/screens/ledgerscreen.h"

// frmContAcc: one contractor's ledger; the loading and unloading charges come
// from the stock documents, the payments to him are typed here.
class ContAccScreen : public LedgerScreen
{
    Q_OBJECT
public:
    explicit ContAccScreen(AppContext &ctx, QWidget *parent = nullptr);

protected:
    QLineEdit *firstAmountBox() const override { return m_paid; }
    void clearBoxes() override;
    double closingBalance() const override;
    Refusal checkEntry() const override;
    void fillAmounts(LedgerInput &in) const override;
    void showAmounts(const LedgerEntry &e) override;

private:
    QLineEdit *m_paid = nullptr; // Text8
};
