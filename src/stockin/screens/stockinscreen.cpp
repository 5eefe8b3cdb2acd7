/*
 * Builds the stock-in invoice entry screen on the shared StockEntryScreen: a header with supplier
 * and contractor, an entry row of twelve boxes for one line, and a grid showing the TempStockIn
 * working table. Enter walks the row box by box, checking each box through StockInChecks, and
 * Enter in the quantity box writes the row as a line. showWrittenLine loads a written line back
 * into the row. Each write or delete refills the grid and the loading total, and save hands the
 * header and the lines to StockInPosting. A write sets m_state to Unsaved; while it is Saved,
 * Enter in the vehicle and quantity boxes does nothing.
 */
#include "stockin/screens/stockinscreen.h"

#include "shell/appcontext.h"
#include "stock/stocktexts.h"
#include "stockin/stockinlookup.h"
#include "stockin/stockinposting.h"
#include "stockin/stockintexts.h"
#include "stockin/stockinworktable.h"
#include "store/textutil.h"
#include "ui/flexgrid.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {
// Widths of the lines grid's visible columns, which the entry row and its
// captions follow: SNO, date, vehicle, company, marking, packing, size, rate,
// days, extension, godown, quantity.
const QList<int> kLineTwips = {500, 1605, 1560, 2600, 915, 1245, 840, 1080, 1020, 1035, 1320, 1305};

// Grid columns of the lines statement: serial, SNO, RNDT, Dated, VReg, CpName,
// Marka, Pack, PSize, pRate, PDays, EDays, GID, GName, Qty.
const QList<int> kGridTwips = {0, 500, 0, 1605, 1560, 2600, 915, 1245, 840, 1080, 1020, 1035, 0, 1320, 1305};

// These are positional settings for the shared entry screen, among them the form name, the origin
// StockDocument::kLoading, and StockInWorkTable::nextLineNo as the source of line numbers.
StockEntryLook look()
{
    return {"frmStockIn", StockInTexts::caption, "frMn", StockInTexts::title, 2, StockDocument::kLoading,
            {StockInTexts::invoiceNumber, "WanButton2", StockInTexts::balance, {}, "Label8", ScreenKit::button},
            "WanButton1", StockInTexts::openViewer, false, &StockInWorkTable::nextLineNo};
}

QComboBox *list(const QString &name, bool editable)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->setEditable(editable);
    return combo;
}
} // namespace

StockInScreen::StockInScreen(AppContext &ctx, QWidget *parent)
    : StockEntryScreen(ctx, look(), parent)
{
    addHeader();
    buildEntryRow();
    addLines(kGridTwips, {StockInWorkTable::kGridDateColumn});
    // The picker appears over the lines area while a look-up offers several
    // suppliers; pushed into the page it would make a 768-line screen scroll.
    SupplierPicker::cover(m_picker, m_lines);
    addButtons();

    // Runs only after every box is built, because ClearAll and loadLists write into them.
    ScreenKit::run(m_ctx, [this] {
        ClearAll();
        loadLists();
    });
}

void StockInScreen::buildEntryRow()
{
    m_lineNo = ScreenKit::lineBox("Text2", this);
    m_lineNo->setReadOnly(true);
    m_dateIn = ScreenKit::dateBox("DTP", this, 9);
    m_vehicle = ScreenKit::lineBox("Text3", this);
    m_company = list("Combo1", true);
    m_marka = ScreenKit::lineBox("Text4", this);
    m_pack = list("Combo2", true);
    m_size = ScreenKit::lineBox("Text6", this);
    m_rate = ScreenKit::lineBox("Text5", this);
    m_days = ScreenKit::lineBox("Text7", this);
    m_extension = ScreenKit::lineBox("Text8", this);
    // The extension box takes no typing; it changes only through the Up/Down toggle in fieldKey
    // and through the packing defaults.
    m_extension->setReadOnly(true);
    m_godown = list("Combo3", false);
    m_qty = ScreenKit::lineBox("Text9", this);

    addEntryRow(StockForm::columns(StockInTexts::lineCaptions, kLineTwips),
                {m_lineNo, m_dateIn, m_vehicle, m_company, m_marka, m_pack, m_size, m_rate, m_days, m_extension,
                 m_godown, m_qty},
                kLineTwips);
    m_firstLineBox = m_vehicle;
    m_lineBoxes = {m_lineNo, m_vehicle, m_marka, m_rate, m_size, m_extension, m_qty};
    for (QComboBox *combo : {m_company, m_pack})
        combo->lineEdit()->installEventFilter(this);
    // Any change of packing, typed or chosen, fills the rate and extension only where they still
    // read zero.
    ScreenKit::on(m_ctx, m_pack, &QComboBox::currentTextChanged, this, [this] { applyPackingDefaults(false); });
}

void StockInScreen::loadLists()
{
    FillList("SELECT CmpName FROM Company ORDER BY CmpName COLLATE URDU", m_company, false, false);
    FillList("SELECT PName FROM Packing ORDER BY PName COLLATE URDU", m_pack, false, false);
    FillList("SELECT GID, GName FROM Godown ORDER BY GID", m_godown, true, false);
    FillList("SELECT CID, CName FROM Contractor ORDER BY CID", m_header->contractor, true, false);
}

void StockInScreen::ClearAll()
{
    for (QLineEdit *box : {m_header->supplier, m_lineNo, m_vehicle, m_marka, m_size, m_rate, m_days,
                           m_extension, m_qty})
        box->clear();
    // The working table is emptied before refillLines, so the grid comes back empty; a fresh lot
    // key and the next invoice number then start a new document.
    StockInWorkTable::clear();
    m_dateIn->setDate(QDate::currentDate());
    refillLines();
    setKey(StockInWorkTable::newLotKey());
    startDocument(StockInLookup::nextInvoiceNo());
    refreshContractor();
}

bool StockInScreen::reopenLines(int no)
{
    const ReopenedInvoice inv = StockInWorkTable::reopen(no);
    // The header changes only when the saved invoice exists; the return value tells the caller
    // whether lines were copied.
    if (inv.found)
        showReopened(inv, no);
    return inv.found;
}

bool StockInScreen::fieldKey(QWidget *field, QKeyEvent *ke)
{
    // The editable lists hand their typing to an inner line edit.
    if (auto *inner = qobject_cast<QLineEdit *>(field); inner && inner->parentWidget() != nullptr
        && (inner->parentWidget() == m_company || inner->parentWidget() == m_pack))
        field = inner->parentWidget();

    if (ScreenKit::isEnter(ke)) {
        ScreenKit::run(m_ctx, [&] { enterPressed(field); });
        return true;
    }
    // Right arrow steps to the previous box of the row; the date and supplier boxes are left to
    // handle it themselves.
    if (ke->key() == Qt::Key_Right && field != m_dateIn && field != m_header->supplier) {
        stepBack(field);
        return true;
    }
    if ((ke->key() == Qt::Key_Up || ke->key() == Qt::Key_Down) && (field == m_pack || field == m_extension)) {
        ScreenKit::run(m_ctx, [&] {
            if (field == m_extension) {
                m_extension->setText(StockInChecks::toggledExtension(m_extension->text()));
            } else {
                const int step = ke->key() == Qt::Key_Up ? -1 : 1;
                // qBound keeps the index inside the list: Down on the last of five items stays at
                // index 4, yet the packing defaults are still applied with overwrite.
                const int index = qBound(0, m_pack->currentIndex() + step, m_pack->count() - 1);
                if (index != m_pack->currentIndex())
                    m_pack->setCurrentIndex(index);
                // Overwrite: stepping to a packing replaces the rate and extension even when the
                // user typed them.
                applyPackingDefaults(true);
            }
        });
        return true;
    }
    // The godown and contractor lists take no typing; the arrow keys still
    // choose, so the row can be written without the mouse.
    return (field == m_godown || field == m_header->contractor) && !ke->text().isEmpty() && !ScreenKit::isTab(ke);
}

void StockInScreen::enterPressed(QWidget *field)
{
    if (field == m_header->supplier) {
        lookUpSupplier();
        return;
    }
    // While Saved, Enter here is ignored, so Enter cannot write a line into a saved invoice.
    if ((field == m_vehicle || field == m_qty) && m_state == InvoiceState::Saved)
        return;
    if (field == m_qty) {
        addOrChangeLine();
        return;
    }
    if (field == m_header->contractor)
        return;

    const QHash<QWidget *, QWidget *> next = {
        {m_dateIn, m_vehicle}, {m_vehicle, m_company}, {m_company, m_marka}, {m_marka, m_pack},
        {m_pack, m_size},      {m_size, m_rate},       {m_rate, m_days},     {m_days, m_extension},
        {m_extension, m_godown}, {m_godown, m_qty}};
    // A list gives its current text and a line edit its text; the date box passes an empty string
    // to the field check.
    const QString text = qobject_cast<QComboBox *>(field) ? static_cast<QComboBox *>(field)->currentText()
                         : qobject_cast<QLineEdit *>(field) ? static_cast<QLineEdit *>(field)->text()
                                                             : QString();
    if (!passes(StockInChecks::fieldEnter(field->objectName(), text)))
        return;
    if (field == m_pack)
        applyPackingDefaults(false);
    if (QWidget *to = next.value(field))
        to->setFocus(Qt::TabFocusReason);
}

void StockInScreen::stepBack(QWidget *field)
{
    const QHash<QWidget *, QWidget *> back = {
        {m_vehicle, m_dateIn}, {m_company, m_vehicle}, {m_marka, m_company}, {m_pack, m_marka},
        {m_size, m_pack},      {m_rate, m_size},       {m_days, m_rate},     {m_extension, m_days},
        {m_godown, m_days},    {m_qty, m_godown}};
    if (QWidget *to = back.value(field))
        to->setFocus(Qt::BacktabFocusReason);
}

void StockInScreen::applyPackingDefaults(bool overwrite)
{
    const PackingTerms terms = StockInChecks::packingTerms(m_pack->currentText());
    // Without overwrite, only a zero value is replaced, so a rate the user typed survives a
    // packing change.
    if (overwrite || StockInChecks::isZero(m_rate->text()))
        m_rate->setText(terms.rate);
    if (overwrite || StockInChecks::isZero(m_extension->text()))
        m_extension->setText(terms.excess);
}

StockInLine StockInScreen::entryLine() const
{
    StockInLine l;
    l.sno = LeadingInt(m_lineNo->text());
    l.key = m_key;
    l.dateIn = m_dateIn->date();
    l.vreg = m_vehicle->text();
    l.company = m_company->currentText();
    l.marka = m_marka->text();
    l.pack = m_pack->currentText();
    l.size = m_size->text();
    l.rate = m_rate->text();
    l.days = m_days->text();
    l.extension = m_extension->text();
    l.godownId = ListKey(m_godown);
    // Everything after the first run of five spaces is taken as the godown name: an item "3     X"
    // gives "X".
    l.godownName = m_godown->currentText().section(QStringLiteral("     "), 1, -1);
    l.qty = m_qty->text();
    return l;
}

void StockInScreen::addOrChangeLine()
{
    const StockInLine line = entryLine();
    // Nothing is written unless every line check passes and any far date is kept; a declined date
    // sends focus back to the date box.
    if (!passes(StockInChecks::lineChecks(line)))
        return;
    if (!StockForm::confirmDate(m_ctx, line.dateIn)) {
        m_dateIn->setFocus();
        return;
    }
    StockInWorkTable::writeLine(line);
    showNextLineNo();
    m_qty->clear();
    // A fresh lot key after each write makes the next Enter add a new line; every box but quantity
    // keeps its value for that line.
    setKey(StockInWorkTable::newLotKey());
    setLineEdit(false);
    m_state = InvoiceState::Unsaved;
    refillLines();
    refreshTotals();
    m_qty->setFocus();
}

bool StockInScreen::showWrittenLine(const QString &key)
{
    const StockInLine l = StockInWorkTable::line(key);
    // An sno of 0 is read as no such line, and the row is left as it was.
    if (l.sno == 0)
        return false;
    m_lineNo->setText(QString::number(l.sno));
    setKey(l.key);
    m_dateIn->setDate(l.dateIn);
    m_vehicle->setText(l.vreg);
    m_company->setEditText(l.company);
    m_marka->setText(l.marka);
    m_pack->setEditText(l.pack);
    m_size->setText(l.size);
    m_rate->setText(l.rate);
    m_days->setText(l.days);
    m_extension->setText(l.extension);
    // The line stays in its own godown, whatever the list showed.
    if (const int index = FindListKey(m_godown, l.godownId); index >= 0)
        m_godown->setCurrentIndex(index);
    m_qty->setText(l.qty);
    m_vehicle->setFocus();
    return true;
}

void StockInScreen::deleteSelectedLine()
{
    const int row = m_lines->currentRow();
    if (row < 1)
        return;
    if (!StockForm::confirmLineDelete(m_ctx))
        return;
    // Grid column 2 holds the lot key and column 1 the line number; the key is read before the
    // delete because the grid is refilled afterwards.
    const QString key = m_lines->textMatrix(row, 2);
    StockInWorkTable::deleteLine(LeadingInt(m_lines->textMatrix(row, 1)));
    // The line in the entry row is gone: the next Enter adds a new line.
    if (m_lineEdit && key == m_key) {
        setKey(StockInWorkTable::newLotKey());
        setLineEdit(false);
    }
    showNextLineNo();
    refillLines();
    refreshTotals();
}

void StockInScreen::refillLines()
{
    FillGrid(StockInWorkTable::gridSql(), m_lines);
    StockForm::formatColumns(m_lines, kGridTwips, {5, 12, 13});
}

void StockInScreen::refreshTotals()
{
    // The total adds the loading charges to the contractor balance shown in the header: a balance
    // of 1000 and charges of 250 show 1250.
    const double loading = StockInWorkTable::loadingTotal();
    m_header->charges->setText(numberText(loading));
    m_header->total->setText(numberText(LeadingNumber(m_header->contractorBalance->text()) + loading));
}

void StockInScreen::save()
{
    // The lines are checked and the user is asked before the header is read from the screen.
    if (!passes(StockInPosting::checkLines()) || !StockForm::confirmSave(m_ctx))
        return;
    StockInInvoice invoice;
    fillDocument(&invoice);
    invoice.invNo = m_currentNo;
    if (!passes(StockInPosting::checkInvoice(m_state, invoice)))
        return;
    Refusal refusal;
    const int invNo = StockInPosting::save(invoice, &refusal);
    // savedAs decides from the returned number and the refusal; the notice appears only when it
    // reports a save.
    if (savedAs(invNo, refusal))
        m_ctx.messenger->information(StockTexts::savedTitle, StockInTexts::saved);
}
