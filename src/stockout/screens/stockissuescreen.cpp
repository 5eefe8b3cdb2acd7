/*
 * Runs the stock-issue entry screen. The user picks a supplier and then lots of that supplier, and
 * each picked lot fills the entry row; the row's storage rent is worked out again whenever the
 * rate, the quantity or either date changes. Enter in the quantity box checks the row and writes
 * it to StockIssueWorkTable, and refillLines then reloads the grid and the totals from that table.
 * m_pickerMode decides whether the picker's Enter takes a supplier or a lot, and m_filling marks
 * boxes the code is filling, so no rent is worked out from a half-filled row. save posts the
 * table's lines as one issue.
 */
#include "stockout/screens/stockissuescreen.h"

#include "shell/appcontext.h"
#include "stock/stocktexts.h"
#include "stockout/screens/stockissueform.h"
#include "stockout/stockissuelookup.h"
#include "stockout/stockissueposting.h"
#include "stockout/stockissuetexts.h"
#include "stockout/stockissueworktable.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "ui/flexgrid.h"
#include "ui/keyfilter.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {
// Lot picker columns: serial, RNDT, DateIn, VReg, Marka, CpName, Pack, PSize,
// Qty, PRate, PDays, EDays, GName, QtyIssue, QtyBal.
const QList<int> kLotPickerTwips = {0, 0, 1515, 1365, 900, 1455, 900, 800, 1000, 1020, 1100, 1000, 1200, 900, 900};

// The settings the shared entry screen is built from, among them the work table's nextLineNo
// function.
StockEntryLook look()
{
    return {"frmStockIssue", StockIssueTexts::title, "FrMn", StockIssueTexts::title, 3, StockDocument::kUnloading,
            {StockIssueTexts::issueNumber, "WanButton1", StockTexts::formerBalance, "Label1(5)", "Label11",
             StockForm::roomyButton},
            "WanButton2", StockIssueTexts::openViewer, true, &StockIssueWorkTable::nextLineNo};
}

// A focus change to a message box or a calendar is not the user leaving.
bool leftByUser(const QFocusEvent *event)
{
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}
} // namespace

StockIssueScreen::StockIssueScreen(AppContext &ctx, QWidget *parent)
    : StockEntryScreen(ctx, look(), parent)
{
    addHeader();
    // Enter in the supplier box looks the supplier up. Only a lookup that succeeds puts the picker
    // in supplier mode, so that its next Enter goes to takePickedSupplier.
    EnterKey::install(m_header->supplier, [this] {
        ScreenKit::run(m_ctx, [this] {
            if (lookUpSupplier())
                m_pickerMode = PickerMode::Supplier;
        });
    });
    buildEntryRow();
    addLines(StockIssueForm::gridTwips(), StockIssueForm::dateColumns());
    // The picker appears over the lines area while it offers suppliers or
    // lots.
    SupplierPicker::cover(m_picker, m_lines);
    buildFooter();

    // The first clear comes last because it touches the header, the entry boxes and, through
    // refillLines, the footer's total label, and all of these must exist by now.
    ScreenKit::run(m_ctx, [this] {
        ClearAll();
        FillList("SELECT CID, CName FROM Contractor ORDER BY CID", m_header->contractor, true, false);
        refreshContractor();
    });
}

void StockIssueScreen::buildEntryRow()
{
    m_lineNo = ScreenKit::lineBox("Text2", this);
    m_lot = ScreenKit::lineBox("Text3", this);
    m_dateIn = ScreenKit::dateBox("DTP", this, 9);
    m_pack = ScreenKit::lineBox("Text4", this);
    m_size = ScreenKit::lineBox("Text5", this);
    m_marka = ScreenKit::lineBox("Text6", this);
    m_days = ScreenKit::lineBox("Text7", this);
    m_extension = ScreenKit::lineBox("Text9", this);
    m_lotBalance = ScreenKit::lineBox("Text10", this);
    m_dateOut = ScreenKit::dateBox("DTC", this, 9);
    m_totalDays = ScreenKit::lineBox("Text11", this);
    m_rate = ScreenKit::lineBox("Text8", this);
    m_qty = ScreenKit::lineBox("Text12", this);
    m_lineTotal = ScreenKit::lineBox("Text13", this);
    // Everything but the rate, the quantity and the dates comes from the lot
    // or the rent; the lot box answers only to Enter and the arrows.
    for (QLineEdit *box : {m_lineNo, m_lot, m_pack, m_size, m_marka, m_days, m_extension, m_lotBalance,
                           m_totalDays, m_lineTotal})
        box->setReadOnly(true);
    // The row skips the grid's zero-wide serial column, so its 14 boxes sit over the 14 remaining
    // columns, SNO through Total, in the same order and widths.
    addEntryRow(StockForm::columns(StockIssueTexts::lineCaptions, StockIssueForm::gridTwips().mid(1)),
                {m_lineNo, m_lot, m_dateIn, m_pack, m_size, m_marka, m_days, m_extension, m_lotBalance,
                 m_dateOut, m_totalDays, m_rate, m_qty, m_lineTotal},
                StockIssueForm::gridTwips().mid(1));

    m_firstLineBox = m_lot;
    m_lineBoxes = {m_lineNo, m_lot, m_pack, m_size, m_marka, m_rate, m_extension};

    // Installed after the screen's own filter, so these see Enter first.
    KeyFilter::install(m_rate, DigitsOnly, [this] { ScreenKit::run(m_ctx, [this] { rateEntered(); }); });
    KeyFilter::install(m_qty, DigitsOnly, [this] { ScreenKit::run(m_ctx, [this] { writeLine(); }); });
    EnterKey::install(m_lot, [this] { ScreenKit::run(m_ctx, [this] { openLotPicker(); }); });
    EnterKey::install(m_totalDays, [this] { m_rate->setFocus(); });

    // Skips fills made by the code and blank text, so clearing the rate or the quantity leaves the
    // last rent standing; writeLine works the rent out again for an empty quantity.
    auto rentOnChange = [this](const QString &text) {
        if (!m_filling && !text.trimmed().isEmpty())
            computeRent();
    };
    ScreenKit::on(m_ctx, m_rate, &QLineEdit::textChanged, this, rentOnChange);
    ScreenKit::on(m_ctx, m_qty, &QLineEdit::textChanged, this, rentOnChange);
    // The date in counts too: a line must never be written with its date
    // and a rent worked out from another.
    for (QDateEdit *date : {m_dateIn, m_dateOut})
        ScreenKit::on(m_ctx, date, &QDateEdit::dateChanged, this, [this] {
            if (!m_filling)
                computeRent();
        });
}

void StockIssueScreen::buildFooter()
{
    QHBoxLayout *bar = addButtons();
    QLabel *totalCaption = ScreenKit::caption(StockTexts::totalAmount, mainFrame());
    m_issueTotal = ScreenKit::valueLabel("Label8", mainFrame());
    m_issueTotal->setMinimumWidth(twipsToPx(1500));
    bar->addWidget(totalCaption);
    bar->addWidget(m_issueTotal);
}

void StockIssueScreen::ClearAll()
{
    for (QLineEdit *box : {m_header->supplier, m_lineNo, m_lot, m_pack, m_size, m_marka, m_days, m_extension,
                           m_lotBalance, m_totalDays, m_rate, m_qty, m_lineTotal})
        box->clear();
    // A new issue names no supplier yet.
    m_header->supplierName->clear();
    m_header->supplierAddress->clear();
    StockIssueWorkTable::clear();
    m_header->balanceCaption->setText(StockTexts::formerBalance);
    // Setting the dates under m_filling keeps the date handlers from working out a rent for the
    // empty row.
    m_filling = true;
    m_dateIn->setDate(QDate::currentDate());
    m_dateOut->setDate(QDate::currentDate());
    m_filling = false;
    // A new issue leaves the supplier open. writeLine locks it at the first written line, and
    // reopenLines locks it for a stored issue.
    m_header->supplier->setReadOnly(false);
    refillLines();
    setKey(StockIssueWorkTable::newDocumentKey());
    startDocument(StockIssueLookup::nextIssueNo());
    m_pickerMode = PickerMode::Supplier;
    SupplierPicker::hide(m_picker);
}

void StockIssueScreen::afterClear()
{
    m_header->supplier->setFocus();
}

// Copies stored issue no into the work table. It returns false, with nothing shown, when the work
// table finds no lines for it.
bool StockIssueScreen::reopenLines(int no)
{
    const ReopenedIssue issue = StockIssueWorkTable::reopen(no);
    if (!issue.found)
        return false;
    showReopened(issue, no);
    // The re-save updates the issue's own rent entry.
    if (!issue.documentKey.isEmpty())
        setKey(issue.documentKey);
    m_header->supplier->setReadOnly(true);
    return true;
}

// False for the boxes the screen numbers or computes (line number, lot balance, total days, line
// total), true for every other box.
bool StockIssueScreen::selectsOnFocus(QLineEdit *box) const
{
    return box != m_lineNo && box != m_lotBalance && box != m_totalDays && box != m_lineTotal;
}

// Focus lost to a message box or a popup calendar is ignored. Leaving the date-out box warns on a
// bad date and works out the rent; any other box goes to the shared handling.
void StockIssueScreen::focusLeft(QObject *watched, QFocusEvent *event)
{
    if (!leftByUser(event))
        return;
    if (watched == m_dateOut)
        ScreenKit::run(m_ctx, [this] { dateOutLeft(); });
    else
        StockEntryScreen::focusLeft(watched, event);
}

// True means the key was handled here. In the contractor list that is every key that types text
// except Tab; in the lot box it is every key but Tab and Enter, so Enter still reaches
// openLotPicker.
bool StockIssueScreen::fieldKey(QWidget *field, QKeyEvent *ke)
{
    // The contractor list takes no typing; the arrow keys, F4 and Alt+Down
    // still choose, so the issue can be written without the mouse.
    if (field == m_header->contractor)
        return !ke->text().isEmpty() && !ScreenKit::isTab(ke);
    return lineKey(field, ke->key()) || (field == m_lot && !ScreenKit::isTab(ke) && !ScreenKit::isEnter(ke));
}

// The arrow keys that move between the line fields; true when one moved.
bool StockIssueScreen::lineKey(QWidget *field, int key)
{
    QWidget *to = nullptr;
    if (field == m_lot && key == Qt::Key_Up)
        to = m_header->supplier;
    else if (field == m_lot && key == Qt::Key_Left)
        to = m_rate;
    else if (key == Qt::Key_Right) {
        if (field == m_pack || field == m_size || field == m_marka || field == m_days || field == m_extension)
            to = m_lot;
        else if (field == m_rate)
            to = m_dateOut;
        else if (field == m_qty)
            to = m_rate;
    }
    if (!to)
        return false;
    to->setFocus(key == Qt::Key_Right ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

// The issue's number only while a stored issue is being edited, else 0; the lot queries get it
// next to the supplier's number.
int StockIssueScreen::ownIssue() const
{
    return m_existing ? m_currentNo : 0;
}

void StockIssueScreen::openLotPicker()
{
    if (m_state == IssueState::Saved)
        return;
    if (!passes(StockIssueChecks::lotPickerChecks(m_header->supplier->text())))
        return;
    FillGrid(StockIssueWorkTable::lotPickerSql(), m_picker,
             StockIssueWorkTable::lotPickerBinds(LeadingInt(m_header->supplier->text()), ownIssue()));
    // Row 0 is the heading, so one row or fewer means the supplier has no lot to offer.
    if (m_picker->rows() <= 1) {
        SupplierPicker::hide(m_picker);
        ScreenKit::refuse(m_ctx, StockIssueChecks::noOpenLots(), this);
        return;
    }
    m_pickerMode = PickerMode::Lot;
    StockForm::formatColumns(m_picker, kLotPickerTwips, {2, 3, 5, 12});
    SupplierPicker::offer(m_picker);
}

void StockIssueScreen::takePickedLot()
{
    const int row = m_picker->currentRow();
    // Row 0 is the heading; column 1 of the picker holds the lot key (RNDT).
    if (row < 1)
        return;
    const QString key = m_picker->textMatrix(row, 1);
    // The same lot twice is refused only when adding a line. While a line is being edited, its own
    // lot is already in the table.
    if (!m_lineEdit && StockIssueWorkTable::hasLot(key)) {
        ScreenKit::refuse(m_ctx, StockIssueChecks::lotAlreadyListed(), this);
        return;
    }
    const PickedLot lot = StockIssueWorkTable::pickLot(key, ownIssue());
    if (!lot.found)
        return;
    // Every box is filled under m_filling and the rent is worked out once at the end. The quantity
    // starts at the lot's whole balance.
    m_filling = true;
    m_lot->setText(lot.key);
    m_dateIn->setDate(lot.dateIn);
    m_marka->setText(lot.marka);
    m_pack->setText(lot.pack);
    m_size->setText(lot.size);
    m_rate->setText(lot.rate);
    m_days->setText(lot.days);
    m_extension->setText(lot.extension);
    m_lotBalance->setText(lot.balance);
    m_qty->setText(lot.balance);
    m_filling = false;
    m_rate->setFocus();
    SupplierPicker::hide(m_picker);
    computeRent();
}

void StockIssueScreen::pickerEnter()
{
    if (m_pickerMode == PickerMode::Supplier)
        takePickedSupplier();
    else
        takePickedLot();
}

void StockIssueScreen::pickerEscape()
{
    if (m_pickerMode == PickerMode::Supplier) {
        StockEntryScreen::pickerEscape();
        return;
    }
    m_lot->setFocus();
    SupplierPicker::hide(m_picker);
}

StockIssueLine StockIssueScreen::entryLine() const
{
    StockIssueLine l;
    l.sno = LeadingInt(m_lineNo->text());
    l.key = m_lot->text().trimmed();
    l.dateIn = m_dateIn->date();
    l.dateOut = m_dateOut->date();
    l.pack = m_pack->text();
    l.size = m_size->text();
    l.marka = m_marka->text();
    l.days = m_days->text();
    l.extension = m_extension->text();
    l.balance = m_lotBalance->text();
    l.totalDays = m_totalDays->text();
    l.rate = m_rate->text();
    l.qty = m_qty->text();
    l.total = m_lineTotal->text();
    return l;
}

void StockIssueScreen::showLine(const StockIssueLine &l)
{
    // Guarded so that setting the dates, the rate and the quantity does not work out the rent
    // again: the stored days and total show as they were written.
    m_filling = true;
    m_lineNo->setText(QString::number(l.sno));
    m_lot->setText(l.key);
    m_dateIn->setDate(l.dateIn);
    m_pack->setText(l.pack);
    m_size->setText(l.size);
    m_marka->setText(l.marka);
    m_days->setText(l.days);
    m_extension->setText(l.extension);
    m_lotBalance->setText(l.balance);
    m_dateOut->setDate(l.dateOut);
    m_rate->setText(l.rate);
    m_totalDays->setText(l.totalDays);
    m_qty->setText(l.qty);
    m_lineTotal->setText(l.total);
    m_filling = false;
}

// Works the rent out of the row's own boxes. Example: in 1 Jan, out 20 Jan, days 10, extension 0,
// rate 40 and qty 5 give 19 days kept, 9 of them beyond the period, so 2 started weeks: 40 x 5 + 2
// x 5 x 10 = 300. The issue total label is left to refillLines.
void StockIssueScreen::computeRent()
{
    const RentResult rent = StockIssueChecks::rent(entryLine());
    m_totalDays->setText(QString::number(rent.days));
    m_lineTotal->setText(StockIssueChecks::wholeText(rent.total));
    refreshTotals();
}

void StockIssueScreen::dateOutLeft()
{
    // Only a warning: a date out on the day of arrival warns here, but lineChecks lets it through.
    const Refusal warning = StockIssueChecks::dateOutWarning(m_dateIn->date(), m_dateOut->date());
    if (!warning.passed())
        m_ctx.messenger->show(warning.icon, warning.title, warning.text);
    computeRent();
}

void StockIssueScreen::rateEntered()
{
    if (!passes(StockIssueChecks::rateEnter(m_rate->text())))
        return;
    m_qty->setFocus();
}

void StockIssueScreen::writeLine()
{
    if (m_state == IssueState::Saved)
        return;
    // Emptying the quantity box does not recompute the rent; a line that
    // sends nothing out must not keep the rent of the whole balance.
    if (m_qty->text().trimmed().isEmpty())
        computeRent();
    const StockIssueLine line = entryLine();
    if (!passes(StockIssueChecks::lineChecks(line, m_header->supplier->text())))
        return;
    if (!StockForm::confirmDate(m_ctx, line.dateOut)) {
        m_dateOut->setFocus();
        return;
    }
    // From the first written line on the supplier is fixed, since each line was checked as one of
    // this supplier's lots.
    m_header->supplier->setReadOnly(true);
    StockIssueWorkTable::writeLine(line);
    m_filling = true;
    for (QLineEdit *box : {m_lot, m_pack, m_size, m_marka, m_days, m_extension, m_lotBalance, m_totalDays,
                           m_rate, m_qty, m_lineTotal})
        box->clear();
    m_filling = false;
    showNextLineNo();
    m_lot->setFocus();
    setLineEdit(false);
    m_state = IssueState::Unsaved;
    refillLines();
}

bool StockIssueScreen::showWrittenLine(const QString &key)
{
    // A line number of 0 means the work table has no line with this key.
    const StockIssueLine l = StockIssueWorkTable::line(key);
    if (l.sno == 0)
        return false;
    showLine(l);
    m_rate->setFocus();
    return true;
}

void StockIssueScreen::deleteSelectedLine()
{
    const int row = m_lines->currentRow();
    // Row 0 is the heading, and a blank SNO marks an empty row.
    if (row < 1 || m_lines->textMatrix(row, 1).trimmed().isEmpty())
        return;
    if (!StockForm::confirmLineDelete(m_ctx))
        return;
    // Lines are deleted by their lot key, column 2 of the grid.
    const QString key = m_lines->textMatrix(row, 2);
    StockIssueWorkTable::deleteLine(key);
    // The line in the entry row is gone: the next Enter writes it as new.
    if (m_lineEdit && key.compare(m_lot->text(), Qt::CaseInsensitive) == 0)
        setLineEdit(false);
    showNextLineNo();
    refillLines();
}

void StockIssueScreen::refillLines()
{
    FillGrid(StockIssueWorkTable::gridSql(), m_lines);
    StockIssueForm::formatLines(m_lines);
    // The issue total comes from the work table's rentTotal, shown as a whole amount.
    m_issueTotal->setText(StockIssueChecks::wholeText(StockIssueWorkTable::rentTotal()));
    refreshTotals();
}

void StockIssueScreen::refreshTotals()
{
    m_header->charges->setText(StockIssueChecks::wholeText(StockIssueWorkTable::unloadingTotal()));
    // The total is the contractor's balance plus the unloading charge, each read back as the
    // leading number of its label.
    m_header->total->setText(StockIssueChecks::wholeText(LeadingNumber(m_header->contractorBalance->text())
                                                         + LeadingNumber(m_header->charges->text())));
}

void StockIssueScreen::save()
{
    StockIssueDocument issue;
    fillDocument(&issue);
    issue.issNo = m_currentNo;
    issue.documentKey = m_key;
    if (!passes(StockIssuePosting::checkIssue(m_state, issue)))
        return;
    if (!StockForm::confirmSave(m_ctx))
        return;
    Refusal refusal;
    if (!savedAs(StockIssuePosting::save(issue, &refusal), refusal))
        return;
    m_header->balanceCaption->setText(StockIssueTexts::currentBalance);
    // The supplier's balance as his ledger now ends, this issue's rent included.
    m_header->supplierBalance->setText(numberText(
        LookupValue("Supplier", "Balance", "SID=?", {LeadingInt(issue.supplierText)}).toDouble()));
    m_ctx.messenger->information(StockTexts::savedTitle, StockIssueTexts::saved);
}
