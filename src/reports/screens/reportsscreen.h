#pragma once

#include "reports/reportqueries.h"
#include "ui/xlsxexport.h"

#include <QWidget>

#include <array>
#include <functional>

struct AppContext;
class FlexGrid;
class QComboBox;
class QProgressBar;
class QPushButton;
class QTabWidget;

// frmReports: six pages, each a list on screen and the same rows printed
// (stock of a godown, stock of a supplier, stock received, stock issued,
// amounts received, amounts paid), and a seventh with the dues aging and the
// lot aging, each listed, printed or written to a workbook.
class ReportsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ReportsScreen(AppContext &ctx, QWidget *parent = nullptr);

    // The page of the two aging reports, after the six criteria pages.
    static constexpr int kAgingPage = ReportQueries::PageCount;

    // Shows a page (0 godown .. 5 amounts paid, 6 aging).
    void setPage(int index);
    int page() const;

    // Empties the vehicle box and re-applies the session's rights.
    void ClearAll();

    // What the controls of a page ask for.
    ReportQueries::Criteria criteria(int index) const;

    // Where workbooks are written and what opens them (tests replace both).
    void setExportFolder(const QString &folder) { m_exportFolder = folder; }
    void setWorkbookOpener(WorkbookOpener open) { m_openWorkbook = std::move(open); }
    QString lastExport() const { return m_lastExport; }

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
    QWidget *buildAgingPage();
    enum class Aging { Dues, Lots };
    // Lists the report in the aging grid, as of today.
    void showAging(Aging which);
    void printAging(Aging which);
    void exportAging(Aging which);
    void fillLists();
    void refillMarkings();
    void showList(int index);
    void printReport(int index);
    bool passes(const ReportQueries::Criteria &criteria);

    AppContext &m_ctx;
    QTabWidget *m_tabs = nullptr;
    std::array<PageWidgets, ReportQueries::PageCount> m_pages;

    FlexGrid *m_agingGrid = nullptr;     // MSAge
    QComboBox *m_agingGodown = nullptr;  // Combo13
    QProgressBar *m_agingProgress = nullptr;
    QList<QPushButton *> m_duesButtons;  // WanButton11..13
    QList<QPushButton *> m_lotButtons;   // WanButton14..16
    QString m_exportFolder;
    WorkbookOpener m_openWorkbook;
    QString m_lastExport;
};
