/*
 * Builds the administrator window: a password gate on top and, hidden until the gate opens, three
 * tabs for user accounts, the administrator password and each user's rights. All tabs are built in
 * the constructor, which then clears the boxes and fills the user grid. User data passes through
 * UserAdmin, and the grid and the rights list both read kUsersSql. The number box carries the user
 * being edited, and the hidden m_shownUser label carries the user whose rights are shown;
 * saveRights reads that label back.
 */
#include "admin/screens/adminscreen.h"

#include "admin/adminpassword.h"
#include "admin/screens/adminform.h"
#include "admin/useradmin.h"
#include "shell/appcontext.h"
#include "shell/messenger.h"
#include "ui/screenkit.h"
#include "store/textutil.h"
#include "ui/flexgrid.h"
#include "ui/keyfilter.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The echo character for every password box on this screen.
const QChar kMask('=');
// Rows of the rights table are indexed by the same s as m_rights, so this array needs one entry
// for each of UserAdmin::kSections.
const char *const kSections[] = {"Master Tables", "Stock in", "Stock Out", "Supplier Accounts",
                                 "Contractor Accounts", "Bank", "Expenses"};
// Paired by index f: the caption heads column f + 1, and the name prefixes that column's check box
// object names.
const char *const kFlagNames[] = {"Sch", "DCh", "RcH", "EcH"};
const char *const kFlagCaptions[] = {"Save", "Delete", "Reports", "Edit"};

// Nothing typed reaches a list that may only be picked from.
int refuseAll(int)
{
    return 0;
}

// Keeps the size of base but switches to Arial, so that typed password characters are easy to
// read.
QFont readableFont(const QFont &base)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(base.pointSizeF());
    return f;
}
} // namespace

AdminScreen::AdminScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName("frmAdmin");
    setWindowTitle("Administrator");
    // Unlike the Urdu screens, which call makeUrduScreen, this one is laid out left to right.
    setLayoutDirection(Qt::LeftToRight);

    auto *outer = new QVBoxLayout(this);

    auto *gate = new QGroupBox("Admin", this);
    gate->setObjectName("Frame2");
    auto *gateRow = new QHBoxLayout(gate);
    auto *prompt = new QLabel("Enter Password:", gate);
    prompt->setObjectName("Label1");
    m_gatePassword = AdminForm::passwordBox("Text1", kMask, gate);
    m_gatePassword->setMinimumWidth(twipsToPx(3000));
    auto *ok = ScreenKit::button("Command1", "OK", gate);
    auto *close = ScreenKit::button("Command2", "Close", gate);
    gateRow->addWidget(prompt);
    gateRow->addWidget(m_gatePassword);
    gateRow->addWidget(ok);
    gateRow->addWidget(close);
    gateRow->addStretch();
    outer->addWidget(gate);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("SST");
    m_tabs->addTab(buildUsersTab(), "Users");
    m_tabs->addTab(buildAdminTab(), "Administrator Login");
    m_tabs->addTab(buildRightsTab(), "User Rights");
    // The tabs stay hidden until checkPassword lets the user through the gate.
    m_tabs->hide();
    outer->addWidget(m_tabs, 1);
    outer->addStretch();

    // Enter in the gate box and the OK button do the same thing.
    EnterKey::install(m_gatePassword, [this] { checkPassword(); });
    connect(ok, &QPushButton::clicked, this, &AdminScreen::checkPassword);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Only the rights tab reacts to a tab change; see tabChanged.
    ScreenKit::on(m_ctx, m_tabs, &QTabWidget::currentChanged, this, [this](int index) { tabChanged(index); });

    // ClearAll writes to m_number, so it can only run after buildUsersTab has created that box.
    ScreenKit::run(m_ctx, [this] {
        ClearAll();
        fillUsers();
    });
    // Focusing the window lands in the gate box.
    setFocusProxy(m_gatePassword);
}

QWidget *AdminScreen::buildUsersTab()
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);

    auto *frame = new QGroupBox("Add /Edit Users", page);
    frame->setObjectName("Frame1");
    auto *column = new QVBoxLayout(frame);
    auto *form = new QFormLayout;
    m_number = ScreenKit::lineBox("Text2", frame);
    // Read-only: the number comes from ClearAll (the next free number) or from pickUser (the user
    // picked in the grid).
    m_number->setReadOnly(true);
    m_login = ScreenKit::lineBox("Text3", frame);
    m_login->setFont(urduFont(12));
    m_login->setMinimumHeight(ScreenKit::rowHeight(m_login));
    m_password = AdminForm::passwordBox("Text6", kMask, frame);
    auto *see = new QCheckBox("See Characters", frame);
    see->setObjectName("Check16");
    form->addRow("SNO:", m_number);
    form->addRow("Login Name:", m_login);
    form->addRow("Password:", m_password);
    form->addRow(QString(), see);
    column->addLayout(form);

    auto *buttons = new QHBoxLayout;
    auto *save = ScreenKit::button("Command3", "Save", frame);
    auto *remove = ScreenKit::button("Command5", "Delete", frame);
    auto *clear = ScreenKit::button("Command4", "Clear", frame);
    buttons->addWidget(save);
    buttons->addWidget(remove);
    buttons->addWidget(clear);
    column->addLayout(buttons);
    column->addStretch();

    m_grid = new FlexGrid(page);
    m_grid->setObjectName("GRD");
    // Grid rows take the height of the login box.
    m_grid->verticalHeader()->setDefaultSectionSize(ScreenKit::rowHeight(m_login));
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->setFont(urduFont(11));

    row->addWidget(frame, 0, Qt::AlignTop);
    row->addWidget(m_grid, 1);

    // Enter moves on to the next box instead of saving.
    for (QLineEdit *box : {m_number, m_login, m_password})
        EnterKey::install(box, [box] { focusNextFrom(box); });
    connect(see, &QCheckBox::toggled, this, &AdminScreen::showCharacters);
    ScreenKit::on(m_ctx, save, &QPushButton::clicked, this, [this] { saveUser(); });
    ScreenKit::on(m_ctx, remove, &QPushButton::clicked, this, [this] { deleteUser(); });
    ScreenKit::on(m_ctx, clear, &QPushButton::clicked, this, [this] { ClearAll(); });
    // A double-click loads that row's user into the form; see pickUser.
    connect(m_grid, &FlexGrid::rowDoubleClicked, this, &AdminScreen::pickUser);
    return page;
}

QWidget *AdminScreen::buildAdminTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    auto *current = AdminForm::passwordBox("Text7", kMask, page);
    auto *fresh = AdminForm::passwordBox("Text8", kMask, page);
    auto *confirm = AdminForm::passwordBox("Text9", kMask, page);
    for (QLineEdit *box : {current, fresh, confirm})
        box->setMinimumWidth(twipsToPx(3000));
    form->addRow("Admin  Password:", current);
    form->addRow("New Password:", fresh);
    form->addRow("Confirm Password :", confirm);
    column->addLayout(form);
    auto *buttons = new QHBoxLayout;
    auto *save = ScreenKit::button("Command6", "Save", page);
    auto *clear = ScreenKit::button("Command7", "Clear", page);
    buttons->addWidget(save);
    buttons->addWidget(clear);
    buttons->addStretch();
    column->addLayout(buttons);
    column->addStretch();

    ScreenKit::on(m_ctx, save, &QPushButton::clicked, this, [this] { changeAdminPassword(); });
    // ClearAll empties every line box on the screen, not only this tab's, including the gate and
    // user boxes.
    ScreenKit::on(m_ctx, clear, &QPushButton::clicked, this, [this, current] {
        ClearAll();
        current->setFocus(Qt::OtherFocusReason);
    });
    return page;
}

QWidget *AdminScreen::buildRightsTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);

    auto *info = new QGroupBox("User Information", page);
    info->setObjectName("Frame3");
    auto *infoRow = new QHBoxLayout(info);
    m_users = new QComboBox(info);
    m_users->setObjectName("Combo1");
    m_users->setFont(urduFont(11));
    m_users->setMinimumWidth(twipsToPx(3500));
    m_users->setMinimumHeight(ScreenKit::rowHeight(m_users));
    // The users list can only be picked from, so typed keys never change it.
    KeyFilter::install(m_users, refuseAll);
    m_shownUser = new QLabel(info);
    m_shownUser->setObjectName("Label7");
    m_shownUser->hide();
    infoRow->addWidget(new QLabel("User Name:", info));
    infoRow->addWidget(m_users);
    infoRow->addWidget(m_shownUser);
    infoRow->addStretch();
    column->addWidget(info);

    auto *table = new QGridLayout;
    table->addWidget(new QLabel("<b>Sections</b>", page), 0, 0);
    // Row 0 holds the headings, and the flag columns run from 1 to 4.
    for (int f = 0; f < 4; ++f)
        table->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(kFlagCaptions[f]), page), 0, f + 1, Qt::AlignCenter);
    for (int s = 0; s < UserAdmin::kSections; ++s) {
        table->addWidget(new QLabel(kSections[s], page), s + 1, 0);
        for (int f = 0; f < 4; ++f) {
            auto *box = new QCheckBox(page);
            // For example, f = 1 and s = 2 give "DCh3", the Delete box of the third section.
            box->setObjectName(QStringLiteral("%1%2").arg(kFlagNames[f]).arg(s + 1));
            table->addWidget(box, s + 1, f + 1, Qt::AlignCenter);
            m_rights[s][f] = box;
        }
    }
    table->setColumnMinimumWidth(0, twipsToPx(2600));
    for (int f = 1; f <= 4; ++f)
        table->setColumnMinimumWidth(f, twipsToPx(1100));
    auto *tableRow = new QHBoxLayout;
    tableRow->addLayout(table);
    tableRow->addStretch();
    column->addLayout(tableRow);

    auto *save = ScreenKit::button("Command8", "Save", page);
    auto *saveRow = new QHBoxLayout;
    saveRow->addWidget(save);
    saveRow->addStretch();
    column->addLayout(saveRow);
    column->addStretch();

    // Each change of the picked user reloads the check boxes for that user.
    ScreenKit::on(m_ctx, m_users, &QComboBox::currentIndexChanged, this, [this](int index) { showRights(index); });
    ScreenKit::on(m_ctx, save, &QPushButton::clicked, this, [this] { saveRights(); });
    return page;
}

void AdminScreen::ClearAll()
{
    // A line box parented to the users list is skipped, so clearing never empties that list's
    // text.
    for (QLineEdit *box : findChildren<QLineEdit *>()) {
        if (box->parent() != m_users)
            box->clear();
    }
    // With a fresh number in the box, the next save makes a new user rather than editing one.
    m_number->setText(QString::number(UserAdmin::nextUserId()));
}

void AdminScreen::checkPassword()
{
    if (!AdminForm::passesGate(m_ctx, m_gatePassword))
        return;
    m_tabs->show();
    m_login->setFocus(Qt::OtherFocusReason);
}

void AdminScreen::fillUsers()
{
    // Column 0 is given zero width, so it is hidden. pickUser reads the number from column 1 and
    // the login from column 2.
    FillGrid(UserAdmin::kUsersSql, m_grid);
    m_grid->setColWidth(0, 0);
    m_grid->setColWidth(1, 500);
    m_grid->setColWidth(2, 3000);
}

void AdminScreen::saveUser()
{
    // The number save settled on is written back even when the save is refused, so the box shows
    // it.
    const UserAdmin::SaveResult result = UserAdmin::save(m_number->text(), m_login->text(), m_password->text());
    m_number->setText(QString::number(result.uid));
    if (result.refusal.shown()) {
        ScreenKit::refuse(m_ctx, result.refusal, this);
        return;
    }
    fillUsers();
}

void AdminScreen::deleteUser()
{
    if (!m_ctx.messenger->ask(Messenger::Icon::Question, "Delete", "Are you sure to delete this user?", false))
        return;
    // Only the leading number of the box's text is used as the user to remove.
    UserAdmin::remove(LeadingInt(m_number->text()));
    fillUsers();
}

void AdminScreen::pickUser(int row)
{
    // Row 0 is the heading, and rows past the end are ignored.
    if (row < 1 || row >= m_grid->rows())
        return;
    m_number->setText(m_grid->textMatrix(row, 1));
    m_login->setText(m_grid->textMatrix(row, 2));
    // Stored passwords are hashes: an empty box keeps the user's password.
    m_password->clear();
}

void AdminScreen::showCharacters(bool shown)
{
    m_password->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    // Plain text is shown in readableFont; masking again returns the box to the screen's own font.
    m_password->setFont(shown ? readableFont(font()) : font());
}

void AdminScreen::tabChanged(int index)
{
    // Only index 2, the User Rights tab, refreshes the list each time it is shown.
    if (index != 2)
        return;
    // Unchecks every box and empties the shown user before refilling. If filling selects an item,
    // currentIndexChanged loads that user's rights through showRights.
    m_users->clear();
    m_shownUser->clear();
    showRights(-1);
    FillList(UserAdmin::kUsersSql, m_users, true, false);
}

void AdminScreen::showRights(int index)
{
    // Everything is unchecked first, so index -1 leaves an empty table and stops here.
    for (auto &section : m_rights)
        for (QCheckBox *box : section)
            box->setChecked(false);
    if (index < 0)
        return;
    // The key is taken from the item's text and kept in the hidden label, where saveRights finds
    // it.
    const int uid = ListItemKey(m_users->itemText(index));
    m_shownUser->setText(QString::number(uid));
    const UserAdmin::Rights rights = UserAdmin::loadRights(uid);
    for (int s = 0; s < UserAdmin::kSections; ++s)
        for (int f = 0; f < UserAdmin::kFlags; ++f)
            m_rights[s][f]->setChecked(rights[s][f]);
}

void AdminScreen::saveRights()
{
    // Saving needs a positive user number in the hidden label; otherwise it returns without any
    // message.
    const int uid = LeadingInt(m_shownUser->text());
    if (uid <= 0)
        return;
    UserAdmin::Rights rights{};
    for (int s = 0; s < UserAdmin::kSections; ++s)
        for (int f = 0; f < UserAdmin::kFlags; ++f)
            rights[s][f] = m_rights[s][f]->isChecked();
    // The confirmation is shown only when UserAdmin::saveRights reports success.
    if (UserAdmin::saveRights(uid, rights))
        m_ctx.messenger->information("Save", "Record saved");
}

void AdminScreen::changeAdminPassword()
{
    // The admin tab's boxes are locals of buildAdminTab, so they are found by object name; the
    // names here must match the ones given there.
    const auto text = [this](const char *name) { return findChild<QLineEdit *>(name)->text(); };
    ScreenKit::refuse(m_ctx, AdminPassword::change(m_ctx, text("Text7"), text("Text8"), text("Text9")), this);
}
