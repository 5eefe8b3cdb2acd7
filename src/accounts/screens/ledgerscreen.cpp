/*
 * Builds and runs the account-ledger screen that both ledger kinds share. build() lays out an
 * entry panel (account, name, address, balance before, the kind's amount rows, description,
 * balance after) beside a picker grid and the ledger grid, then clears the screen. Enter in the
 * account box runs lookUp(). It takes a single match at once or offers several in the picker, and
 * takeAccount() then fills the header while showAccount() syncs the balance and refills the
 * ledger. save(), change() and remove() act on the entry under the hidden key label: m_loaded
 * holds its stored copy and m_shownAccount names the ledger on screen.
 */
#include "accounts/screens/ledgerscreen.h"

#include "accounts/accountstexts.h"
#include "shell/appcontext.h"
#include "ui/screenkit.h"
#include "store/textutil.h"
#include "ui/flexgrid.h"
#include "ui/keyfilter.h"
#include "ui/readingorder.h"
#include "ui/supplierpicker.h"
#include "ui/widgets.h"
#include "ui/uitexts.h"

#include <QEvent>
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

namespace T = AccountsTexts;

namespace {
// The ledger grid's last three columns: origin, entry key, account.
constexpr int kOriginFromEnd = 3;
// Counting from the end keeps these lookups right whatever the kind's column count is; in a
// ten-column grid such as the supplier's, the origin is column 7 and the key column 8.
constexpr int kKeyFromEnd = 2;

} // namespace

LedgerScreen::LedgerScreen(AppContext &ctx, LedgerBook::Kind kind, const LedgerScreenText &text,
                           QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_book(kind)
    , m_text(text)
{
    setObjectName(text.formName);
    setWindowTitle(text.caption);
    setWindowState(Qt::WindowMaximized);
    makeUrduScreen(this, 11);
}

QLineEdit *LedgerScreen::amountBox(const QString &name)
{
    // The box is parented to the screen; when build() adds it to the panel's grid layout, the
    // layout moves it into the panel.
    QLineEdit *box = ScreenKit::lineBox(name, this);
    // "-250" must not come out as "250-" in a right-to-left box.
    box->setLayoutDirection(Qt::LeftToRight);
    box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    return box;
}

void LedgerScreen::build(const QList<AmountRow> &amountRows)
{
    m_main = ScreenKit::mainFrame(this, "FrMn", m_text.banner);
    // The cast relies on mainFrame giving its frame a vertical box layout.
    auto *column = static_cast<QVBoxLayout *>(m_main->layout());

    auto *body = new QHBoxLayout;
    column->addLayout(body, 1);

    // The entry panel stands at the right, the ledger at the left.
    auto *panelColumn = new QVBoxLayout;
    auto *panel = new QFrame(m_main);
    panel->setObjectName("Frame1");
    panel->setFrameShape(QFrame::StyledPanel);
    m_panel = new QGridLayout(panel);
    // Each call puts the caption in column 0 and the field in column 1 of the next row, so the
    // order of addRow calls is the order on screen.
    auto addRow = [this, panel](const QString &caption, QWidget *field) {
        const int row = m_panel->rowCount();
        m_panel->addWidget(ScreenKit::caption(caption, panel), row, 0);
        m_panel->addWidget(field, row, 1);
    };

    m_account = ScreenKit::lineBox("Text1", panel);
    // A typed number stands where a typed name starts.
    m_account->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    m_name = ScreenKit::valueLabel("Label2", panel);
    m_address = ScreenKit::valueLabel("Label3", panel);
    m_address->setWordWrap(true);
    m_before = amountBox("Text2");
    // Both balance boxes are read-only and take no focus, so only the code writes them and tabbing
    // passes over them.
    m_before->setReadOnly(true);
    m_before->setFocusPolicy(Qt::NoFocus);
    m_details = ScreenKit::lineBox("Text6", panel);
    m_after = amountBox("Text5");
    m_after->setReadOnly(true);
    m_after->setFocusPolicy(Qt::NoFocus);
    // The hidden label holds the key of the entry on screen; entryKey() reads it and save() writes
    // under it.
    m_key = new QLabel(panel);
    m_key->setObjectName("Label4");
    m_key->hide();

    addRow(m_text.accountCaption, m_account);
    addRow(T::kNameCaption, m_name);
    addRow(T::kAddressCaption, m_address);
    addRow(T::kBalanceBefore, m_before);
    for (const AmountRow &r : amountRows)
        addRow(r.caption, r.box);
    addRow(T::kDescriptionCaption, m_details);
    addRow(T::kBalanceAfter, m_after);
    m_panel->setColumnStretch(1, 1);
    panel->setMinimumWidth(twipsToPx(5200));
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    panelColumn->addWidget(panel);
    buildButtons(m_main);
    auto *buttons = new QGridLayout;
    // Three buttons to a row (i / 3, i % 3): save, change and delete on the first row, then clear,
    // report and close.
    const QList<QPushButton *> order = {m_save, m_change, m_delete, m_clear, m_report, m_close};
    for (int i = 0; i < order.size(); ++i)
        buttons->addWidget(order[i], i / 3, i % 3);
    panelColumn->addLayout(buttons);
    panelColumn->addStretch();
    body->addLayout(panelColumn);

    auto *ledgerColumn = new QVBoxLayout;
    m_picker = SupplierPicker::create(m_main, this);
    m_picker->horizontalHeader()->setMinimumHeight(ScreenKit::rowHeight(m_picker));
    ledgerColumn->addWidget(m_picker);

    m_grid = new FlexGrid(m_main);
    m_grid->setObjectName("MSM");
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(ScreenKit::rowHeight(m_grid));
    // The tall Urdu font would otherwise widen every narrow column.
    m_grid->horizontalHeader()->setMinimumSectionSize(0);
    // A heading wider than its narrow column goes onto two lines.
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    m_grid->setMinimumWidth(ScreenKit::gridWidth(m_text.gridTwips));
    // A few rows at least; it takes whatever height the screen has left.
    m_grid->setMinimumHeight(ScreenKit::rowHeight(m_grid) * 6);
    // A date such as 05-Mar-2024 would otherwise come out reordered.
    m_grid->setItemDelegateForColumn(m_text.dateColumn, new LeftToRightDelegate(LeftToRightDelegate::Cells::All, m_grid));
    ledgerColumn->addWidget(m_grid, 1);
    body->addLayout(ledgerColumn, 1);

    // Enter walks account -> amounts -> description -> save.
    EnterKey::install(m_account, [this] { ScreenKit::run(m_ctx, [this] { lookUp(); }); });
    // With the supplier's two rows, Enter in the paid box goes to the received box and from there
    // to the description. Every keystroke change in any amount box recomputes the closing balance.
    for (int i = 0; i < amountRows.size(); ++i) {
        QWidget *next = i + 1 < amountRows.size() ? static_cast<QWidget *>(amountRows[i + 1].box) : m_details;
        KeyFilter::install(amountRows[i].box, amountRows[i].filter, [next] { next->setFocus(Qt::TabFocusReason); });
        connect(amountRows[i].box, &QLineEdit::textChanged, this, [this] { recomputeClosing(); });
    }
    EnterKey::install(m_details, [this] { m_save->setFocus(Qt::TabFocusReason); });
    // The kind's amount boxes already exist as children because they are made before build() is
    // called, so they get the filter too. The read-only balance boxes are left out.
    for (QLineEdit *box : findChildren<QLineEdit *>())
        if (!box->isReadOnly())
            box->installEventFilter(this);

    // Clearing runs last, so the key, the empty ledger and the rights are set only once every
    // widget exists.
    ScreenKit::run(m_ctx, [this] { ClearAll(); });
}

void LedgerScreen::buildButtons(QWidget *parent)
{
    m_save = ScreenKit::button("Command1", UiTexts::kSave, parent);
    m_clear = ScreenKit::button("Command2", UiTexts::kClear, parent);
    m_report = ScreenKit::button("Command3", UiTexts::kReport, parent);
    m_close = ScreenKit::button("Command4", UiTexts::kClose, parent);
    m_delete = ScreenKit::button("Command5", UiTexts::kDelete, parent);
    m_delete->setToolTip(T::kDeleteTip);
    m_change = ScreenKit::button("Command6", m_text.changeCaption, parent);
    m_change->setToolTip(T::kChangeTip);

    ScreenKit::on(m_ctx, m_save, &QPushButton::clicked, this, [this] { save(); });
    ScreenKit::on(m_ctx, m_clear, &QPushButton::clicked, this, [this] {
        ClearAll();
        m_account->setFocus();
    });
    ScreenKit::on(m_ctx, m_report, &QPushButton::clicked, this, [this] { print(); });
    ScreenKit::on(m_ctx, m_delete, &QPushButton::clicked, this, [this] { remove(); });
    ScreenKit::on(m_ctx, m_change, &QPushButton::clicked, this, [this] { change(); });
    connect(m_close, &QPushButton::clicked, this, [this] { ScreenKit::closeScreen(this); });
}

QString LedgerScreen::entryKey() const
{
    return m_key->text();
}

void LedgerScreen::ClearAll()
{
    // While the boxes are emptied, their textChanged signals must not write a closing balance into
    // the after box; recomputeClosing() checks this flag.
    m_clearing = true;
    clearBoxes();
    m_clearing = false;
    m_name->clear();
    m_address->clear();
    SupplierPicker::hide(m_picker);
    m_key->setText(m_book.newKey());
    m_loaded = {};
    // -999 binds no account, so refillLedger() shows an empty ledger.
    m_shownAccount = -999;
    refillLedger();
    m_printHeading = AppContext::headingFlag(m_book.section());
    // Save depends on the save right alone. applyRights() then sets report, and through
    // selectionMoved(), delete and change.
    m_save->setEnabled(m_ctx.session.rights.allows(m_book.section(), Right::Save));
    applyRights();
}

void LedgerScreen::applyRights()
{
    const SessionRights &rights = m_ctx.session.rights;
    m_report->setEnabled(rights.allows(m_book.section(), Right::Report));
    selectionMoved();
}

// This also runs on every current-row change of the ledger grid, connected in refillLedger(), so
// delete and change follow the selected row.
void LedgerScreen::selectionMoved()
{
    // Posted entries belong to their stock documents: never changed here.
    const SessionRights &rights = m_ctx.session.rights;
    const bool posted = selectedIsPosted();
    m_delete->setEnabled(rights.allows(m_book.section(), Right::Delete) && !posted);
    m_change->setEnabled(rights.allows(m_book.section(), Right::Edit) && !posted);
}

int LedgerScreen::selectedRow() const
{
    return m_grid->currentRow();
}

bool LedgerScreen::selectedIsPosted() const
{
    const int row = selectedRow();
    // Row 0 is the heading row. A row counts as posted when its origin cell leads with a non-zero
    // number: "12" is posted, "0" is not.
    return row >= 1 && LeadingInt(m_grid->textMatrix(row, m_grid->cols() - kOriginFromEnd)) != 0;
}

void LedgerScreen::recomputeClosing()
{
    if (!m_clearing)
        m_after->setText(numberText(closingBalance()));
}

bool LedgerScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus())
                    box->selectAll();
            });
        // Focus-in is never consumed, so the box still receives it.
        return false;
    }
    // Every other event of the line boxes goes to the base handling; only the picker's are handled
    // below.
    if (watched != m_picker)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        SupplierPicker::hide(m_picker);
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        // Enter takes the picker's current row and is consumed.
        if (ScreenKit::isEnter(ke)) {
            ScreenKit::run(m_ctx, [this] { takePicked(); });
            return true;
        }
        if (ke->key() == Qt::Key_Escape) {
            m_account->setFocus();
            SupplierPicker::hide(m_picker);
            return true;
        }
    }
    return false;
}

void LedgerScreen::lookUp()
{
    // No match hides the picker, and exactly one match is taken at once. Several matches fill the
    // picker through its own query, bound from the typed text.
    const QList<LedgerParty> found = m_book.find(m_account->text());
    if (found.isEmpty()) {
        SupplierPicker::hide(m_picker);
        return;
    }
    if (found.size() == 1) {
        takeAccount(found.first());
        return;
    }
    FillGrid(m_book.pickerSql(), m_picker, LedgerBook::searchBinds(m_account->text()));
    SupplierPicker::formatPartyColumns(m_picker);
    SupplierPicker::offer(m_picker);
}

void LedgerScreen::takePicked()
{
    const int row = m_picker->currentRow();
    // Row 0 is the heading, so below 1 means nothing is picked.
    if (row < 1)
        return;
    LedgerParty p;
    // Picker columns 1 to 4 hold id, name, address and contact; column 0 is not read.
    p.id = LeadingInt(m_picker->textMatrix(row, 1));
    p.name = m_picker->textMatrix(row, 2);
    p.address = m_picker->textMatrix(row, 3);
    p.contact = m_picker->textMatrix(row, 4);
    takeAccount(p);
}

void LedgerScreen::showParty(int id)
{
    const LedgerParty p = m_book.party(id);
    // A party whose id differs from the one asked for counts as not found, and id 0 is never
    // taken, so nothing on screen changes.
    if (p.id == id && id != 0)
        takeAccount(p);
}

void LedgerScreen::takeAccount(const LedgerParty &p)
{
    m_account->setText(QString::number(p.id));
    m_name->setText(p.name);
    m_address->setText(addressWithContact(p.address, p.contact));
    // Focus moves to the first amount box before the ledger is refilled.
    firstAmountBox()->setFocus();
    SupplierPicker::hide(m_picker);
    showAccount(p.id);
}

void LedgerScreen::showAccount(int id)
{
    // The balance is synced first so that balanceBefore() reads the updated figure.
    m_book.syncBalance(id);
    // Before the entry on screen: the current balance for a new entry, the
    // balance before it for one loaded for change.
    m_before->setText(numberText(m_book.balanceBefore(id, entryKey())));
    // This must be set before refillLedger(), which binds m_shownAccount into the ledger query.
    m_shownAccount = id;
    refillLedger();
    recomputeClosing();
}

void LedgerScreen::refillLedger()
{
    FillGrid(m_book.gridSql(), m_grid, {m_shownAccount});
    for (int c = 0; c < m_text.gridTwips.size(); ++c) {
        // Columns past the alignment list are centred. For the supplier, columns 7 to 9 have width
        // 0 and get the default.
        m_grid->setColWidth(c, m_text.gridTwips[c]);
        m_grid->setColAlignment(c, m_text.gridAlignment.value(c, Qt::AlignCenter));
    }
    fitHeadings();
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &LedgerScreen::selectionMoved, Qt::UniqueConnection);
    selectionMoved();
}

void LedgerScreen::fitHeadings()
{
    QHeaderView *header = m_grid->horizontalHeader();
    int lines = 1;
    for (int c = 0; c < m_grid->cols(); ++c) {
        const QString heading = m_grid->model()->headerData(c, Qt::Horizontal).toString();
        const int width = twipsToPx(m_text.gridTwips.value(c));
        // 8 pixels of margin are added to the heading's width. Any one heading wider than its
        // column makes the whole header two rows high. Columns of width 0, and columns past the
        // width list, where value() gives 0, are skipped.
        if (width > 0 && header->fontMetrics().horizontalAdvance(heading) + 8 > width)
            lines = 2;
    }
    header->setFixedHeight(lines * ScreenKit::rowHeight(header));
}

void LedgerScreen::save()
{
    Refusal check = m_book.checkAccount(m_account->text());
    if (!check.passed()) {
        ScreenKit::refuse(m_ctx, check, this);
        return;
    }
    // The header, balances and ledger are those of the account saved to.
    takeAccount(m_book.party(LeadingInt(m_account->text())));
    // The account checks come first and the kind's entry checks after, so the first refusal met is
    // the one reported.
    check = checkEntry();
    if (!check.passed()) {
        ScreenKit::refuse(m_ctx, check, this);
        return;
    }
    LedgerInput in;
    in.account = LeadingInt(m_account->text());
    in.key = entryKey();
    in.details = m_details->text();
    in.shownBalance = LeadingNumber(m_after->text());
    fillAmounts(in);
    in.loaded = m_loaded;
    if (!m_book.save(in))
        return;
    // The stored entry becomes m_loaded, so a later save of the same key is compared against what
    // was written.
    m_loaded = m_book.entry(in.key);
    refillLedger();
    // One save per entry key: the next entry starts from a cleared screen.
    m_save->setEnabled(false);
    m_ctx.messenger->information(T::kSavedTitle, T::kSavedText);
}

void LedgerScreen::change()
{
    const int row = selectedRow();
    // The button may be enabled for a row that is neither selected nor editable, so the row is
    // checked again here.
    if (row < 1 || selectedIsPosted())
        return;
    if (!m_ctx.messenger->ask(Messenger::Icon::Question, T::kChangeTitle,
                              T::kChangeQuestion, false))
        return;
    const LedgerEntry e = m_book.entry(m_grid->textMatrix(row, m_grid->cols() - kKeyFromEnd));
    // The origin is checked again on the stored entry, not only on the grid cell.
    if (!e.found || e.origin != 0)
        return;
    const LedgerParty p = m_book.party(e.account);
    m_account->setText(QString::number(e.account));
    m_name->setText(p.name);
    m_address->setText(p.address + " (" + isolateLeftToRight(p.contact) + ")");
    // The entry's own key replaces the screen's key, so a save writes over this entry rather than
    // adding one.
    m_key->setText(e.key);
    m_loaded = e;
    showAmounts(e);
    m_details->setText(e.details);
    // The balance before comes from the entry itself, not from the account's current balance. The
    // ledger grid and m_shownAccount are left as they were.
    m_before->setText(numberText(e.balanceBefore()));
    recomputeClosing();
    // A loaded payment may be saved again on the contractor screen; the
    // supplier screen keeps its save for a cleared screen once it has saved.
    if (m_book.kind() == LedgerBook::Kind::Contractor)
        m_save->setEnabled(m_ctx.session.rights.allows(m_book.section(), Right::Save));
    firstAmountBox()->setFocus();
}

void LedgerScreen::remove()
{
    const int row = selectedRow();
    if (row < 1 || selectedIsPosted())
        return;
    if (!m_ctx.messenger->ask(Messenger::Icon::Question, "Delete", m_text.deleteQuestion, false))
        return;
    const QString key = m_grid->textMatrix(row, m_grid->cols() - kKeyFromEnd);
    // The screen's key is renewed only when the deleted entry is the one on screen and the delete
    // succeeded.
    if (m_book.remove(key) && key == entryKey()) {
        // The entry on screen is gone: a save now adds a new one.
        m_key->setText(m_book.newKey());
        m_loaded = {};
    }
    // With an account shown, its balance is resynced and its ledger redrawn; otherwise the empty
    // ledger is redrawn.
    if (m_shownAccount != -999)
        showAccount(m_shownAccount);
    else
        refillLedger();
}

void LedgerScreen::print()
{
    const Refusal check = m_book.checkAccount(m_account->text());
    if (!check.passed()) {
        ScreenKit::refuse(m_ctx, check, this);
        return;
    }
    // Name and address of the account printed, whatever the header shows.
    const LedgerParty p = m_book.party(LeadingInt(m_account->text()));
    ScreenKit::print(m_ctx, m_book.statement(p.id, p.name, p.addressLine(), m_printHeading));
}
