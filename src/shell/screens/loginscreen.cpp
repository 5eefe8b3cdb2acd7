/*
 * Builds the login screen that sits inside the main window and reports the result through the
 * loggedIn, closeRequested and adminRequested signals. A top banner, a coloured band and a logo
 * are placed by hand in layOut, which resizeEvent and showEvent both call. A centred frame holds
 * the name, password and confirm boxes in a grid. The constructor asks the store whether any user
 * exists; if none does, the screen becomes the form that creates the first user and shows the
 * confirm box and a notice. logIn then either creates that user and logs in with the same name and
 * password, or attempts a normal login, showing any refusal through the messenger.
 */
#include "shell/screens/loginscreen.h"

#include "shell/appcontext.h"
#include "shell/login.h"
#include "shell/messenger.h"
#include "shell/screens/clicklabel.h"
#include "ui/screenkit.h"
#include "ui/keyfilter.h"
#include "ui/widgets.h"
#include "shell/shelltexts.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QLineEdit *passwordBox(const QString &name, QWidget *parent)
{
    // Password boxes are centred and masked, and get their object name here so a refusal can later
    // find them by name.
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    box->setAlignment(Qt::AlignCenter);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 61;")); // "="
    return box;
}

QLabel *caption(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

LoginScreen::LoginScreen(AppContext &ctx, const QString &lastUserName, QWidget *parent)
    : QWidget(parent), m_ctx(ctx)
{
    setObjectName("frmLogin");
    setWindowTitle(QStringLiteral("Login"));
    setAttribute(Qt::WA_StyledBackground);
    ScreenKit::paint(this);

    m_banner = new QLabel(this);
    m_banner->setObjectName("Image3");
    ScreenKit::paint(m_banner);
    auto *bannerLayout = new QVBoxLayout(m_banner);
    auto *title = new QLabel(QStringLiteral("Kesta"), m_banner);
    QFont titleFont = font();
    titleFont.setPointSize(28);
    titleFont.setBold(true);
    title->setFont(titleFont);
    ScreenKit::paint(title, "onBanner");
    auto *subtitle = new QLabel(QString(ShellTexts::kProductSubtitle), m_banner);
    subtitle->setObjectName("Label11");
    subtitle->setFont(urduFont(16));
    // Nastaliq ink rises well above the line; leave room so the kaf is not cut.
    subtitle->setMinimumHeight(QFontMetrics(subtitle->font()).tightBoundingRect(subtitle->text()).height() + 16);
    subtitle->setLayoutDirection(Qt::RightToLeft);
    ScreenKit::paint(subtitle, "onBanner");
    bannerLayout->addWidget(title, 0, Qt::AlignHCenter);
    bannerLayout->addWidget(subtitle, 0, Qt::AlignHCenter);

    m_band = new QFrame(this);
    m_band->setObjectName("Shape1");
    ScreenKit::paint(m_band);

    m_logo = new QLabel(this);
    m_logo->setObjectName("Image2");
    // The logo is rendered from the SVG at a square of twipsToPx(1440) pixels, so it stays sharp
    // at any scale.
    m_logo->setPixmap(QIcon(QStringLiteral(":/ui/icons/logo.svg")).pixmap(twipsToPx(1440), twipsToPx(1440)));
    ScreenKit::paint(m_logo);

    // English captions: the frame reads left to right inside the Urdu window.
    m_frame = new QFrame(this);
    m_frame->setObjectName("Frame1");
    m_frame->setLayoutDirection(Qt::LeftToRight);
    m_frame->setFrameShape(QFrame::StyledPanel);
    ScreenKit::paint(m_frame);
    auto *grid = new QGridLayout(m_frame);
    grid->setContentsMargins(24, 12, 24, 12);
    grid->setVerticalSpacing(10);

    auto *heading = caption("Label6", QStringLiteral("Login"), m_frame);
    QFont headingFont = font();
    headingFont.setPointSize(16);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    m_close = new ClickLabel(QStringLiteral("X"), m_frame);
    m_close->setObjectName("Label7");
    m_close->setToolTip(QStringLiteral("Close"));
    m_close->setAlignment(Qt::AlignCenter);
    m_close->setFixedSize(26, 26);
    ScreenKit::paint(m_close);
    m_close->setCursor(Qt::PointingHandCursor);

    m_name = new QLineEdit(m_frame);
    m_name->setObjectName("Text2");
    m_name->setFont(urduFont(14));
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setMinimumHeight(QFontMetrics(m_name->font()).height() + 6);
    m_name->setMinimumWidth(twipsToPx(3600));
    m_password = passwordBox("Text3", m_frame);
    m_confirm = passwordBox("Text4", m_frame);
    m_confirmLabel = caption("Label4", QStringLiteral("Confirm Password:"), m_frame);
    m_notice = caption("Label5", QStringLiteral("No user exists yet. Choose the name and password of the first user;"
                                                " it gets every right."), m_frame);
    m_notice->setWordWrap(true);
    ScreenKit::paint(m_notice);

    m_login = new QPushButton(QStringLiteral("&Login"), m_frame);
    m_login->setObjectName("Command1");
    m_login->setDefault(true);
    m_admin = new ClickLabel(m_frame);
    m_admin->setObjectName("Image4");
    m_admin->setPixmap(QIcon(QStringLiteral(":/ui/icons/admin.svg")).pixmap(28, 28));
    m_admin->setToolTip(QStringLiteral("Admin"));
    m_admin->setCursor(Qt::PointingHandCursor);
    auto *version = caption("Label10", versionText(), m_frame);
    // AlignAbsolute keeps the version text at the physical right edge whatever the layout
    // direction is.
    version->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);

    grid->addWidget(heading, 0, 0, 1, 2);
    grid->addWidget(m_close, 0, 2, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(caption("Label2", QStringLiteral("User Name:"), m_frame), 1, 0);
    grid->addWidget(m_name, 1, 1, 1, 2);
    grid->addWidget(caption("Label3", QStringLiteral("Password:"), m_frame), 2, 0);
    grid->addWidget(m_password, 2, 1, 1, 2);
    grid->addWidget(m_confirmLabel, 3, 0);
    grid->addWidget(m_confirm, 3, 1, 1, 2);
    grid->addWidget(m_notice, 4, 0, 1, 3);
    grid->addWidget(m_admin, 5, 0, Qt::AlignLeft);
    grid->addWidget(m_login, 5, 1, 1, 2);
    grid->addWidget(version, 6, 0, 1, 3);

    // m_firstUser stays false unless the check completes inside the run, so a failed check leaves
    // the ordinary login form showing.
    ScreenKit::run(m_ctx, [this] { m_firstUser = !Login::hasUsers(); });
    m_confirmLabel->setVisible(m_firstUser);
    m_confirm->setVisible(m_firstUser);
    m_notice->setVisible(m_firstUser);
    if (m_firstUser) {
        heading->setText(QStringLiteral("First user"));
        m_login->setText(QStringLiteral("&Create"));
        // In first-user mode the name box starts with Login::kDefaultFirstUser instead of the last
        // user's name.
        m_name->setText(Login::kDefaultFirstUser);
    } else {
        m_name->setText(lastUserName);
    }

    // Enter in the name box moves on to the next field instead of pressing the default button.
    EnterKey::install(m_name, [this] { focusNextFrom(m_name); });
    // In first-user mode Enter in the password box moves to the confirm box; otherwise it logs in
    // at once.
    EnterKey::install(m_password, [this] {
        if (m_firstUser)
            focusBox(m_confirm);
        else
            logIn();
    });
    EnterKey::install(m_confirm, [this] { logIn(); });
    connect(m_login, &QPushButton::clicked, this, &LoginScreen::logIn);
    connect(m_close, &ClickLabel::clicked, this, &LoginScreen::closeRequested);
    connect(m_admin, &ClickLabel::clicked, this, &LoginScreen::adminRequested);

    // Focus given to the screen itself, as showLogin does, lands in the password box, because the
    // name is usually already filled in.
    setFocusProxy(m_password);
    m_password->setFocus();
}

QString LoginScreen::versionText()
{
    return QStringLiteral("Version : %1.%2").arg(KESTA_VERSION_MAJOR).arg(KESTA_VERSION_MINOR);
}

void LoginScreen::setAdminAvailable(bool available)
{
    m_admin->setEnabled(available);
}

void LoginScreen::focusBox(QLineEdit *box)
{
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

void LoginScreen::logIn()
{
    if (m_firstUser) {
        createFirstUser();
        return;
    }
    // Login::attempt has three outcomes here: an error text (shown, nothing else happens), a wrong
    // name or password (shown, with the password selected for retyping), or success.
    const Login::Result result = Login::attempt(m_ctx, m_name->text(), m_password->text());
    if (!result.error.isEmpty()) {
        m_ctx.messenger->critical(QStringLiteral("Error"), result.error);
        return;
    }
    if (!result.loggedIn) {
        m_ctx.messenger->critical(Login::kTitle, Login::kWrongText);
        focusBox(m_password);
        return;
    }
    // A settings error does not stop the login; it is shown as a warning and loggedIn is still
    // emitted.
    if (!result.settingsError.isEmpty())
        m_ctx.messenger->warning(Login::kTitle, result.settingsError);
    emit loggedIn();
}

void LoginScreen::createFirstUser()
{
    const Refusal refusal = Login::checkFirstUser(m_name->text(), m_password->text(), m_confirm->text());
    if (!refusal.passed()) {
        m_ctx.messenger->show(refusal.icon, refusal.title, refusal.text);
        // The refusal names the box to fix by object name, which is one of Text2, Text3 or Text4
        // set in the constructor.
        focusBox(findChild<QLineEdit *>(refusal.focus));
        return;
    }
    bool created = false;
    // created is set only after Login::createFirstUser returns inside the run, so a failed
    // creation leaves the form as it is.
    ScreenKit::run(m_ctx, [&] {
        Login::createFirstUser(m_name->text(), m_password->text());
        created = true;
    });
    if (!created)
        return;
    // Clearing the flag first makes the following logIn take the normal path and log in with the
    // name and password just stored.
    m_firstUser = false;
    logIn();
}

void LoginScreen::layOut()
{
    const int w = width();
    // The banner is at least twipsToPx(1700) high but grows if its title and Nastaliq subtitle
    // need more.
    const int bannerHeight = qMax(twipsToPx(1700), m_banner->layout()->sizeHint().height());
    m_banner->setGeometry(0, 0, w, bannerHeight);
    // The band starts twipsToPx(600) below the banner and is inset twipsToPx(50) on each side. It
    // is at least twipsToPx(5000) high, or the frame's height plus twipsToPx(1200) if that is
    // larger.
    m_band->setGeometry(twipsToPx(50), bannerHeight + twipsToPx(600), qMax(0, w - twipsToPx(100)),
                        qMax(m_frame->sizeHint().height() + twipsToPx(1200), twipsToPx(5000)));
    m_logo->adjustSize();
    // The logo sits twipsToPx(3300) in from the right edge, clamped at 0 on narrow windows, and is
    // centred vertically in the banner.
    m_logo->move(qMax(0, w - twipsToPx(3300)), (bannerHeight - m_logo->height()) / 2);
    // raise keeps the logo above the banner and the frame above the band, whatever order the
    // widgets were stacked in.
    m_logo->raise();
    m_frame->adjustSize();
    // The frame is centred in both directions inside the band; for example, with w = 800 and a
    // frame width of 400, x = 200.
    m_frame->move((w - m_frame->width()) / 2, m_band->y() + (m_band->height() - m_frame->height()) / 2);
    m_frame->raise();
}

void LoginScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void LoginScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Focus is set again on show, because a setFocus made while the widget is still hidden does
    // not take effect.
    layOut();
    m_password->setFocus();
}
