#pragma once

#include "stock/screens/stockviewscreen.h"

// frmStockInVw: the saved stock-in invoices, with the supplier's ledger and
// statement at hand.
class StockInViewScreen : public StockViewScreen
{
    Q_OBJECT
public:
    explicit StockInViewScreen(AppContext &ctx, QWidget *parent = nullptr);
    void showInvoice(int invNo) { showDocument(invNo); }
    // Opens the supplier ledger; the ledger button stays disabled without it.
    void setLedgerOpener(std::function<void()> open);

    int currentInvNo() const { return current(); }

private:
    void addToHeader(QGridLayout *grid, QWidget *header) override;
    void addToBar(QHBoxLayout *) override {}
    QString viewerGridSql() const override;
    int lastNo() const override;
    void applyRights() override;
    void numberEntered() override;
    void showRest(const DocumentLog &log, int no) override;
    ReportRequest printRequest() const override;

    std::function<void()> m_openLedger;
    QPushButton *m_ledger = nullptr;      // Command777
    QPushButton *m_statement = nullptr;   // WanButton2
};
