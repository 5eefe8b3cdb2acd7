#include "stockout/screens/stockissuescreen.h"

#include "accounts/ledgerbook.h"
#include "shell/appcontext.h"
#include "stockin/screens/stockinform.h"
#include "stockin/stockinlookup.h"
#include "stockout/screens/stockissueform.h"
#include "stockout/stockissuelookup.h"
#include "stockout/stockissueposting.h"
#include "stockout/stockissuereports.h"
#include "stockout/stockissueworktable.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "ui/flexgrid.h"
#include "ui/supplierpicker.h"
#include "ui/keyfilter.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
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
// Lot picker columns: serial, RNDT, DateIn, VReg, Marka, CpName, Pack, PSize,
// Qty, PRate, PDays, EDays, GName, QtyIssue, QtyBal.
const int kLotPickerTwips[] = {0, 0, 1515, 1365, 900, 1455, 900, 800, 1000, 1020, 1100, 1000, 1200, 900, 900};

const QString kBalanceCaption = QStringLiteral("سابقہ بقايا:");

// A focus change to a message box or a calendar is not the user leaving.
bool leftByUser(const QEvent *event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

StockIssueScreen::StockIssueScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    QWidget *main = StockIssueForm::mainFrame(this, "frmStockIssue", "سٹاک خارجہ", "سٹاک خارجہ");
    auto *column = static_cast<QVBoxLayout *>(main->layout());
    buildHeader(main);
    buildEntryRow(main);

    m_lines = new FlexGrid(main);
    m_lines->setObjectName("MSM");
    StockIssueForm::setupLinesGrid(m_lines);
    m_lines->installEventFilter(this);
    column->addWidget(m_lines, 1);
    SupplierPicker::cover(m_picker, m_lines);
    ScreenKit::on(m_ctx, m_lines, &FlexGrid::rowDoubleClicked, this, [this](int row) { loadLine(row); });

    buildFooter(main);

    ScreenKit::run(m_ctx, [this] {
        ClearAll();
        FillList("SELECT CID, CName FROM Contractor ORDER BY CID", m_contractor, true, false);
        refreshContractor();
    });
}

void StockIssueScreen::buildHeader(QWidget *parent)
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
    m_ledger = StockIssueForm::button("Command777", "حساب", frame);
    m_statement = StockIssueForm::button("WanButton1", "رپورٹ", frame);
    m_issNo = ScreenKit::valueLabel("Label4", frame);
    m_issDate = ScreenKit::valueLabel("Label5", frame);
    m_balanceCaption = caption(kBalanceCaption);
    m_balanceCaption->setObjectName("Label1(5)");
    m_supplierBalance = ScreenKit::valueLabel("Label6", frame);
    m_contractorBalance = ScreenKit::valueLabel("Label10", frame);
    m_unloading = ScreenKit::valueLabel("Label9", frame);
    m_contractorTotal = ScreenKit::valueLabel("Label11", frame);
    m_documentKey = new QLabel(frame);
    m_documentKey->setObjectName("Label7");
    m_documentKey->hide();

    grid->addWidget(caption("سپلائيرنمبر:"), 0, 0);
    grid->addWidget(m_supplier, 0, 1);
    grid->addWidget(caption("نام:"), 0, 2);
    grid->addWidget(m_supplierName, 0, 3, 1, 3);
    grid->addWidget(caption("خارجہ نمبر:"), 0, 6);
    grid->addWidget(m_issNo, 0, 7);
    grid->addWidget(caption("تاريخ:"), 0, 8);
    grid->addWidget(m_issDate, 0, 9);

    grid->addWidget(caption("تفصيلات:"), 1, 0);
    grid->addWidget(m_supplierAddress, 1, 1, 1, 3);
    grid->addWidget(caption("ٹھيکدار:"), 1, 4);
    grid->addWidget(m_contractor, 1, 5, 1, 2);
    grid->addWidget(m_ledger, 1, 7);
    grid->addWidget(m_statement, 1, 8, 1, 2);

    grid->addWidget(m_balanceCaption, 2, 0);
    grid->addWidget(m_supplierBalance, 2, 1);
    grid->addWidget(caption("سابقہ بقايا:"), 2, 2);
    grid->addWidget(m_contractorBalance, 2, 3);
    grid->addWidget(caption("موجودہ رقم:"), 2, 4);
    grid->addWidget(m_unloading, 2, 5);
    grid->addWidget(caption("مجموعي  بقايا:"), 2, 6);
    grid->addWidget(m_contractorTotal, 2, 7, 1, 3);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    static_cast<QVBoxLayout *>(parent->layout())->addWidget(frame);

    // The picker appears over the lines area while it offers suppliers or
    // lots (placed there once the lines grid exists).
    m_picker = SupplierPicker::create(parent, this);

    m_supplier->installEventFilter(this);
    m_contractor->installEventFilter(this);
    EnterKey::install(m_supplier, [this] { ScreenKit::run(m_ctx, [this] { lookUpSupplier(); }); });
    ScreenKit::on(m_ctx, m_contractor, &QComboBox::currentIndexChanged, this, [this] { refreshContractor(); });
    connect(m_ledger, &QPushButton::clicked, this, [this] {
        if (m_openLedger)
            m_openLedger();
    });
    ScreenKit::on(m_ctx, m_statement, &QPushButton::clicked, this, [this] { printStatement(); });
}

void StockIssueScreen::buildEntryRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    // The captions over the entry row head the grid's columns too.
    ScreenKit::addCaptions(grid, StockIssueForm::lineCaptions(), row);

    m_lineNo = ScreenKit::lineBox("Text2", row);
    m_lot = ScreenKit::lineBox("Text3", row);
    m_dateIn = ScreenKit::dateBox("DTP", row, 9);
    m_pack = ScreenKit::lineBox("Text4", row);
    m_size = ScreenKit::lineBox("Text5", row);
    m_marka = ScreenKit::lineBox("Text6", row);
    m_days = ScreenKit::lineBox("Text7", row);
    m_extension = ScreenKit::lineBox("Text9", row);
    m_lotBalance = ScreenKit::lineBox("Text10", row);
    m_dateOut = ScreenKit::dateBox("DTC", row, 9);
    m_totalDays = ScreenKit::lineBox("Text11", row);
    m_rate = ScreenKit::lineBox("Text8", row);
    m_qty = ScreenKit::lineBox("Text12", row);
    m_lineTotal = ScreenKit::lineBox("Text13", row);
    // Everything but the rate, the quantity and the dates comes from the lot
    // or the rent; the lot box answers only to Enter and the arrows.
    for (QLineEdit *box : {m_lineNo, m_lot, m_pack, m_size, m_marka, m_days, m_extension, m_lotBalance,
                           m_totalDays, m_lineTotal})
        box->setReadOnly(true);

    const QList<QWidget *> fields = {m_lineNo, m_lot, m_dateIn, m_pack, m_size, m_marka, m_days,
                                     m_extension, m_lotBalance, m_dateOut, m_totalDays, m_rate, m_qty,
                                     m_lineTotal};
    for (int c = 0; c < fields.size(); ++c) {
        fields[c]->setFixedWidth(twipsToPx(StockIssueForm::gridTwips().at(c + 1)));
        fields[c]->setMinimumHeight(ScreenKit::rowHeight(fields[c]));
        fields[c]->installEventFilter(this);
        grid->addWidget(fields[c], 1, c);
    }
    grid->setColumnStretch(fields.size(), 1);
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    static_cast<QVBoxLayout *>(parent->layout())->addWidget(row);

    // Installed after the screen's own filter, so these see Enter first.
    KeyFilter::install(m_rate, DigitsOnly, [this] { ScreenKit::run(m_ctx, [this] { rateEntered(); }); });
    KeyFilter::install(m_qty, DigitsOnly, [this] { ScreenKit::run(m_ctx, [this] { writeLine(); }); });
    EnterKey::install(m_lot, [this] { ScreenKit::run(m_ctx, [this] { openLotPicker(); }); });
    EnterKey::install(m_totalDays, [this] { m_rate->setFocus(); });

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

void StockIssueScreen::buildFooter(QWidget *parent)
{
    auto *bar = new QHBoxLayout;
    QLabel *totalCaption = ScreenKit::caption("مجموعي رقم:", parent);
    m_issueTotal = ScreenKit::valueLabel("Label8", parent);
    m_issueTotal->setMinimumWidth(twipsToPx(1500));
    m_save = StockIssueForm::button("Command111", "محفوظ کريں", parent);
    m_print = StockIssueForm::button("Command333", "رپورٹ", parent);
    m_clear = StockIssueForm::button("Command444", "صاف کريں", parent);
    m_viewer = StockIssueForm::button("WanButton2", "سٹاک ويو کھوليں", parent);
    m_close = StockIssueForm::button("Command555", "بند کريں", parent);
    for (QPushButton *b : {m_save, m_print, m_clear, m_viewer, m_close})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(totalCaption);
    bar->addWidget(m_issueTotal);
    static_cast<QVBoxLayout *>(parent->layout())->addLayout(bar);

    ScreenKit::on(m_ctx, m_save, &QPushButton::clicked, this, [this] { save(); });
    ScreenKit::on(m_ctx, m_print, &QPushButton::clicked, this, [this] { printIssue(); });
    ScreenKit::on(m_ctx, m_clear, &QPushButton::clicked, this, [this] { clearClicked(); });
    connect(m_viewer, &QPushButton::clicked, this, [this] {
        if (m_openViewer)
            m_openViewer();
    });
    connect(m_close, &QPushButton::clicked, this, [this] { closeClicked(); });
}

void StockIssueScreen::setViewerOpener(std::function<void()> open)
{
    m_openViewer = std::move(open);
    applyRights();
}

void StockIssueScreen::setLedgerOpener(std::function<void()> open)
{
    m_openLedger = std::move(open);
    applyRights();
}

void StockIssueScreen::applyRights()
{
    const SessionRights &rights = m_ctx.session.rights;
    m_save->setEnabled(rights.allows(3, Right::Save));
    m_print->setEnabled(rights.allows(3, Right::Report));
    m_viewer->setEnabled(rights.allows(3, Right::Report) && m_openViewer);
    m_statement->setEnabled(rights.allows(4, Right::Report));
    m_ledger->setEnabled(bool(m_openLedger));
}

void StockIssueScreen::ClearAll()
{
    for (QLineEdit *box : {m_supplier, m_lineNo, m_lot, m_pack, m_size, m_marka, m_days, m_extension,
                           m_lotBalance, m_totalDays, m_rate, m_qty, m_lineTotal})
        box->clear();
    // A new issue names no supplier yet.
    m_supplierName->clear();
    m_supplierAddress->clear();
    StockIssueWorkTable::clear();
    m_nextLineNo = 1;
    m_issueDate = QDate::currentDate();
    m_issDate->setText(showDate(m_issueDate));
    m_supplierBalance->setText("0");
    m_balanceCaption->setText(kBalanceCaption);
    m_filling = true;
    m_dateIn->setDate(QDate::currentDate());
    m_dateOut->setDate(QDate::currentDate());
    m_filling = false;
    m_lineNo->setText("1");
    m_supplier->setReadOnly(false);
    refillLines();
    setDocumentKey(StockIssueWorkTable::newDocumentKey());
    m_existing = false;
    setLineEdit(false);
    m_state = IssueState::Clean;
    m_printHeading = AppContext::headingFlag(3);
    m_currentIssNo = StockIssueLookup::nextIssueNo();
    m_issNo->setText(QString::number(m_currentIssNo));
    m_pickerMode = PickerMode::Supplier;
    SupplierPicker::hide(m_picker);
    applyRights();
}

bool StockIssueScreen::EditStockIssue(int issNo)
{
    if (!StockInForm::mayClear(m_ctx, m_state == IssueState::Unsaved))
        return false;
    ScreenKit::run(m_ctx, [&] {
        ClearAll();
        const ReopenedIssue issue = StockIssueWorkTable::reopen(issNo);
        if (!issue.found)
            return;
        StockInForm::showReopened(issue, supplierBoxes(), m_contractor, m_issNo, issNo, m_issDate);
        m_issueDate = issue.date;
        refillLines();
        m_nextLineNo = StockIssueWorkTable::nextLineNo();
        m_lineNo->setText(QString::number(m_nextLineNo));
        // The re-save updates the issue's own rent entry.
        if (!issue.documentKey.isEmpty())
            setDocumentKey(issue.documentKey);
        m_supplier->setReadOnly(true);
        m_existing = true;
        m_currentIssNo = issNo;
        m_lot->setFocus();
        refreshContractor();
    });
    return true;
}

bool StockIssueScreen::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::FocusIn) {
        if (auto *box = qobject_cast<QLineEdit *>(watched); box && box != m_lineNo && box != m_lotBalance
                                                             && box != m_totalDays && box != m_lineTotal)
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus())
                    box->selectAll();
            });
        return false;
    }
    if (event->type() == QEvent::FocusOut && leftByUser(event)) {
        if (watched == m_picker)
            SupplierPicker::hide(m_picker);
        else if (watched == m_dateOut)
            ScreenKit::run(m_ctx, [this] { dateOutLeft(); });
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
            ScreenKit::run(m_ctx, [this] { pickerEnter(); });
            return true;
        }
        if (ke->key() == Qt::Key_Escape) {
            pickerEscape();
            return true;
        }
        return false;
    }
    // The contractor list takes no typing; the arrow keys, F4 and Alt+Down
    // still choose, so the issue can be written without the mouse.
    if (field == m_contractor)
        return !ke->text().isEmpty() && !ScreenKit::isTab(ke);
    return lineKey(field, ke->key()) || (field == m_lot && !ScreenKit::isTab(ke) && !ScreenKit::isEnter(ke));
}

// The arrow keys that move between the line fields; true when one moved.
bool StockIssueScreen::lineKey(QWidget *field, int key)
{
    QWidget *to = nullptr;
    if (field == m_lot && key == Qt::Key_Up)
        to = m_supplier;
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

void StockIssueScreen::lookUpSupplier()
{
    // Once a line is written, or on a reopened issue, the supplier stays.
    if (m_supplier->isReadOnly())
        return;
    if (SupplierPicker::lookUp(m_picker, supplierBoxes(), m_lot))
        m_pickerMode = PickerMode::Supplier;
}

void StockIssueScreen::takePickedSupplier()
{
    if (m_supplier->isReadOnly())
        return;
    SupplierPicker::takePicked(m_picker, supplierBoxes(), m_lot);
}

SupplierPicker::SupplierBoxes StockIssueScreen::supplierBoxes() const
{
    return {m_supplier, m_supplierName, m_supplierAddress, m_supplierBalance};
}

int StockIssueScreen::ownIssue() const
{
    return m_existing ? m_currentIssNo : 0;
}

void StockIssueScreen::openLotPicker()
{
    if (m_state == IssueState::Saved)
        return;
    const Refusal check = StockIssueChecks::lotPickerChecks(m_supplier->text());
    if (!check.passed()) {
        ScreenKit::refuse(m_ctx, check, this);
        return;
    }
    FillGrid(StockIssueWorkTable::lotPickerSql(), m_picker,
             StockIssueWorkTable::lotPickerBinds(LeadingInt(m_supplier->text()), ownIssue()));
    if (m_picker->rows() <= 1) {
        SupplierPicker::hide(m_picker);
        ScreenKit::refuse(m_ctx, StockIssueChecks::noOpenLots(), this);
        return;
    }
    m_pickerMode = PickerMode::Lot;
    for (int c = 0; c < int(std::size(kLotPickerTwips)); ++c) {
        m_picker->setColWidth(c, kLotPickerTwips[c]);
        m_picker->setColAlignment(c, Qt::AlignCenter);
    }
    for (int c : {2, 3, 5, 12})
        m_picker->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    SupplierPicker::offer(m_picker);
}

void StockIssueScreen::takePickedLot()
{
    const int row = m_picker->currentRow();
    if (row < 1)
        return;
    const QString key = m_picker->textMatrix(row, 1);
    if (!m_lineEdit && StockIssueWorkTable::hasLot(key)) {
        ScreenKit::refuse(m_ctx, StockIssueChecks::lotAlreadyListed(), this);
        return;
    }
    const PickedLot lot = StockIssueWorkTable::pickLot(key, ownIssue());
    if (!lot.found)
        return;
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
    (m_pickerMode == PickerMode::Supplier ? static_cast<QWidget *>(m_supplier) : m_lot)->setFocus();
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

void StockIssueScreen::computeRent()
{
    const RentResult rent = StockIssueChecks::rent(entryLine());
    m_totalDays->setText(QString::number(rent.days));
    m_lineTotal->setText(StockIssueChecks::wholeText(rent.total));
    refreshUnloading();
}

void StockIssueScreen::dateOutLeft()
{
    const Refusal warning = StockIssueChecks::dateOutWarning(m_dateIn->date(), m_dateOut->date());
    if (!warning.passed())
        m_ctx.messenger->show(warning.icon, warning.title, warning.text);
    computeRent();
}

void StockIssueScreen::rateEntered()
{
    const Refusal check = StockIssueChecks::rateEnter(m_rate->text());
    if (!check.passed()) {
        ScreenKit::refuse(m_ctx, check, this);
        return;
    }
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
    const Refusal check = StockIssueChecks::lineChecks(line, m_supplier->text());
    if (!check.passed()) {
        ScreenKit::refuse(m_ctx, check, this);
        return;
    }
    if (!StockInForm::confirmDate(m_ctx, line.dateOut)) {
        m_dateOut->setFocus();
        return;
    }
    m_supplier->setReadOnly(true);
    StockIssueWorkTable::writeLine(line);
    m_nextLineNo = StockIssueWorkTable::nextLineNo();
    m_filling = true;
    for (QLineEdit *box : {m_lot, m_pack, m_size, m_marka, m_days, m_extension, m_lotBalance, m_totalDays,
                           m_rate, m_qty, m_lineTotal})
        box->clear();
    m_filling = false;
    m_lineNo->setText(QString::number(m_nextLineNo));
    m_lot->setFocus();
    setLineEdit(false);
    m_state = IssueState::Unsaved;
    refillLines();
}

void StockIssueScreen::loadLine(int row)
{
    if (row < 1 || row >= m_lines->rows() || m_lines->textMatrix(row, 1).trimmed().isEmpty())
        return;
    const StockIssueLine l = StockIssueWorkTable::line(m_lines->textMatrix(row, 2));
    if (l.sno == 0)
        return;
    showLine(l);
    setLineEdit(true);
    m_rate->setFocus();
}

void StockIssueScreen::deleteSelectedLine()
{
    const int row = m_lines->currentRow();
    if (row < 1 || m_lines->textMatrix(row, 1).trimmed().isEmpty())
        return;
    if (!StockInForm::confirmLineDelete(m_ctx))
        return;
    const QString key = m_lines->textMatrix(row, 2);
    StockIssueWorkTable::deleteLine(key);
    // The line in the entry row is gone: the next Enter writes it as new.
    if (m_lineEdit && key.compare(m_lot->text(), Qt::CaseInsensitive) == 0)
        setLineEdit(false);
    m_nextLineNo = StockIssueWorkTable::nextLineNo();
    m_lineNo->setText(QString::number(m_nextLineNo));
    refillLines();
}

void StockIssueScreen::setLineEdit(bool on)
{
    m_lineEdit = on;
    for (QLineEdit *box : {m_lineNo, m_lot, m_pack, m_size, m_marka, m_rate, m_extension}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Base, on ? QColor(Qt::yellow) : QColor(Qt::white));
        box->setPalette(p);
    }
}

void StockIssueScreen::refillLines()
{
    FillGrid(StockIssueWorkTable::gridSql(), m_lines);
    StockIssueForm::formatLines(m_lines);
    m_issueTotal->setText(StockIssueChecks::wholeText(StockIssueWorkTable::rentTotal()));
    refreshUnloading();
}

void StockIssueScreen::refreshContractor()
{
    const int cid = ListKey(m_contractor);
    double balance = StockInLookup::contractorBalance(cid).toDouble();
    if (m_existing) // its working lines count its own charges
        balance -= StockDocument::ownCharges(m_currentIssNo, StockDocument::kUnloading, cid);
    // Read back below: a round balance must not come out as "1e+05".
    m_contractorBalance->setText(numberText(balance));
    refreshUnloading();
}

void StockIssueScreen::refreshUnloading()
{
    m_unloading->setText(StockIssueChecks::wholeText(StockIssueWorkTable::unloadingTotal()));
    m_contractorTotal->setText(StockIssueChecks::wholeText(LeadingNumber(m_contractorBalance->text())
                                                           + LeadingNumber(m_unloading->text())));
}

void StockIssueScreen::save()
{
    StockIssueDocument issue;
    issue.existing = m_existing;
    issue.issNo = m_currentIssNo;
    issue.supplierText = m_supplier->text();
    issue.date = m_issueDate;
    issue.contractorId = ListKey(m_contractor);
    issue.documentKey = m_documentKeyValue;
    const Refusal check = StockIssuePosting::checkIssue(m_state, issue);
    if (!check.passed()) {
        ScreenKit::refuse(m_ctx, check, this);
        return;
    }
    if (!StockInForm::confirmSave(m_ctx))
        return;
    Refusal refusal;
    const int saved = StockIssuePosting::save(issue, &refusal);
    if (!saved) {
        ScreenKit::refuse(m_ctx, refusal, this);
        return;
    }
    m_currentIssNo = saved;
    m_issNo->setText(QString::number(m_currentIssNo));
    m_balanceCaption->setText("موجودہ بقايا");
    // The supplier's balance as his ledger now ends, this issue's rent included.
    m_supplierBalance->setText(numberText(
        LookupValue("Supplier", "Balance", "SID=?", {LeadingInt(issue.supplierText)}).toDouble()));
    m_state = IssueState::Saved;
    m_ctx.messenger->information("Saved", "رکارڈ محفوظ کيا گيا");
}

void StockIssueScreen::printIssue()
{
    if (m_state == IssueState::Unsaved) {
        m_ctx.messenger->critical("پرنٹ", "پہلے انوائيس کو محفوظ کريں پھر پرنٹ نکاليں");
        return;
    }
    if (m_lines->rows() <= 1)
        return;
    StockInForm::printStored(m_ctx, StockIssueReports::storedIssue(m_currentIssNo, m_printHeading));
}

void StockIssueScreen::printStatement()
{
    StockInForm::printStatement(m_ctx, this, m_supplier->text(), m_supplierName->text(),
                                m_supplierAddress->text(), m_printHeading);
}

void StockIssueScreen::clearClicked()
{
    if (!StockInForm::mayClear(m_ctx, m_state == IssueState::Unsaved))
        return;
    ClearAll();
    m_supplier->setFocus();
}

bool StockIssueScreen::mayClose()
{
    return StockInForm::mayClose(m_ctx, m_state == IssueState::Unsaved);
}

void StockIssueScreen::closeClicked()
{
    if (!mayClose())
        return;
    ScreenKit::closeScreen(this);
}

void StockIssueScreen::setDocumentKey(const QString &key)
{
    m_documentKeyValue = key;
    m_documentKey->setText(key);
}
