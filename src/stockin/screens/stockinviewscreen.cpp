/*
 * The viewer for saved stock-in invoices, built on StockViewScreen, which does the loading,
 * stepping and printing. look() supplies the captions and ties the viewer to the loading document
 * kind and the stock-in edit history. The subclass adds a contractor line plus ledger and
 * statement buttons to the header. showRest fills the contractor line once the base has read an
 * invoice's log. Report rights decide which buttons are enabled, and the ledger button also needs
 * an opener.
 */
#include "stockin/screens/stockinviewscreen.h"

#include "shell/appcontext.h"
#include "stock/stocktexts.h"
#include "stockin/stockinlookup.h"
#include "stockin/stockinreports.h"
#include "stockin/stockintexts.h"
#include "stockin/stockinworktable.h"
#include "store/textutil.h"
#include "ui/documentstepper.h"
#include "ui/flexgrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Grid columns: serial, SNO, RNDT, Dated, VReg, CpName, Marka, Pack, PSize,
// pRate, PDays, EDays, GName, Qty.
const QList<int> kGridTwips = {0, 500, 0, 1600, 1560, 2600, 1230, 1245, 1120, 1065, 1215, 900, 1000, 900};

// The values are positional and must follow the field order of StockViewLook.
StockViewLook look()
{
    return {"frmStockInVw", StockInTexts::viewerCaption, "frMn", StockInTexts::viewerTitle,
            StockDocument::kLoading, StockInTexts::viewerInvoiceNumber, "Label1(9)", StockInTexts::edit,
            StockInTexts::toEntry, false, EditLog::Kind::StockIn, StockInTexts::historyTitle,
            StockInTexts::historyTip, ScreenKit::button};
}
} // namespace

StockInViewScreen::StockInViewScreen(AppContext &ctx, QWidget *parent)
    : StockViewScreen(ctx, look(), parent)
{
    // A width of 0 hides a column, here the serial and RNDT. That leaves 12 visible widths, one
    // for each of the 12 lineCaptions. build still gets the full list, so column indexes keep
    // counting the hidden ones.
    QList<int> visible;
    for (int twips : kGridTwips)
        if (twips > 0)
            visible << twips;
    build(StockInTexts::lineCaptions, visible, kGridTwips, {StockInWorkTable::kGridDateColumn});
}

void StockInViewScreen::addToHeader(QGridLayout *grid, QWidget *header)
{
    // The label starts as the bare caption; showRest appends the contractor once an invoice with a
    // log is shown.
    m_contractor->setText(StockInTexts::loadingCaption);
    m_ledger = ScreenKit::button("Command777", StockTexts::ledger, header);
    m_statement = ScreenKit::button("WanButton2", StockTexts::report, header);
    // Header row 2: the contractor line spans columns 0 to 4, followed by the ledger and statement
    // buttons.
    grid->addWidget(m_contractor, 2, 0, 1, 5);
    grid->addWidget(m_ledger, 2, 5);
    grid->addWidget(m_statement, 2, 6);
    connect(m_ledger, &QPushButton::clicked, this, [this] {
        // The opener can be an empty function, so it is tested at click time as well as in
        // applyRights.
        if (m_openLedger)
            m_openLedger();
    });
    ScreenKit::on(m_ctx, m_statement, &QPushButton::clicked, this, [this] {
        // The statement uses the supplier box exactly as typed, together with the name and address
        // currently shown.
        StockForm::printStatement(m_ctx, this, m_supplier->text(), m_supplierName->text(),
                                  m_supplierAddress->text(), m_printHeading);
    });
}

QString StockInViewScreen::viewerGridSql() const
{
    return StockInLookup::viewerGridSql();
}

int StockInViewScreen::lastNo() const
{
    return StockInLookup::lastInvoiceNo();
}

void StockInViewScreen::setLedgerOpener(std::function<void()> open)
{
    m_openLedger = std::move(open);
    // The rights are reapplied so the ledger button's enabled state follows the new opener.
    applyRights();
}

void StockInViewScreen::applyRights()
{
    StockViewScreen::applyRights();
    const bool reports = m_ctx.session.rights.allows(2, Right::Report);
    // This runs after the base applyRights, so a missing report right disables these four buttons
    // whatever the base decided.
    for (QPushButton *b : {m_print, m_statement, m_previous, m_next})
        b->setEnabled(reports);
    m_ledger->setEnabled(bool(m_openLedger));
}

void StockInViewScreen::showRest(const DocumentLog &log, int)
{
    // With no log the contractor line goes back to the bare caption and the column formatting is
    // skipped.
    if (!log.found) {
        m_contractor->setText(StockInTexts::loadingCaption);
        return;
    }
    m_contractor->setText(StockInTexts::contractorLine + log.contractorName + " " + log.contractorAddress);
    StockForm::formatColumns(m_lines, kGridTwips, {5, 12});
}

void StockInViewScreen::numberEntered()
{
    // Enter on an empty box puts the current number back, so the current invoice is shown again.
    if (m_number->text().isEmpty())
        m_number->setText(QString::number(m_stepper->current()));
    m_stepper->setCurrent(LeadingInt(m_number->text()));
    // The number is read back from the stepper after setCurrent, so any adjustment the stepper
    // makes is the invoice that gets shown.
    showInvoice(m_stepper->current());
}

ReportRequest StockInViewScreen::printRequest() const
{
    // The supplier number and name are joined with a backslash, for example "12\" followed by the
    // name. The date is passed as the text shown in the date box.
    return StockInReports::invoice(current(), m_supplier->text() + "\\" + m_supplierName->text(),
                                   m_supplierAddress->text(), m_date->text(), m_printHeading);
}
