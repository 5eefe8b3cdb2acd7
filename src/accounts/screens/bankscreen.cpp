/*
 * Builds the bank screen: a tab control with the banks page, a deposit page and a withdrawal page
 * built from one shared builder, and a statement page, plus the AccountsForm helpers that size
 * every box, label and grid row from one Urdu row height. Handlers only gather what the boxes show
 * and hand it to BankBook or BankStatement, which check, write and supply the grid queries. State
 * shared across pages is the chosen bank in m_selectedBankId, the edit right in m_canEdit, the
 * heading flag and each entry page's loaded entry. ClearAll runs after every write, so the boxes
 * always hold the next free numbers. applyRights must run after every page is built, because it
 * finds the buttons by object name.
 */
#include "accounts/screens/bankscreen.h"

#include "accounts/accountstexts.h"
#include "reports/reportpresenter.h"
#include "shell/appcontext.h"
#include "shell/messenger.h"
#include "ui/screenkit.h"
#include "store/dberror.h"
#include "store/textutil.h"
#include "ui/flexgrid.h"
#include "ui/keyfilter.h"
#include "ui/widgets.h"
#include "ui/uitexts.h"

#include <QComboBox>
#include <QTabBar>
#include <QTextDocument>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace T = AccountsTexts;

namespace AccountsForm {

namespace {
// One point size for the plain face, the Urdu face and the grids, so that rowHeight and the fonts
// that use it always agree.
constexpr double kPointSize = 9.5;
// Room above and below Nastaliq ink, which reaches past the font's box.
constexpr int kInkPadding = 8;

// True when any character lies in the Arabic block U+0600..U+06FF; an English caption such as
// "Bank Name:" or an empty string gives false.
bool hasUrdu(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}
} // namespace

// Families are tried in order, so Latin text takes Noto Sans and Urdu letters it lacks fall
// through to Noto Nastaliq Urdu.
QFont screenFont()
{
    QFont f;
    f.setFamilies({"Noto Sans", "Noto Nastaliq Urdu"});
    f.setPointSizeF(kPointSize);
    return f;
}

// The Urdu face's line height plus 8 pixels; for example a 30-pixel face gives 38-pixel rows.
// Boxes, captions and grid rows all use it, so they line up across the form and grid.
int rowHeight()
{
    return QFontMetrics(urduFont(kPointSize)).height() + kInkPadding;
}

// The Urdu font is set only when the text holds Urdu, but the minimum height is set in every case,
// so English and Urdu widgets keep the same row height.
void fitUrdu(QWidget *w, const QString &text)
{
    if (hasUrdu(text))
        w->setFont(urduFont(kPointSize));
    w->setMinimumHeight(rowHeight());
}

// The side margins keep Nastaliq ink that overhangs left or right from being clipped by the label
// edge.
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    fitUrdu(label, text);
    label->setContentsMargins(kInkPadding, 0, kInkPadding, 0);
    return label;
}

QLabel *valueLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumHeight(rowHeight());
    return label;
}

QLineEdit *lineBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMinimumHeight(rowHeight());
    return box;
}

// autoDefault is off so that Enter is not taken by whichever button Qt treats as default; Enter
// goes through pressOnEnter instead.
QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    fitUrdu(b, caption);
    b->setAutoDefault(false);
    pressOnEnter(b);
    return b;
}

// Every picker starts at today; ClearAll and pageChanged reset it again later.
QDateEdit *datePicker(const QString &name, QWidget *parent)
{
    QDateEdit *picker = ScreenKit::dateBox(name, parent);
    picker->setDate(QDate::currentDate());
    picker->setMinimumHeight(rowHeight());
    return picker;
}

// Tab moves focus instead of typing a tab, and the box grows between two and three rows, so a long
// Urdu note scrolls rather than pushing the form down.
QPlainTextEdit *urduTextBox(const QString &name, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setFont(urduFont(12));
    box->setLayoutDirection(Qt::RightToLeft);
    // Urdu lines start at the right edge whatever the screen's direction.
    QTextOption option(Qt::AlignRight | Qt::AlignAbsolute);
    option.setTextDirection(Qt::RightToLeft);
    box->document()->setDefaultTextOption(option);
    box->setTabChangesFocus(true);
    box->setMinimumHeight(rowHeight() * 2);
    box->setMaximumHeight(rowHeight() * 3);
    return box;
}

// Fixed row heights stop the user from resizing rows past the ink padding. A minimum section width
// of 0 lets setColWidths hide a column by giving it width 0.
void setupGrid(FlexGrid *grid)
{
    // Cells mix Urdu details with dates and figures; the Nastaliq face keeps
    // the Urdu ink inside its row.
    grid->setFont(urduFont(kPointSize));
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight());
    grid->horizontalHeader()->setMinimumSectionSize(0);
    QFont heading = grid->horizontalHeader()->font();
    heading.setBold(true);
    grid->horizontalHeader()->setFont(heading);
}

// Widths are in twips, column by column. Extra widths past the grid's column count are ignored,
// and columns past the list keep their widths.
void setColWidths(FlexGrid *grid, const QList<int> &twips)
{
    for (int c = 0; c < twips.size() && c < grid->cols(); ++c)
        grid->setColWidth(c, twips[c]);
}

// A strip that stretches across the screen at a fixed height, showing the icon at 32 by 32 pixels
// on the left.
QWidget *banner(const QString &name, const QString &icon, QWidget *parent)
{
    auto *strip = new QLabel(parent);
    strip->setObjectName(name);
    strip->setPixmap(QIcon(icon).pixmap(32, 32));
    strip->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    strip->setContentsMargins(12, 4, 12, 4);
    strip->setAutoFillBackground(true);
    ScreenKit::paint(strip, "bankStrip");
    strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return strip;
}

} // namespace AccountsForm

namespace {
// The date column is a little wider than 1200 so a whole dd-MMM-yyyy shows.
const QList<int> kEntryTwips = {0, 800, 1400, 4300, 1500, 1500};
// The bank list's widths; the first column gets 0, so it stays hidden.
const QList<int> kAccountTwips = {0, 600, 2500, 1700, 1700, 1700, 1200};
// Width of the tab control; the exit row uses the same width, so both stay centred together.
constexpr int kTabTwips = 14400;
constexpr int kFormTwips = 4200;
// Left margin inside the 14400-twip exit frame, which pushes the Exit button toward the tabs'
// right side.
constexpr int kExitOffsetTwips = 11410;

// Lists whose items come from the database take no typing.
int refuseAll(int)
{
    return 0;
}

// A bank chooser that takes no typing and grows to fit the longest name, with at least 2400 twips.
QComboBox *bankList(const QString &name, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->setMinimumHeight(AccountsForm::rowHeight());
    list->setMinimumWidth(twipsToPx(2400));
    // A long bank name widens its form rather than lose its end.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    KeyFilter::install(list, refuseAll);
    return list;
}
} // namespace

// Exports go to a Kesta folder under the user's Documents, and workbooks open through
// openWithDesktop. The startup steps run only after all four pages exist.
BankScreen::BankScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_exportFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Kesta")
    , m_openWorkbook(openWithDesktop)
{
    setObjectName("frmBank");
    setWindowTitle("Bank Ledger");
    setWindowState(Qt::WindowMaximized);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xE1, 0xF3, 0xF7));
    setPalette(p);
    setFont(AccountsForm::screenFont());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 6);
    column->addWidget(AccountsForm::banner("Image1", ":/ui/icons/bank.svg", this));
    auto *title = new QLabel("Bank Section", this);
    title->setObjectName("LbSec");
    QFont titleFont = title->font();
    titleFont.setFamily("Arial");
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("SST");
    m_tabs->tabBar()->setFont(urduFont(10));
    m_tabs->setFixedWidth(twipsToPx(kTabTwips));
    m_tabs->addTab(buildAccountsPage(), T::kBanksTab);
    // The thirteen names follow the order listed above buildEntryPage; the deposit captions come
    // from AccountsTexts and the withdrawal captions are English literals.
    m_tabs->addTab(buildEntryPage(m_deposit, {"Combo1", "Text5", "DTD", "Text6", "Text7", "Command6", "Command7",
                                              "Command8", "MSD", "Label2", "Label9", "Label10", "Frame1"},
                                  {T::kBankName, T::kNumber, T::kDate, T::kDetails, T::kAmount}),
                   T::kDepositTab);
    m_tabs->addTab(buildEntryPage(m_withdrawal, {"Combo2", "Text10", "DTW", "Text9", "Text8", "Command11",
                                                 "Command10", "Command9", "MSW", "Label3", "Label12", "Label11",
                                                 "Frame2"},
                                  {"Bank Name:", "TSNO.", "Date:", "Details:", "Amount:"}),
                   T::kWithdrawalTab);
    m_tabs->addTab(buildStatementPage(), T::kReportTab);
    // The tab control stands centred however wide the window is.
    auto *centred = new QHBoxLayout;
    centred->addStretch();
    centred->addWidget(m_tabs);
    centred->addStretch();
    column->addLayout(centred, 1);

    auto *exitFrame = new QWidget(this);
    exitFrame->setObjectName("Frame4");
    auto *exitRow = new QHBoxLayout(exitFrame);
    exitRow->setContentsMargins(twipsToPx(kExitOffsetTwips), 0, 0, 0);
    auto *exit = AccountsForm::button("Command5", "E&xit", exitFrame);
    exitRow->addWidget(exit);
    auto *exitCentred = new QHBoxLayout;
    exitCentred->addStretch();
    exitFrame->setFixedWidth(twipsToPx(kTabTwips));
    exitCentred->addWidget(exitFrame);
    exitCentred->addStretch();
    column->addLayout(exitCentred);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    // Each tab switch refills that page's bank list and then clears the boxes through pageChanged.
    ScreenKit::on(m_ctx, m_tabs, &QTabWidget::currentChanged, this, [this](int page) { pageChanged(page); });

    // Boxes are cleared first, then bank balances are rebuilt before the bank list is filled, so
    // the grid shows the rebuilt figures.
    ScreenKit::run(m_ctx, [this] {
        ClearAll();
        BankBook::RebuildBankBalances();
        ShowBankList();
    });
    // Must run last: it finds the buttons by object name, and they exist only once every page is
    // built.
    applyRights();
}

// Five labelled boxes and four buttons on the left, with the bank grid filling the rest of the
// row.
QWidget *BankScreen::buildAccountsPage()
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);

    auto *formBox = new QWidget(page);
    formBox->setFixedWidth(twipsToPx(kFormTwips));
    auto *form = new QGridLayout(formBox);
    form->setContentsMargins(0, 0, 0, 0);
    const auto box = [&](const QString &name, const QString &text, int r) {
        QLineEdit *b = AccountsForm::lineBox(name, page);
        form->addWidget(AccountsForm::caption(text, page), r, 0);
        form->addWidget(b, r, 1, 1, 2);
        return b;
    };
    m_code = box("Text1", "Code:", 0);
    // The code is the next account id from ClearAll or a loaded row's id, so it takes no typing.
    // With click-only focus, Tab and Enter skip past it.
    m_code->setReadOnly(true);
    m_code->setFocusPolicy(Qt::ClickFocus);
    m_name = box("Text2", "Bank Name:", 1);
    m_accNo = box("Text3", "Account No.", 2);
    m_title = box("Text11", "Acc Title:", 3);
    m_contact = box("Text4", "Contact #:", 4);
    for (QLineEdit *b : {m_name, m_accNo, m_title, m_contact})
        EnterKey::install(b, [b] { focusNextFrom(b); });

    auto *buttons = new QGridLayout;
    QPushButton *save = AccountsForm::button("Command1", "&Save", page);
    QPushButton *clear = AccountsForm::button("Command2", "&Clear", page);
    QPushButton *remove = AccountsForm::button("Command3", "&Delete", page);
    QPushButton *report = AccountsForm::button("Command4", "&Report", page);
    buttons->addWidget(save, 0, 0);
    buttons->addWidget(clear, 0, 1);
    buttons->addWidget(remove, 1, 0);
    buttons->addWidget(report, 1, 1);
    form->addLayout(buttons, 5, 0, 1, 3);
    form->setRowStretch(6, 1);
    row->addWidget(formBox);

    m_accounts = new FlexGrid(page);
    m_accounts->setObjectName("GRDS");
    AccountsForm::setupGrid(m_accounts);
    row->addWidget(m_accounts, 1);

    ScreenKit::on(m_ctx, save, &QPushButton::clicked, this, [this] { saveAccount(); });
    ScreenKit::on(m_ctx, clear, &QPushButton::clicked, this, [this] { ClearAll(); });
    ScreenKit::on(m_ctx, remove, &QPushButton::clicked, this, [this] { deleteAccount(); });
    ScreenKit::on(m_ctx, report, &QPushButton::clicked, this, [this] { printAccounts(); });
    // A double-click loads a row only when loadAccount's rights and row checks pass.
    connect(m_accounts, &FlexGrid::rowDoubleClicked, this, [this](int r) { loadAccount(r); });
    return page;
}

// names: list, number, date, detail, amount, Save, Delete, Clear, grid,
// banner, balance caption, balance, frame.
QWidget *BankScreen::buildEntryPage(EntryPage &e, const QStringList &names, const QStringList &captions)
{
    // The lambdas keep a reference to e, which is m_deposit or m_withdrawal and so lives as long
    // as the screen.
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);

    e.banner = new QLabel(page);
    e.banner->setObjectName(names[9]);
    e.banner->setAlignment(Qt::AlignCenter);
    e.banner->setFont(urduFont(14));
    e.banner->setMinimumHeight(e.banner->fontMetrics().height() + 8);
    ScreenKit::paint(e.banner, "bankBanner");
    column->addWidget(e.banner);

    auto *row = new QHBoxLayout;
    auto *frame = new QGroupBox(page);
    frame->setObjectName(names[12]);
    auto *form = new QGridLayout(frame);
    e.bank = bankList(names[0], frame);
    e.number = AccountsForm::lineBox(names[1], frame);
    e.number->setReadOnly(true);
    e.number->setAlignment(Qt::AlignCenter);
    e.date = AccountsForm::datePicker(names[2], frame);
    e.detail = AccountsForm::urduTextBox(names[3], frame);
    e.amount = AccountsForm::lineBox(names[4], frame);
    e.amount->setAlignment(Qt::AlignCenter);
    // Fields and captions pair up by index, so captions must hold at least five entries in this
    // order.
    const QList<QWidget *> fields = {e.bank, e.number, e.date, e.detail, e.amount};
    for (int i = 0; i < fields.size(); ++i) {
        form->addWidget(AccountsForm::caption(captions[i], frame), i, 0);
        form->addWidget(fields[i], i, 1, 1, 3);
    }
    QPushButton *save = AccountsForm::button(names[5], "Save", frame);
    QPushButton *remove = AccountsForm::button(names[6], "Delete", frame);
    QPushButton *clear = AccountsForm::button(names[7], "Clear", frame);
    form->addWidget(save, 5, 1);
    form->addWidget(remove, 5, 2);
    form->addWidget(clear, 5, 3);
    form->setRowStretch(6, 1);
    frame->setMinimumWidth(twipsToPx(kFormTwips));
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(frame);

    auto *gridColumn = new QVBoxLayout;
    e.grid = new FlexGrid(page);
    e.grid->setObjectName(names[8]);
    AccountsForm::setupGrid(e.grid);
    gridColumn->addWidget(e.grid, 1);
    auto *balanceRow = new QHBoxLayout;
    balanceRow->addStretch();
    QLabel *balanceCaption = AccountsForm::caption("Current Balance:", page);
    balanceCaption->setObjectName(names[10]);
    balanceRow->addWidget(balanceCaption);
    e.balance = AccountsForm::valueLabel(names[11], page);
    e.balance->setMinimumWidth(twipsToPx(1800));
    e.balance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    balanceRow->addWidget(e.balance);
    gridColumn->addLayout(balanceRow);
    row->addLayout(gridColumn, 1);
    column->addLayout(row, 1);

    // The number and amount boxes take digits only, and Enter moves to the next field.
    for (QLineEdit *b : {e.number, e.amount})
        KeyFilter::install(b, DigitsOnly, [b] { focusNextFrom(b); });
    // Picking a bank on either entry page goes through chooseBank, which reloads both pages' grids
    // and balances.
    ScreenKit::on(m_ctx, e.bank, &QComboBox::currentIndexChanged, this, [this, &e] { chooseBank(e); });
    ScreenKit::on(m_ctx, save, &QPushButton::clicked, this, [this, &e] { saveEntry(e); });
    ScreenKit::on(m_ctx, remove, &QPushButton::clicked, this, [this, &e] { deleteEntry(e); });
    ScreenKit::on(m_ctx, clear, &QPushButton::clicked, this, [this] { ClearAll(); });
    connect(e.grid, &FlexGrid::rowDoubleClicked, this, [this, &e](int r) { loadEntry(e, r); });
    return page;
}

// Criteria on the left and the statement grid filling the rest of the row.
QWidget *BankScreen::buildStatementPage()
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);

    auto *frame = new QGroupBox("Criteria", page);
    frame->setObjectName("Frame3");
    auto *form = new QGridLayout(frame);
    m_statementBank = bankList("Combo3", frame);
    m_from = AccountsForm::datePicker("DT1", frame);
    m_to = AccountsForm::datePicker("DT2", frame);
    form->addWidget(AccountsForm::caption("Bank :", frame), 0, 0);
    form->addWidget(m_statementBank, 0, 1);
    form->addWidget(AccountsForm::caption("From Date:", frame), 1, 0);
    form->addWidget(m_from, 1, 1);
    form->addWidget(AccountsForm::caption("To Date:", frame), 2, 0);
    form->addWidget(m_to, 2, 1);
    form->addWidget(AccountsForm::caption("Transaction Type:", frame), 3, 0);
    auto *types = new QVBoxLayout;
    m_all = new QRadioButton(T::kAllEntries, frame);
    m_all->setObjectName("Option1");
    m_deposits = new QRadioButton(T::kDeposits, frame);
    m_deposits->setObjectName("Option2");
    m_withdrawals = new QRadioButton(T::kWithdrawals, frame);
    m_withdrawals->setObjectName("Option3");
    for (QRadioButton *option : {m_all, m_deposits, m_withdrawals}) {
        AccountsForm::fitUrdu(option, option->text());
        types->addWidget(option);
    }
    m_all->setChecked(true);
    form->addLayout(types, 3, 1);
    QPushButton *list = AccountsForm::button("Command12", T::kList, frame);
    QPushButton *report = AccountsForm::button("Command13", UiTexts::kReport, frame);
    QPushButton *excel = AccountsForm::button("Command19", T::kToSpreadsheet, frame);
    // Report and workbook side by side: stacked, the page outgrows a
    // 768-pixel screen.
    form->addWidget(list, 4, 0, 1, 2);
    form->addWidget(report, 5, 0);
    form->addWidget(excel, 5, 1);
    m_progress = new QProgressBar(frame);
    m_progress->setObjectName("PG");
    m_progress->setTextVisible(false);
    m_progress->hide();
    form->addWidget(m_progress, 6, 0, 1, 2);
    form->setRowStretch(7, 1);
    frame->setMinimumWidth(twipsToPx(kFormTwips));
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(frame);

    m_statement = new FlexGrid(page);
    m_statement->setObjectName("MSR");
    AccountsForm::setupGrid(m_statement);
    row->addWidget(m_statement, 1);

    // A new bank reloads the list at once, while new dates or transaction types take effect only
    // when List is pressed.
    ScreenKit::on(m_ctx, m_statementBank, &QComboBox::currentIndexChanged, this, [this] { showStatement(); });
    ScreenKit::on(m_ctx, list, &QPushButton::clicked, this, [this] { showStatement(); });
    ScreenKit::on(m_ctx, report, &QPushButton::clicked, this, [this] { printStatement(); });
    connect(excel, &QPushButton::clicked, this, [this] { exportStatement(); });
    return page;
}

// All rights are checked for section 6. Each right covers one button per page: Save on the banks,
// deposit and withdrawal pages, Delete on the same three, and Report on the bank list plus the
// statement's List and Report. Clear and spreadsheet export are never disabled here.
void BankScreen::applyRights()
{
    const SessionRights &rights = m_ctx.session.rights;
    for (const char *name : {"Command1", "Command6", "Command11"})
        findChild<QPushButton *>(name)->setEnabled(rights.allows(6, Right::Save));
    for (const char *name : {"Command3", "Command7", "Command10"})
        findChild<QPushButton *>(name)->setEnabled(rights.allows(6, Right::Delete));
    for (const char *name : {"Command4", "Command12", "Command13"})
        findChild<QPushButton *>(name)->setEnabled(rights.allows(6, Right::Report));
    // Only double-click loading (loadAccount, loadEntry) reads this flag.
    m_canEdit = rights.allows(6, Right::Edit);
}

// Both entry pages get the same next entry number. Each page's loaded entry is read again for that
// number, so a later save is checked against whatever is stored under it now. The chosen bank and
// the grids are left as they were.
void BankScreen::ClearAll()
{
    for (QLineEdit *box : {m_code, m_name, m_accNo, m_title, m_contact, m_deposit.number, m_deposit.amount,
                           m_withdrawal.number, m_withdrawal.amount})
        box->clear();
    m_deposit.detail->clear();
    m_withdrawal.detail->clear();
    const QString nextEntry = QString::number(BankBook::nextEntryNo());
    for (EntryPage *e : {&m_deposit, &m_withdrawal}) {
        e->number->setText(nextEntry);
        e->loaded = BankBook::storedEntry(nextEntry.toInt());
        e->number->setReadOnly(true);
        e->date->setDate(QDate::currentDate());
    }
    m_code->setText(QString::number(BankBook::nextAccountId()));
    m_printHeading = AppContext::headingFlag(6);
}

void BankScreen::setPage(int page)
{
    m_tabs->setCurrentIndex(page);
}

// On the statement page the range runs from the month's first day to today; on 17 March that is 1
// March to 17 March. Every tab, the banks page included, ends with ClearAll.
void BankScreen::pageChanged(int page)
{
    const QString bankListSql = "SELECT BID, Name FROM Bank ORDER BY BID";
    if (page == DepositPage || page == WithdrawalPage) {
        EntryPage &e = page == DepositPage ? m_deposit : m_withdrawal;
        FillList(bankListSql, e.bank, true, false);
    } else if (page == StatementPage) {
        const QDate today = QDate::currentDate();
        m_from->setDate(QDate(today.year(), today.month(), 1));
        m_to->setDate(today);
        FillList(bankListSql, m_statementBank, true, false);
        showStatement();
    }
    ClearAll();
}

// Column 6, the balance, is right-aligned so its figures line up.
void BankScreen::ShowBankList()
{
    const AccountsQuery list = BankBook::accountList();
    FillGrid(list.sql, m_accounts, list.binds);
    AccountsForm::setColWidths(m_accounts, kAccountTwips);
    m_accounts->setColAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
}

// The id is taken from the list item's text. It is held in m_selectedBankId, which both entry
// pages then save to and delete from.
void BankScreen::chooseBank(EntryPage &e)
{
    m_selectedBankId = ListItemKey(e.bank->currentText());
    BankLdg(m_selectedBankId);
    e.banner->setText(e.bank->currentText());
}

// Both kinds of ledger are reloaded whichever page chose the bank, so switching tabs shows the
// same bank on each.
void BankScreen::BankLdg(int bankId)
{
    for (EntryPage *e : {&m_deposit, &m_withdrawal}) {
        const AccountsQuery ledger = BankBook::ledger(e->kind, bankId);
        FillGrid(ledger.sql, e->grid, ledger.binds);
        AccountsForm::setColWidths(e->grid, kEntryTwips);
        e->grid->setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    // ShowCurrentBalance: both pages show the chosen account's balance.
    const QString balance = BankBook::currentBalanceText(m_selectedBankId);
    m_deposit.balance->setText(balance);
    m_withdrawal.balance->setText(balance);
}

// When checkAccount refuses, the refusal is shown and nothing is written.
void BankScreen::saveAccount()
{
    const BankBook::Account account{m_code->text(), m_name->text(), m_accNo->text(), m_title->text(),
                                    m_contact->text()};
    const Refusal refusal = BankBook::checkAccount(account);
    if (!refusal.passed()) {
        ScreenKit::refuse(m_ctx, refusal, this);
        return;
    }
    BankBook::saveAccount(account);
    // Fresh boxes with the next numbers after every write, so the next Save
    // cannot overwrite or bring back the record just written.
    ClearAll();
    ShowBankList();
}

// The order is existence, then the user's confirmation, then attached entries. A bank with entries
// is refused after the confirmation and is never deleted.
void BankScreen::deleteAccount()
{
    const int bid = LeadingInt(m_code->text());
    if (!BankBook::accountExists(bid)) {
        ScreenKit::refuse(m_ctx, Refusal::critical("Bank", "Enter a valid Bank  please", "Text2"), this);
        return;
    }
    if (!m_ctx.messenger->ask(Messenger::Icon::Question, "Delete", "do you want to delete this record?", false))
        return;
    if (BankBook::accountHasEntries(bid)) {
        m_ctx.messenger->critical("Bank", "Bank Can not be deleted. Some records are attached to the Bank.");
        return;
    }
    BankBook::deleteAccount(bid);
    ClearAll();
    ShowBankList();
}

// Row 0 is the heading, so only rows 1 up to rows() - 1 load. Grid columns 1..5 fill the five
// boxes, and the hidden column 0 is skipped.
void BankScreen::loadAccount(int row)
{
    if (!m_canEdit || row < 1 || row >= m_accounts->rows())
        return;
    const QList<QLineEdit *> boxes = {m_code, m_name, m_accNo, m_title, m_contact};
    for (int c = 0; c < boxes.size(); ++c)
        boxes[c]->setText(m_accounts->textMatrix(row, c + 1));
}

void BankScreen::printAccounts()
{
    ScreenKit::print(m_ctx, BankBook::accountReport(m_printHeading));
}

// The entry carries e.loaded, the stored entry read when ClearAll or loadEntry last set this
// page's number, together with the bank chosen through chooseBank.
void BankScreen::saveEntry(EntryPage &e)
{
    const BankBook::Entry entry{e.kind, e.number->text(), e.detail->toPlainText(), e.amount->text(), e.date->date(),
                                m_selectedBankId, e.loaded};
    const Refusal refusal = BankBook::checkEntry(entry);
    if (!refusal.passed()) {
        ScreenKit::refuse(m_ctx, refusal, this);
        return;
    }
    BankBook::saveEntry(entry);
    ClearAll();
    BankLdg(m_selectedBankId);
}

// Deletes by the chosen bank and the number in the box, once the user confirms. Afterwards the
// boxes reset and both grids reload.
void BankScreen::deleteEntry(EntryPage &e)
{
    if (!m_ctx.messenger->ask(Messenger::Icon::Question, QString(), "Are you sure to delete the Entry?", false))
        return;
    BankBook::deleteEntry(m_selectedBankId, LeadingInt(e.number->text()));
    ClearAll();
    BankLdg(m_selectedBankId);
}

// Grid column 1 holds the number, column 3 the details and column 4 the amount. The stored entry
// is read again for the loaded number, so a save compares against it.
void BankScreen::loadEntry(EntryPage &e, int row)
{
    if (!m_canEdit || row < 1 || row >= e.grid->rows())
        return;
    e.number->setText(e.grid->textMatrix(row, 1));
    e.detail->setPlainText(e.grid->textMatrix(row, 3));
    e.amount->setText(e.grid->textMatrix(row, 4));
    e.loaded = BankBook::storedEntry(LeadingInt(e.number->text()));
}

// Deposits wins when checked, then Withdrawals, and anything else means All.
BankStatement::Criteria BankScreen::criteria() const
{
    BankStatement::Criteria c;
    c.bankItem = m_statementBank->currentText();
    c.from = m_from->date();
    c.to = m_to->date();
    c.type = m_deposits->isChecked()      ? BankStatement::Type::Deposits
             : m_withdrawals->isChecked() ? BankStatement::Type::Withdrawals
                                          : BankStatement::Type::All;
    return c;
}

// Columns 4 to 6 hold figures, so they are right-aligned.
void BankScreen::showStatement()
{
    const AccountsQuery list = BankStatement::QryDes(criteria());
    FillGrid(list.sql, m_statement, list.binds);
    // The serial column stays hidden; the export still takes it.
    AccountsForm::setColWidths(m_statement, {0, 600, 1400, 3800, 1300, 1300, 1300});
    for (int c = 4; c <= 6; ++c)
        m_statement->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

// A refused request is shown and nothing is printed; request is used only when the check passes.
void BankScreen::printStatement()
{
    ReportRequest request;
    const Refusal refusal = BankStatement::reportRequest(criteria(), &request);
    if (!refusal.passed()) {
        ScreenKit::refuse(m_ctx, refusal, this);
        return;
    }
    ScreenKit::print(m_ctx, request);
}

// Writes the statement grid as shown, using the progress bar, and keeps the result in
// m_lastExport.
void BankScreen::exportStatement()
{
    m_lastExport = FlexExcel(*m_statement, m_progress, *m_ctx.messenger, m_exportFolder, m_openWorkbook);
}
