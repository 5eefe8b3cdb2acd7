#pragma once

#include "stock/screens/stockviewscreen.h"

// frmStockIssueVw: shows one saved stock issue at a time, read-only, steps
// through them by number and hands one to the entry screen for correction.
class StockIssueViewScreen : public StockViewScreen
{
    Q_OBJECT
public:
    explicit StockIssueViewScreen(AppContext &ctx, QWidget *parent = nullptr);

    // Shows issue issNo; a number without an issue shows an empty one.
    void showIssue(int issNo) { showDocument(issNo); }

    int currentIssNo() const { return current(); }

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
