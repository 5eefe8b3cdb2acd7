/*
 * Supplies the parts of the stock-issue viewer that differ from the shared StockViewScreen: a
 * contractor line in the header, a rent total label in the button bar, the issue queries, number
 * entry and the print request. The base class and its stepper move through the issues, and
 * showRest finishes each shown issue from its log.
 */
#include "stockout/screens/stockissueviewscreen.h"

#include "shell/appcontext.h"
#include "stock/stocktexts.h"
#include "stockout/screens/stockissueform.h"
#include "stockout/stockissuechecks.h"
#include "stockout/stockissuelookup.h"
#include "stockout/stockissuereports.h"
#include "stockout/stockissuetexts.h"
#include "ui/documentstepper.h"
#include "ui/flexgrid.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <limits>

namespace {
StockViewLook look()
{
    return {"frmStockIssueVw", StockIssueTexts::viewerTitle, "FrMn", StockIssueTexts::viewerTitle,
            StockDocument::kUnloading, StockIssueTexts::issueNumber, "Label1(5)", StockIssueTexts::edit,
            StockIssueTexts::toEntry, true, EditLog::Kind::StockIssue, StockIssueTexts::historyTitle,
            StockIssueTexts::historyTip, StockForm::roomyButton};
}
} // namespace

StockIssueViewScreen::StockIssueViewScreen(AppContext &ctx, QWidget *parent)
    : StockViewScreen(ctx, look(), parent)
{
    build(StockIssueTexts::lineCaptions, StockIssueForm::gridTwips().mid(1), StockIssueForm::gridTwips(),
          StockIssueForm::dateColumns());
}

void StockIssueViewScreen::addToHeader(QGridLayout *grid, QWidget *)
{
    // A light box (see the style sheet): the one place the user types.
    m_number->setProperty("role", "typed");
    // The contractor line takes row 2 across seven columns.
    grid->addWidget(m_contractor, 2, 0, 1, 7);
}

void StockIssueViewScreen::addToBar(QHBoxLayout *bar)
{
    QLabel *totalCaption = ScreenKit::caption(StockTexts::totalAmount, this);
    m_total = ScreenKit::valueLabel("Label8", this);
    m_total->setMinimumWidth(twipsToPx(1500));
    bar->addWidget(totalCaption);
    bar->addWidget(m_total);
}

QString StockIssueViewScreen::viewerGridSql() const
{
    return StockIssueLookup::viewerGridSql();
}

int StockIssueViewScreen::lastNo() const
{
    return StockIssueLookup::lastIssueNo();
}

void StockIssueViewScreen::showRest(const DocumentLog &log, int no)
{
    // An issue without a log clears the contractor line and the total. Otherwise the grid is
    // formatted and the total is read from the stored issue.
    if (!log.found) {
        m_contractor->clear();
        m_total->clear();
        return;
    }
    m_contractor->setText(StockIssueTexts::contractorLine + log.contractorName + "   " + log.contractorAddress);
    StockIssueForm::formatLines(m_lines);
    m_total->setText(StockIssueChecks::wholeText(StockIssueLookup::storedTotal(no)));
}

void StockIssueViewScreen::numberEntered()
{
    // An empty box stands for the issue on show.
    if (m_number->text().isEmpty())
        m_number->setText(QString::number(m_stepper->current()));
    // A number past the 32-bit range stands for the highest one.
    bool ok = false;
    // Example: "99999999999" and text that is not a number both go to the int maximum, and the
    // stepper is left to handle a number past the last issue.
    const qlonglong typed = m_number->text().toLongLong(&ok);
    m_stepper->go(ok && typed <= std::numeric_limits<int>::max() ? int(typed) : std::numeric_limits<int>::max());
}

ReportRequest StockIssueViewScreen::printRequest() const
{
    // The supplier is printed as name and number joined by a backslash.
    return StockIssueReports::issue(current(), m_supplierName->text() + "\\" + m_supplier->text(),
                                    m_supplierAddress->text(), m_date->text(), m_printHeading);
}
