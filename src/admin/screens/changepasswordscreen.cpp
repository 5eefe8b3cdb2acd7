/*
 * Shows a small window of its own in which the logged-in user, named from the session, types the
 * old password and the new one twice. Enter moves from old to new to confirm and then to Save, and
 * Save passes the three texts to UserPassword::change. Any refusal it returns is shown through
 * ScreenKit::refuse. The window places itself once, on its first show.
 */
#include "admin/screens/changepasswordscreen.h"

#include "admin/screens/adminform.h"
#include "admin/userpassword.h"
#include "shell/appcontext.h"
#include "ui/screenkit.h"
#include "ui/keyfilter.h"
#include "ui/widgets.h"
#include "admin/admintexts.h"
#include "ui/uitexts.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QChar kMask(0x25C6); // a filled diamond
} // namespace

// CustomizeWindowHint with only these hints gives a title bar with just a close button.
ChangePasswordScreen::ChangePasswordScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_ctx(ctx)
{
    setObjectName("frmChangePW");
    setWindowTitle(AdminTexts::kChangePasswordTitle);
    makeUrduScreen(this, 12);

    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(AdminTexts::kChangePasswordHeading, this);
    title->setObjectName("Label1");
    title->setAlignment(Qt::AlignCenter);
    title->setFont(urduFont(15));
    ScreenKit::paint(title);
    title->setMinimumHeight(ScreenKit::rowHeight(title));
    column->addWidget(title);

    // The captions are English: they read left to right beside their boxes.
    auto *fields = new QWidget(this);
    fields->setLayoutDirection(Qt::LeftToRight);
    auto *grid = new QGridLayout(fields);
    const auto caption = [fields](const char *name, const char *text) {
        auto *label = new QLabel(text, fields);
        label->setObjectName(name);
        // A default font keeps the English captions out of the Urdu font set on the screen.
        label->setFont(QFont());
        return label;
    };
    // The login comes from the session and is shown as a label, so it cannot be edited.
    auto *user = new QLabel(m_ctx.session.login, fields);
    user->setObjectName("Label6");
    user->setMinimumHeight(ScreenKit::rowHeight(user));
    m_old = AdminForm::passwordBox("Text3", kMask, fields);
    m_new = AdminForm::passwordBox("Text1", kMask, fields);
    m_confirm = AdminForm::passwordBox("Text2", kMask, fields);
    grid->addWidget(caption("Label5", "User Name:"), 0, 0);
    grid->addWidget(user, 0, 1);
    grid->addWidget(caption("Label2", "Enter Previous Password"), 1, 0);
    grid->addWidget(m_old, 1, 1);
    grid->addWidget(caption("Label3", "Enter New Password"), 2, 0);
    grid->addWidget(m_new, 2, 1);
    grid->addWidget(caption("Label4", "Confirm New Password"), 3, 0);
    grid->addWidget(m_confirm, 3, 1);
    grid->setColumnMinimumWidth(1, twipsToPx(3000));
    column->addWidget(fields);

    auto *buttons = new QHBoxLayout;
    auto *save = ScreenKit::button("Command1", UiTexts::kSave, this);
    auto *close = ScreenKit::button("Command2", UiTexts::kClose, this);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    buttons->addStretch();
    column->addLayout(buttons);

    EnterKey::install(m_old, [this] { m_new->setFocus(Qt::TabFocusReason); });
    EnterKey::install(m_new, [this] { m_confirm->setFocus(Qt::TabFocusReason); });
    // Enter in the last box only moves the focus to Save; the user still has to press it.
    EnterKey::install(m_confirm, [save] { save->setFocus(Qt::TabFocusReason); });
    ScreenKit::on(m_ctx, save, &QPushButton::clicked, this, [this] { change(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Focusing the window lands in the old password box.
    setFocusProxy(m_old);
}

void ChangePasswordScreen::showEvent(QShowEvent *event)
{
    // A third of the free width to the left, the first time it is shown.
    if (!m_placed) {
        // The flag is set first, so later shows keep wherever the user has moved the window.
        m_placed = true;
        // The window is sized to its contents first, so width() and height() are right for the sum
        // below.
        adjustSize();
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect free = screen->availableGeometry();
            // For example, a free area 1920 wide at left 0 and a window 600 wide give x = (1920 −
            // 600) / 3 = 440. Without a primary screen the window stays where Qt puts it.
            move(free.left() + (free.width() - width()) / 3, free.top() + (free.height() - height()) / 3);
        }
    }
    QWidget::showEvent(event);
}

void ChangePasswordScreen::change()
{
    ScreenKit::refuse(m_ctx, UserPassword::change(m_ctx, m_old->text(), m_new->text(), m_confirm->text()), this);
}
