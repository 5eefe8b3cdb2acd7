/*
 * Declares the stock-issue viewer over StockViewScreen. The shared viewer steps through the saved
 * issues; this class adds the header and bar pieces, the issue queries, number entry, the print
 * request and the rent total label.
 */
#pragma once

#include "stock/screens/stockviewscreen.h"

// frmStockIssueVw: the saved stock issues with their rent totals.
class StockIssueViewScreen : public StockViewScreen
{
    Q_OBJECT
public:
    explicit StockIssueViewScreen(AppContext &ctx, QWidget *parent = nullptr);

    int currentIssNo() const { return current(); }
    void showIssue(int issNo) { showDocument(issNo); }

private:
    void addToHeader(QGridLayout *grid, QWidget *header) override;
    void addToBar(QHBoxLayout *bar) override;
    QString viewerGridSql() const override;
    int lastNo() const override;
    void numberEntered() override;
    void showRest(const DocumentLog &log, int no) override;
    ReportRequest printRequest() const override;

    QLabel *m_total = nullptr;            // Label8
};
