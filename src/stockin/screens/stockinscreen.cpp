#include "stockin/screens/stockinscreen.h"

#include "shell/appcontext.h"
#include "stockin/screens/stockinform.h"
#include "stockin/stockinlookup.h"
#include "stockin/stockinposting.h"
#include "stockin/stockinreports.h"
#include "stockin/stockinworktable.h"
#include "store/textutil.h"
#include "ui/flexgrid.h"
#include "ui/supplierpicker.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Widths of the lines grid's visible columns, which the entry row and its
// captions follow: SNO, date, vehicle, company, marking, packing, size, rate,
// days, extension, godown, quantity.
const QList<int> kLineTwips = {500, 1605, 1560, 2600, 915, 1245, 840, 1080, 1020, 1035, 1320, 1305};

// Grid columns of the lines statement: serial, SNO, RNDT, Dated, VReg, CpName,
// Marka, Pack, PSize, pRate, PDays, EDays, GID, GName, Qty.
const QList<int> kGridTwips = {0, 500, 0, 1605, 1560, 2600, 915, 1245, 840, 1080, 1020, 1035, 0, 1320, 1305};
} // namespace

StockInScreen::StockInScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName("frmStockIn");
    setWindowTitle("سٹاک ان");
    makeUrduScreen(this, 11);

    m_main = ScreenKit::mainFrame(this, "frMn", "سٹاک داخلہ");
    auto *column = static_cast<QVBoxLayout *>(m_main->layout());

    buildHeader(m_main);
    buildEntryRow(m_main);

    m_lines = new FlexGrid(m_main);
    m_lines->setObjectName("MSM");
    ScreenKit::setupLinesGrid(m_lines, kGridTwips, {StockInForm::kLinesDateColumn});
    m_lines->installEventFilter(this);
    column->addWidget(m_lines, 1);
    ScreenKit::on(m_ctx, m_lines, &FlexGrid::rowDoubleClicked, this, [this](int row) { loadLine(row); });

    buildButtons(m_main);

    ScreenKit::run(m_ctx, [this] {
        ClearAll();
        loadLists();
    });
}

void StockInScreen::buildHeader(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName("Frame1");
    frame->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(frame);
    auto caption = [frame](const QString &text) { return ScreenKit::caption(text, frame); };

    m_supplier = ScreenKit::lineBox("Text1", frame);
    m_supplier->setMaximumWidth(twipsToPx(1500));
    m_supplierName = ScreenKit::valueLabel("Label2", frame);
    m_supplierAddress = ScreenKit::valueLabel("Label3", frame);
    m_contractor = new QComboBox(frame);
    m_contractor->setObjectName("Combo4");
    m_contractor->setMinimumHeight(ScreenKit::rowHeight(m_contractor));
    m_ledger = ScreenKit::button("Command777", "حساب", frame);
    m_statement = ScreenKit::button("WanButton2", "رپورٹ", frame);
    m_invNo = ScreenKit::valueLabel("Label4", frame);
    m_invDate = ScreenKit::valueLabel("Label5", frame);
    m_supplierBalance = ScreenKit::valueLabel("Label6", frame);
    m_contractorBalance = ScreenKit::valueLabel("Label10", frame);
    m_loading = ScreenKit::valueLabel("Label9", frame);
    m_grandTotal = ScreenKit::valueLabel("Label8", frame);
    m_lotKey = new QLabel(frame);
    m_lotKey->setObjectName("Label7");
    m_lotKey->hide();

    grid->addWidget(caption("سپلائيرنمبر:"), 0, 0);
    grid->addWidget(m_supplier, 0, 1);
    grid->addWidget(caption("نام:"), 0, 2);
    grid->addWidget(m_supplierName, 0, 3, 1, 3);
    grid->addWidget(caption("انوائيس نمبر:"), 0, 6);
    grid->addWidget(m_invNo, 0, 7);
    grid->addWidget(caption("تاريخ:"), 0, 8);
    grid->addWidget(m_invDate, 0, 9);

    grid->addWidget(caption("تفصيلات:"), 1, 0);
    grid->addWidget(m_supplierAddress, 1, 1, 1, 3);
    grid->addWidget(caption("ٹھيکدار:"), 1, 4);
    grid->addWidget(m_contractor, 1, 5, 1, 2);
    grid->addWidget(m_ledger, 1, 7);
    grid->addWidget(m_statement, 1, 8, 1, 2);

    grid->addWidget(caption("بقايا:"), 2, 0);
    grid->addWidget(m_supplierBalance, 2, 1);
    grid->addWidget(caption("سابقہ بقايا:"), 2, 2);
    grid->addWidget(m_contractorBalance, 2, 3);
    grid->addWidget(caption("موجودہ رقم:"), 2, 4);
    grid->addWidget(m_loading, 2, 5);
    grid->addWidget(caption("مجموعي  بقايا:"), 2, 6);
    grid->addWidget(m_grandTotal, 2, 7, 1, 3);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    static_cast<QVBoxLayout *>(parent->layout())->addWidget(frame);

    // The picker lies over nothing: it appears under the header while a
    // look-up offers several suppliers.
    m_picker = SupplierPicker::create(parent, this);
    static_cast<QVBoxLayout *>(parent->layout())->addWidget(m_picker);

    m_supplier->installEventFilter(this);
    m_contractor->installEventFilter(this);
    ScreenKit::on(m_ctx, m_contractor, &QComboBox::currentIndexChanged, this, [this] { refreshContractor(); });
    connect(m_ledger, &QPushButton::clicked, this, [this] {
        if (m_openLedger)
            m_openLedger();
    });
    ScreenKit::on(m_ctx, m_statement, &QPushButton::clicked, this, [this] { printStatement(); });
}

void StockInScreen::buildEntryRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    ScreenKit::addCaptions(grid, StockInForm::lineCaptions(kLineTwips), row);

    m_lineNo = ScreenKit::lineBox("Text2", row);
    m_lineNo->setReadOnly(true);
    m_dateIn = ScreenKit::dateBox("DTP", row, 9);
    m_vehicle = ScreenKit::lineBox("Text3", row);
    m_company = new QComboBox(row);
    m_company->setObjectName("Combo1");
    m_company->setEditable(true);
    m_marka = ScreenKit::lineBox("Text4", row);
    m_pack = new QComboBox(row);
    m_pack->setObjectName("Combo2");
    m_pack->setEditable(true);
    m_size = ScreenKit::lineBox("Text6", row);
    m_rate = ScreenKit::lineBox("Text5", row);
    m_days = ScreenKit::lineBox("Text7", row);
    m_extension = ScreenKit::lineBox("Text8", row);
    m_extension->setReadOnly(true);
    m_godown = new QComboBox(row);
    m_godown->setObjectName("Combo3");
    m_qty = ScreenKit::lineBox("Text9", row);

    const QList<QWidget *> fields = {m_lineNo, m_dateIn, m_vehicle, m_company, m_marka, m_pack,
                                     m_size, m_rate, m_days, m_extension, m_godown, m_qty};
    for (int c = 0; c < fields.size(); ++c) {
        fields[c]->setFixedWidth(twipsToPx(kLineTwips[c]));
        fields[c]->setMinimumHeight(ScreenKit::rowHeight(fields[c]));
        fields[c]->installEventFilter(this);
        grid->addWidget(fields[c], 1, c);
    }
    for (QComboBox *combo : {m_company, m_pack})
        combo->lineEdit()->installEventFilter(this);
    grid->setColumnStretch(fields.size(), 1);
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    static_cast<QVBoxLayout *>(parent->layout())->addWidget(row);

    ScreenKit::on(m_ctx, m_pack, &QComboBox::currentTextChanged, this, [this] { applyPackingDefaults(false); });
}

void StockInScreen::buildButtons(QWidget *parent)
{
    auto *bar = new QHBoxLayout;
    m_save = ScreenKit::button("Command111", "محفوظ کريں", parent);
    m_clear = ScreenKit::button("Command444", "صاف کريں", parent);
    m_print = ScreenKit::button("Command333", "رپورٹ", parent);
    m_viewer = ScreenKit::button("WanButton1", "انوائيس ويو کھوليں", parent);
    m_close = ScreenKit::button("Command555", "بند کريں", parent);
    for (QPushButton *b : {m_save, m_clear, m_print, m_viewer, m_close})
        bar->addWidget(b);
    bar->addStretch();
    static_cast<QVBoxLayout *>(parent->layout())->addLayout(bar);

    ScreenKit::on(m_ctx, m_save, &QPushButton::clicked, this, [this] { save(); });
    ScreenKit::on(m_ctx, m_clear, &QPushButton::clicked, this, [this] { clearClicked(); });
    ScreenKit::on(m_ctx, m_print, &QPushButton::clicked, this, [this] { printInvoice(); });
    connect(m_viewer, &QPushButton::clicked, this, [this] {
        if (m_openViewer)
            m_openViewer();
    });
    connect(m_close, &QPushButton::clicked, this, [this] { closeClicked(); });
}

void StockInScreen::loadLists()
{
    FillList("SELECT CmpName FROM Company ORDER BY CmpName COLLATE URDU", m_company, false, false);
    FillList("SELECT PName FROM Packing ORDER BY PName COLLATE URDU", m_pack, false, false);
    FillList("SELECT GID, GName FROM Godown ORDER BY GID", m_godown, true, false);
    FillList("SELECT CID, CName FROM Contractor ORDER BY CID", m_contractor, true, false);
}

void StockInScreen::setViewerOpener(std::function<void()> open)
{
    m_openViewer = std::move(open);
    applyRights();
}

void StockInScreen::setLedgerOpener(std::function<void()> open)
{
    m_openLedger = std::move(open);
    applyRights();
}

void StockInScreen::applyRights()
{
    const SessionRights &rights = m_ctx.session.rights;
    m_save->setEnabled(rights.allows(2, Right::Save));
    m_print->setEnabled(rights.allows(2, Right::Report));
    m_viewer->setEnabled(rights.allows(2, Right::Report) && m_openViewer);
    m_statement->setEnabled(rights.allows(4, Right::Report));
    m_ledger->setEnabled(bool(m_openLedger));
}

void StockInScreen::ClearAll()
{
    for (QLineEdit *box : {m_supplier, m_lineNo, m_vehicle, m_marka, m_size, m_rate, m_days,
                           m_extension, m_qty})
        box->clear();
    StockInWorkTable::clear();
    m_nextLineNo = 1;
    m_lineNo->setText("1");
    m_invoiceDate = QDate::currentDate();
    m_invDate->setText(showDate(m_invoiceDate));
    m_supplierBalance->setText("0");
    m_dateIn->setDate(QDate::currentDate());
    refillLines();
    setLineKey(StockInWorkTable::newLotKey());
    m_existing = false;
    setLineEdit(false);
    m_state = InvoiceState::Clean;
    m_printHeading = AppContext::headingFlag(2);
    m_currentInvNo = StockInLookup::nextInvoiceNo();
    m_invNo->setText(QString::number(m_currentInvNo));
    refreshContractor();
    applyRights();
}

bool StockInScreen::EditStockIn(int invNo)
{
    if (!StockInForm::mayClear(m_ctx, m_state == InvoiceState::Unsaved))
        return false;
    ScreenKit::run(m_ctx, [&] {
        ClearAll();
        const ReopenedInvoice inv = StockInWorkTable::reopen(invNo);
        if (!inv.found)
            return;
        StockInForm::showReopened(inv, supplierBoxes(), m_contractor, m_invNo, invNo, m_invDate);
        m_invoiceDate = inv.date;
        refillLines();
        m_nextLineNo = StockInWorkTable::nextLineNo();
        m_lineNo->setText(QString::number(m_nextLineNo));
        m_existing = true;
        m_currentInvNo = invNo;
        m_vehicle->setFocus();
        refreshContractor();
    });
    return true;
}

bool StockInScreen::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QWidget *>(watched);
    // The editable lists hand their typing to an inner line edit.
    if (auto *inner = qobject_cast<QLineEdit *>(watched); inner && inner->parentWidget() != nullptr
        && (inner->parentWidget() == m_company || inner->parentWidget() == m_pack))
        field = inner->parentWidget();

    if (event->type() == QEvent::FocusIn) {
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus())
                    box->selectAll();
            });
        return false;
    }
    if (event->type() == QEvent::FocusOut && watched == m_picker) {
        SupplierPicker::hide(m_picker);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);

    auto *ke = static_cast<QKeyEvent *>(event);
    if (watched == m_lines) {
        if (ke->key() == Qt::Key_Delete) {
            ScreenKit::run(m_ctx, [this] { deleteSelectedLine(); });
            return true;
        }
        return false;
    }
    if (watched == m_picker) {
        if (ScreenKit::isEnter(ke)) {
            takePickedSupplier();
            return true;
        }
        if (ke->key() == Qt::Key_Escape) {
            m_supplier->setFocus();
            SupplierPicker::hide(m_picker);
            return true;
        }
        return false;
    }
    if (ScreenKit::isEnter(ke)) {
        ScreenKit::run(m_ctx, [&] { enterPressed(field); });
        return true;
    }
    if (ke->key() == Qt::Key_Right && field != m_dateIn && field != m_supplier) {
        stepBack(field);
        return true;
    }
    if ((ke->key() == Qt::Key_Up || ke->key() == Qt::Key_Down)
        && (field == m_pack || field == m_extension)) {
        ScreenKit::run(m_ctx, [&] {
            if (field == m_extension) {
                m_extension->setText(StockInChecks::toggledExtension(m_extension->text()));
            } else {
                const int step = ke->key() == Qt::Key_Up ? -1 : 1;
                const int index = qBound(0, m_pack->currentIndex() + step, m_pack->count() - 1);
                if (index != m_pack->currentIndex())
                    m_pack->setCurrentIndex(index);
                applyPackingDefaults(true);
            }
        });
        return true;
    }
    // The godown and contractor lists take no typing; the arrow keys still
    // choose, so the row can be written without the mouse.
    if ((field == m_godown || field == m_contractor) && !ke->text().isEmpty() && !ScreenKit::isTab(ke))
        return true;
    return false;
}

void StockInScreen::enterPressed(QWidget *field)
{
    if (field == m_supplier) {
        lookUpSupplier();
        return;
    }
    if ((field == m_vehicle || field == m_qty) && m_state == InvoiceState::Saved)
        return;
    if (field == m_qty) {
        addOrChangeLine();
        return;
    }
    if (field == m_contractor)
        return;

    const QHash<QWidget *, QWidget *> next = {
        {m_dateIn, m_vehicle}, {m_vehicle, m_company}, {m_company, m_marka}, {m_marka, m_pack},
        {m_pack, m_size},      {m_size, m_rate},       {m_rate, m_days},     {m_days, m_extension},
        {m_extension, m_godown}, {m_godown, m_qty}};
    const QString text = qobject_cast<QComboBox *>(field) ? static_cast<QComboBox *>(field)->currentText()
                         : qobject_cast<QLineEdit *>(field) ? static_cast<QLineEdit *>(field)->text()
                                                             : QString();
    const Refusal check = StockInChecks::fieldEnter(field->objectName(), text);
    if (!check.passed()) {
        ScreenKit::refuse(m_ctx, check, this);
        return;
    }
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

void StockInScreen::lookUpSupplier()
{
    SupplierPicker::lookUp(m_picker, supplierBoxes(), m_vehicle);
}

void StockInScreen::takePickedSupplier()
{
    SupplierPicker::takePicked(m_picker, supplierBoxes(), m_vehicle);
}

SupplierPicker::SupplierBoxes StockInScreen::supplierBoxes() const
{
    return {m_supplier, m_supplierName, m_supplierAddress, m_supplierBalance};
}

void StockInScreen::applyPackingDefaults(bool overwrite)
{
    const PackingTerms terms = StockInChecks::packingTerms(m_pack->currentText());
    if (overwrite || StockInChecks::isZero(m_rate->text()))
        m_rate->setText(terms.rate);
    if (overwrite || StockInChecks::isZero(m_extension->text()))
        m_extension->setText(terms.excess);
}

StockInLine StockInScreen::entryLine() const
{
    StockInLine l;
    l.sno = LeadingInt(m_lineNo->text());
    l.key = m_lineKey;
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
    l.godownName = m_godown->currentText().section(QStringLiteral("     "), 1, -1);
    l.qty = m_qty->text();
    return l;
}

void StockInScreen::addOrChangeLine()
{
    const StockInLine line = entryLine();
    const Refusal check = StockInChecks::lineChecks(line);
    if (!check.passed()) {
        ScreenKit::refuse(m_ctx, check, this);
        return;
    }
    if (!StockInForm::confirmDate(m_ctx, line.dateIn)) {
        m_dateIn->setFocus();
        return;
    }
    StockInWorkTable::writeLine(line);
    m_nextLineNo = StockInWorkTable::nextLineNo();
    m_lineNo->setText(QString::number(m_nextLineNo));
    m_qty->clear();
    setLineKey(StockInWorkTable::newLotKey());
    setLineEdit(false);
    m_state = InvoiceState::Unsaved;
    refillLines();
    refreshTotals();
    m_qty->setFocus();
}

void StockInScreen::loadLine(int row)
{
    if (row < 1 || row >= m_lines->rows() || m_lines->textMatrix(row, 1).trimmed().isEmpty())
        return;
    const StockInLine l = StockInWorkTable::line(m_lines->textMatrix(row, 2));
    if (l.sno == 0)
        return;
    m_lineNo->setText(QString::number(l.sno));
    setLineKey(l.key);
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
    setLineEdit(true);
    m_vehicle->setFocus();
}

void StockInScreen::deleteSelectedLine()
{
    const int row = m_lines->currentRow();
    if (row < 1)
        return;
    if (!StockInForm::confirmLineDelete(m_ctx))
        return;
    const QString key = m_lines->textMatrix(row, 2);
    StockInWorkTable::deleteLine(LeadingInt(m_lines->textMatrix(row, 1)));
    // The line in the entry row is gone: the next Enter adds a new line.
    if (m_lineEdit && key == m_lineKey) {
        setLineKey(StockInWorkTable::newLotKey());
        setLineEdit(false);
    }
    m_nextLineNo = StockInWorkTable::nextLineNo();
    m_lineNo->setText(QString::number(m_nextLineNo));
    refillLines();
    refreshTotals();
}

void StockInScreen::setLineEdit(bool on)
{
    m_lineEdit = on;
    for (QLineEdit *box : {m_lineNo, m_vehicle, m_marka, m_rate, m_size, m_extension, m_qty}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Base, on ? QColor(Qt::yellow) : QColor(Qt::white));
        box->setPalette(p);
    }
}

void StockInScreen::refillLines()
{
    FillGrid(StockInWorkTable::gridSql(), m_lines);
    for (int c = 0; c < kGridTwips.size(); ++c) {
        m_lines->setColWidth(c, kGridTwips[c]);
        m_lines->setColAlignment(c, Qt::AlignCenter);
    }
    m_lines->setColAlignment(5, Qt::AlignLeft | Qt::AlignVCenter);
    m_lines->setColAlignment(12, Qt::AlignLeft | Qt::AlignVCenter);
    m_lines->setColAlignment(13, Qt::AlignLeft | Qt::AlignVCenter);
}

void StockInScreen::refreshContractor()
{
    const int cid = ListKey(m_contractor);
    double balance = StockInLookup::contractorBalance(cid).toDouble();
    if (m_existing) // its working lines count its own charges
        balance -= StockDocument::ownCharges(m_currentInvNo, StockDocument::kLoading, cid);
    m_contractorBalance->setText(numberText(balance));
    refreshTotals();
}

void StockInScreen::refreshTotals()
{
    const double loading = StockInWorkTable::loadingTotal();
    m_loading->setText(numberText(loading));
    m_grandTotal->setText(numberText(LeadingNumber(m_contractorBalance->text()) + loading));
}

void StockInScreen::save()
{
    Refusal check = StockInPosting::checkLines();
    if (!check.passed()) {
        ScreenKit::refuse(m_ctx, check, this);
        return;
    }
    if (!StockInForm::confirmSave(m_ctx))
        return;
    StockInInvoice invoice;
    invoice.existing = m_existing;
    invoice.invNo = m_currentInvNo;
    invoice.supplierText = m_supplier->text();
    invoice.date = m_invoiceDate;
    invoice.contractorId = ListKey(m_contractor);
    check = StockInPosting::checkInvoice(m_state, invoice);
    if (!check.passed()) {
        ScreenKit::refuse(m_ctx, check, this);
        return;
    }
    const int saved = StockInPosting::save(invoice, &check);
    if (!saved) {
        ScreenKit::refuse(m_ctx, check, this);
        return;
    }
    m_currentInvNo = saved;
    m_invNo->setText(QString::number(m_currentInvNo));
    m_state = InvoiceState::Saved;
    m_ctx.messenger->information("Saved", "انوائيس محفوظ کيا گيا");
}

void StockInScreen::printInvoice()
{
    if (m_state == InvoiceState::Unsaved) {
        m_ctx.messenger->critical("پرنٹ", "پہلے انوائيس کو محفوظ کريں پھر پرنٹ نکاليں");
        return;
    }
    if (m_lines->rows() <= 1)
        return;
    StockInForm::printStored(m_ctx, StockInReports::storedInvoice(m_currentInvNo, m_printHeading));
}

void StockInScreen::printStatement()
{
    StockInForm::printStatement(m_ctx, this, m_supplier->text(), m_supplierName->text(),
                                m_supplierAddress->text(), m_printHeading);
}

void StockInScreen::clearClicked()
{
    if (!StockInForm::mayClear(m_ctx, m_state == InvoiceState::Unsaved))
        return;
    ClearAll();
}

bool StockInScreen::mayClose()
{
    return StockInForm::mayClose(m_ctx, m_state == InvoiceState::Unsaved);
}

void StockInScreen::closeClicked()
{
    if (!mayClose())
        return;
    ScreenKit::closeScreen(this);
}

void StockInScreen::setLineKey(const QString &key)
{
    m_lineKey = key;
    m_lotKey->setText(key);
}
