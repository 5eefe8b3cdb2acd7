/*
 * Runs the program's MDI main window, which owns the menus, the toolbar, the keyboard switch and
 * every screen that is opened. Menus and toolbar buttons are built from the MainMenu tables, and
 * each action is recorded in m_gated with the screen it needs and whether it is locked until
 * login. applyEnabled recomputes all of them whenever EnableMenu or DisableMenu flips
 * m_menusEnabled. Screens are opened by key through openScreen, which reuses the screen recorded
 * in m_open or builds one in createScreen (dashboard, about box or registry entry) and places it
 * in a sub-window or its own window. showLogin, loggedIn and returnToLogin move between the login
 * screen and the dashboard. Exit paths first ask each sub-window screen through screensMayClose.
 */
#include "shell/screens/mainwindow.h"

#include "shell/appcontext.h"
#include "shell/messenger.h"
#include "shell/screens/aboutbox.h"
#include "shell/screens/dashboard.h"
#include "shell/screens/loginscreen.h"
#include "shell/screens/screenregistry.h"
#include "stockout/lotqty.h"
#include "shell/settingsfiles.h"
#include "store/database.h"
#include "ui/screenkit.h"
#include "ui/keyfilter.h"
#include "ui/readingorder.h"
#include "ui/urdukeymap.h"
#include "ui/widgets.h"
#include "shell/shelltexts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace {
// The child-window frame that holds a screen (through its scroll area).
QMdiSubWindow *frameOf(QWidget *screen)
{
    // The walk starts at the parent and climbs any number of levels, because a screen sits inside
    // a scroll area, its viewport and then the sub-window. It returns null for null input and for
    // screens that have their own window.
    for (QWidget *w = screen ? screen->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub;
    return nullptr;
}
} // namespace

namespace {
const QString kLogin = QStringLiteral("frmLogin");

QString captionOf(const QString &itemName)
{
    // Searches every item of every menu and returns an empty string when no item has that name.
    for (const MainMenu::Menu &menu : MainMenu::menus())
        for (const MainMenu::Item &item : menu.items)
            if (item.name == itemName)
                return item.caption;
    return {};
}
} // namespace

MainWindow::MainWindow(AppContext &ctx, const ScreenRegistry &registry, QWidget *parent)
    : QMainWindow(parent), m_ctx(ctx), m_registry(registry), m_maker(MakerInfo::load(ctx.systemFolderPath))
{
    setObjectName("frmMDI");
    setWindowTitle(QStringLiteral("Kesta - کولڈ سٹوریج کا حساب کتاب"));
    makeUrduScreen(this, 11);
    setWindowIcon(QIcon(QStringLiteral(":/ui/icons/logo.svg")));

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName("MDIArea");
    m_mdi->setBackground(QColor("#5b7f95"));
    setCentralWidget(m_mdi);
    // Coming back to the dashboard after a save shows the figures as they are now.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow *sub) {
        // screenOf unwraps the scroll area; a null sub, when no window is active, gives null, so
        // nothing is refreshed.
        if (auto *dashboard = qobject_cast<Dashboard *>(screenOf(sub)))
            dashboard->refreshFigures();
    });

    buildMenus();
    buildToolbar();

    m_indicator = new QLabel(this);
    m_indicator->setObjectName("KeyboardIndicator");
    m_indicator->setMinimumWidth(twipsToPx(1200));
    m_indicator->setAlignment(Qt::AlignCenter);
    statusBar()->addPermanentWidget(m_indicator);
    // The indicator reads "English" or "Urdu" in Latin letters: a Latin face
    // keeps the bar a line high instead of a Nastaliq line.
    statusBar()->setFont(QApplication::font());
    m_indicator->setFont(QApplication::font());
    // The filter is given the address of the member m_keyboard; the destructor removes it from
    // qApp before that member goes away.
    m_urduKeys = new UrduKeyboard(&m_keyboard, UrduKeyboard::platformHasKeycodes(), this);
    // Installing the filter on qApp lets it see key events in every widget, including screens that
    // have their own window.
    qApp->installEventFilter(m_urduKeys);
    m_wheelGuard = new WheelGuard(this);
    qApp->installEventFilter(m_wheelGuard);
    // This must follow the creation of m_indicator, because SetKeyboardLayout writes to it.
    SetKeyboardLayout(KeyboardLayout::kEnglish);

    m_ctx.screens = this;
    // Until login, only actions that are not lockable stay enabled.
    DisableMenu();
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(m_urduKeys);
    qApp->removeEventFilter(m_wheelGuard);
    // The pointer is cleared only if it still refers to this window.
    if (m_ctx.screens == this)
        m_ctx.screens = nullptr;
}

void MainWindow::buildMenus()
{
    for (const MainMenu::Menu &def : MainMenu::menus()) {
        QMenu *menu = menuBar()->addMenu(def.caption);
        menu->setObjectName(def.name);
        menu->menuAction()->setObjectName(def.name);
        menu->setFont(urduFont(11));
        // A menu's own action has no screen, so only its lockable flag governs it.
        m_gated.append({menu->menuAction(), {}, false, def.lockable});
        for (const MainMenu::Item &item : def.items) {
            if (item.name.isEmpty()) {
                menu->addSeparator();
                continue;
            }
            QAction *action = menu->addAction(item.caption);
            action->setObjectName(item.name);
            if (!item.shortcut.isEmpty()) {
                action->setShortcut(QKeySequence(item.shortcut));
                action->setShortcutContext(Qt::ApplicationShortcut);
            }
            // Screen items are gated on their target screen and Admin items on the admin screen;
            // other commands get an empty key and count as always present.
            QString screen = item.command == MainMenu::Command::Screen ? item.screen : QString();
            if (item.command == MainMenu::Command::Admin)
                screen = MainMenu::kAdmin;
            m_gated.append({action, screen, item.alwaysDisabled, def.lockable});
            const MainMenu::Command command = item.command;
            const QString target = item.screen;
            // The command, target and page are copied into the lambda, so the loop's references
            // are not kept.
            const int page = item.page;
            connect(action, &QAction::triggered, this, [this, command, target, page] { run(command, target, page); });
        }
        // Qt elides a Nastaliq caption that is a pixel short of its own measure;
        // a little slack keeps every item whole.
        menu->setMinimumWidth(menu->sizeHint().width() + 12);
    }
}

void MainWindow::buildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("TB1"));
    m_toolbar->setObjectName("TB1");
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(32, 32));
    m_toolbar->setFont(urduFont(10));
    for (const MainMenu::ToolButton &def : MainMenu::toolbar()) {
        if (def.key.isEmpty()) {
            m_toolbar->addSeparator();
            continue;
        }
        QAction *action = m_toolbar->addAction(QIcon(def.icon), def.caption);
        action->setObjectName(def.key);
        const bool exit = def.command == MainMenu::Command::Exit;
        // Exit has no screen and is not lockable, so it stays enabled while nobody is logged in;
        // every other button is locked.
        m_gated.append({action, exit ? QString() : def.screen, false, !exit});
        const MainMenu::Command command = def.command;
        const QString screen = def.screen;
        // The toolbar opens screens on the page they show; the menus choose pages.
        connect(action, &QAction::triggered, this, [this, command, screen] { run(command, screen, -1); });
    }
}

bool MainWindow::hasScreen(const QString &key) const
{
    // The dashboard and the about box are built in this class; every other key needs a registry
    // entry.
    return key == MainMenu::kDashboard || key == MainMenu::kAbout || m_registry.has(key);
}

void MainWindow::applyEnabled()
{
    for (const Gated &g : std::as_const(m_gated)) {
        const bool present = g.screen.isEmpty() || hasScreen(g.screen);
        // An action is enabled only if it is not always disabled, its screen exists, and it is not
        // lockable or menus are enabled. For example, a lockable item whose screen exists is
        // disabled while m_menusEnabled is false.
        g.action->setEnabled(!g.alwaysDisabled && present && (!g.lockable || m_menusEnabled));
    }
}

void MainWindow::EnableMenu()
{
    m_menusEnabled = true;
    applyEnabled();
}

void MainWindow::DisableMenu()
{
    m_menusEnabled = false;
    applyEnabled();
}

void MainWindow::run(MainMenu::Command command, const QString &screen, int page)
{
    using C = MainMenu::Command;
    switch (command) {
    case C::None:
        break;
    case C::Screen:
        openScreen(screen, page);
        break;
    case C::Exit:
        // Exit is emitted only when every sub-window screen agrees to close.
        if (screensMayClose())
            emit exitRequested();
        break;
    case C::Admin:
        administration();
        break;
    case C::QtyUpdate:
        rebuildLotQuantities();
        break;
    case C::DataUpdate:
        Database::RunSchemaUpgrade();
        break;
    case C::Website:
        // The maker's address is opened only when MakerInfo::isWebAddress accepts it.
        if (MakerInfo::isWebAddress(m_maker.webAddress))
            QDesktopServices::openUrl(QUrl(m_maker.webAddress));
        break;
    case C::Urdu:
        SetKeyboardLayout(KeyboardLayout::kUrdu);
        break;
    case C::English:
        SetKeyboardLayout(KeyboardLayout::kEnglish);
        break;
    }
}

void MainWindow::rebuildLotQuantities()
{
    bool rebuilt = false;
    // rebuilt turns true only after the rebuild returns inside the run, so the confirmation
    // appears only on success.
    ScreenKit::run(m_ctx, [&] {
        RebuildLotQuantities();
        rebuilt = true;
    });
    if (!rebuilt)
        return;
    m_ctx.messenger->information(QString(ShellTexts::kQuantityTitle), QString(ShellTexts::kQuantitiesRebuilt));
}

void MainWindow::administration()
{
    // Sub-windows and every other visible top-level window (own-window screens) are closed before
    // the admin screen opens; popups and this window are skipped.
    m_mdi->closeAllSubWindows();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->isWindow() && w->windowType() != Qt::Popup)
            w->close();
    DisableMenu();
    openScreen(MainMenu::kAdmin);
}

bool MainWindow::SetKeyboardLayout(const QString &id)
{
    const bool ok = m_keyboard.SetKeyboardLayout(id);
    // The indicator uses the matching menu item's caption, so it reads the same as the menu; the
    // tooltip shows the active layout id.
    m_indicator->setText(captionOf(m_keyboard.isUrdu() ? QStringLiteral("mnuUrdu") : QStringLiteral("mnuEnglish")));
    m_indicator->setToolTip(m_keyboard.active());
    return ok;
}

void MainWindow::showLogin(const QString &lastUserName)
{
    auto *login = new LoginScreen(m_ctx, lastUserName, this);
    // The admin picture is enabled only when that screen can actually be opened.
    login->setAdminAvailable(hasScreen(MainMenu::kAdmin));
    connect(login, &LoginScreen::loggedIn, this, &MainWindow::loggedIn);
    connect(login, &LoginScreen::closeRequested, this, &MainWindow::exitRequested);
    connect(login, &LoginScreen::adminRequested, this, [this] { openScreen(MainMenu::kAdmin); });
    // The login screen is stored under frmLogin so that loggedIn can find and close it.
    m_open.insert(kLogin, login);
    // Login is maximised and frameless, so it skips the scroll area and its sub-window is its
    // direct parent.
    addChild(login, true, true);
    bringToFront(login);
    login->setFocus();
}

void MainWindow::returnToLogin()
{
    m_mdi->closeAllSubWindows();
    DisableMenu();
    // The session is cleared and the settings and business info are read again before a fresh
    // login screen appears, prefilled with the last user's name.
    m_ctx.session = Session{};
    SettingsFiles::StartValues start;
    QString error;
    SettingsFiles::prepare(m_ctx.systemFolderPath, &start, &error);
    m_ctx.loadBusinessInfo();
    showLogin(start.lastUserName);
}

void MainWindow::loggedIn()
{
    EnableMenu();
    // take removes the entry, so a later showLogin records a new login screen; a login already
    // deleted yields null here.
    if (QWidget *login = m_open.take(kLogin)) {
        if (auto *sub = frameOf(login))
            sub->close();
        else
            login->close();
    }
    openScreen(MainMenu::kDashboard);
}

QWidget *MainWindow::openedScreen(const QString &key) const
{
    return m_open.value(key).data();
}

QObject *MainWindow::openScreen(const QString &key, int page)
{
    // A key with nothing open yields null, and the screen is then built anew.
    QWidget *screen = openedScreen(key);
    const bool created = !screen;
    if (!screen) {
        screen = createScreen(key);
        if (!screen)
            return nullptr;
        m_open.insert(key, screen);
    }
    // A negative page, as the toolbar sends, leaves the current page; existing screens also switch
    // pages.
    if (page >= 0)
        selectPage(key, screen, page);
    bringToFront(screen);
    // Only a newly built screen gets first-field focus, so reopening a screen keeps the clerk's
    // place.
    if (created)
        focusFirstField(screen);
    return screen;
}

void MainWindow::focusFirstField(QWidget *screen)
{
    // A new screen starts in its first field unless it chose one itself, so
    // the clerk can type at once. The screens number their fields from Text1.
    QWidget *focus = QApplication::focusWidget();
    if (focus && screen->isAncestorOf(focus))
        return;
    auto usable = [screen](QWidget *w) {
        const auto *edit = qobject_cast<QLineEdit *>(w);
        // A field counts only if it belongs to this screen, takes Tab focus, is enabled, is
        // visible within the screen, and is not a read-only line edit.
        return w && screen->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
               && w->isVisibleTo(screen) && !(edit && edit->isReadOnly());
    };
    if (auto *first = screen->findChild<QWidget *>(QStringLiteral("Text1")); usable(first)) {
        first->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The fallback follows the focus chain from the screen until it wraps back to the screen or
    // ends.
    for (QWidget *w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        if (usable(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

QWidget *MainWindow::createScreen(const QString &key)
{
    if (key == MainMenu::kDashboard) {
        // The dashboard gets a predicate for which screens exist, and its open requests come back
        // through openScreen.
        auto *dashboard = new Dashboard(m_ctx, [this](const QString &s) { return hasScreen(s); }, this);
        connect(dashboard, &Dashboard::openRequested, this, [this](const QString &s, int page) { openScreen(s, page); });
        connect(dashboard, &Dashboard::exitRequested, this, &MainWindow::exitRequested);
        giveInkRoom(dashboard);
        addChild(dashboard, true);
        return dashboard;
    }
    if (key == MainMenu::kAbout) {
        // The about box is a separate window deleted on close, not an MDI child.
        auto *about = new AboutBox(m_maker, this);
        about->setAttribute(Qt::WA_DeleteOnClose);
        return about;
    }
    const ScreenRegistry::Entry *entry = m_registry.find(key);
    // An unknown key, or an entry without a factory, returns null, so openScreen records nothing.
    if (!entry || !entry->create)
        return nullptr;
    QWidget *screen = entry->create(m_ctx, this);
    if (!screen)
        return nullptr;
    followContentDirection(screen);
    giveInkRoom(screen);
    // Own-window screens become top-level windows deleted on close; the rest go into a sub-window,
    // maximised only if the screen already asked to be.
    if (entry->ownWindow) {
        if (!screen->isWindow())
            screen->setWindowFlag(Qt::Window, true);
        screen->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        addChild(screen, screen->windowState().testFlag(Qt::WindowMaximized));
    }
    return screen;
}

QWidget *MainWindow::screenOf(QMdiSubWindow *frame)
{
    QWidget *w = frame ? frame->widget() : nullptr;
    // Screens shown with a frame are wrapped in a scroll area, so the screen is the scroll area's
    // widget.
    if (auto *scroll = qobject_cast<QScrollArea *>(w))
        return scroll->widget();
    return w;
}

void MainWindow::addChild(QWidget *screen, bool maximised, bool frameless)
{
    QWidget *content = screen;
    if (!frameless) {
        // A screen taller or wider than a small display scrolls instead of
        // losing its lower buttons.
        auto *scroll = new QScrollArea;
        scroll->setObjectName(screen->objectName() + "Scroll");
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setAlignment(Qt::AlignCenter);
        scroll->setWidget(screen);
        scroll->setWindowTitle(screen->windowTitle());
        scroll->setLayoutDirection(screen->layoutDirection());
        content = scroll;
    }
    QMdiSubWindow *sub = m_mdi->addSubWindow(content, frameless ? Qt::FramelessWindowHint : Qt::WindowFlags());
    // Closing the sub-window deletes it together with the scroll area and the screen inside it.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(windowIcon());
    // A screen that closes itself (its own Close button) takes its frame along.
    screen->installEventFilter(this);
    if (maximised)
        sub->showMaximized();
    else
        sub->show();
}

void MainWindow::bringToFront(QWidget *screen)
{
    if (auto *sub = frameOf(screen)) {
        // A minimised sub-window is restored before it is activated and raised.
        if (sub->isMinimized())
            sub->showNormal();
        screen->show();
        sub->show();
        m_mdi->setActiveSubWindow(sub);
        sub->raise();
        return;
    }
    // Screens that have no sub-window are treated as top-level windows.
    if (screen->isMinimized())
        screen->showNormal();
    screen->show();
    screen->raise();
    screen->activateWindow();
}

void MainWindow::selectPage(const QString &key, QWidget *screen, int page)
{
    const ScreenRegistry::Entry *entry = m_registry.find(key);
    // A registry page hook takes precedence; otherwise the first QTabWidget found anywhere under
    // the screen gets the index.
    if (entry && entry->selectPage) {
        entry->selectPage(screen, page);
        return;
    }
    if (auto *tabs = screen->findChild<QTabWidget *>())
        tabs->setCurrentIndex(page);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close) {
        auto *screen = qobject_cast<QWidget *>(watched);
        auto *sub = frameOf(screen);
        if (sub) {
            QPointer<QWidget> guard(screen);
            // The check is deferred, because the screen may refuse its close (for example with
            // unsaved lines). The frame closes only if the screen was deleted or hidden. Using sub
            // as the context object drops the call if the frame is destroyed first.
            QTimer::singleShot(0, sub, [sub, guard] {
                if (!guard || !guard->isVisible())
                    sub->close();
            });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::screensMayClose()
{
    // A screen holding typed, unsaved lines asks its own Close question.
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        QWidget *screen = screenOf(sub);
        // Only screens declaring an invokable mayClose() are asked, and only those in sub-windows;
        // own-window screens are not checked.
        if (!screen || screen->metaObject()->indexOfMethod("mayClose()") < 0)
            continue;
        bool may = true;
        // may starts as true, so a screen that returns nothing does not block closing.
        QMetaObject::invokeMethod(screen, "mayClose", Qt::DirectConnection, Q_RETURN_ARG(bool, may));
        if (!may)
            return false;
    }
    return true;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing the main window goes through the same question; ignoring the event keeps it open.
    if (!screensMayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // An accepted close also emits exitRequested, just as the Exit command does.
    emit exitRequested();
}
