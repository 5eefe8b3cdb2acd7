#pragma once

#include "reports/reportqueries.h"

#include <QWidget>

#include <array>
#include <functional>

struct AppContext;
class FlexGrid;
class QComboBox;
class QPushButton;
class QTabWidget;

// frmReports: six pages, each a list on screen and the same rows printed
// (stock of a godown, stock of a supplier, stock received, stock issued,
// amounts received, amounts paid).
class ReportsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ReportsScreen(AppContext &ctx, QWidget *parent = nullptr);

    // Shows a page (0 godown .. 5 amounts paid).
    void setPage(int index);
    int page() const;

    // Empties the vehicle box and re-applies the session's rights.
    void ClearAll();

    // What the controls of a page ask for.
    ReportQueries::Criteria criteria(int index) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct PageWidgets
    {
        FlexGrid *grid = nullptr;
        QPushButton *list = nullptr;
        QPushButton *report = nullptr;
    };

    QWidget *buildPage(int index);
    void fillLists();
    void refillMarkings();
    void showList(int index);
    void printReport(int index);
    bool passes(const ReportQueries::Criteria &criteria);
    void run(const std::function<void()> &action);

    AppContext &m_ctx;
    QTabWidget *m_tabs = nullptr;
    std::array<PageWidgets, ReportQueries::PageCount> m_pages;
};
