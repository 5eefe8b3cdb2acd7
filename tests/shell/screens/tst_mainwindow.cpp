/*
 * Drives MainWindow end to end through login, menus, the toolbar, the dashboard and the MDI
 * screens it opens. init gives each test a fresh database with an Admin user holding every right
 * on sections 1 to 7. It also writes a settings folder that remembers Admin and a registry of four
 * simple screens whose builds are counted in m_built. build() then shows the window at its login
 * screen, and logIn() types into it as a user would. Tests read results back through object names
 * of actions and widgets, through m_ctx.session, and through the messages ScriptedMessenger
 * records.
 */
#include "scriptedmessenger.h"
#include "shell/appcontext.h"
#include "shell/shelltexts.h"
#include "shell/passwords.h"
#include "shell/screens/loginscreen.h"
#include "shell/screens/mainwindow.h"
#include "shell/screens/screenregistry.h"
#include "shell/settingsfiles.h"
#include "testdb.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace {

// Top-level menus that are off before login and again once administration opens. Their order is
// also the menu bar's order, which menuAndToolbarShape checks, followed by mnuVimta.
const QStringList kLockedMenus = {"mnuMain", "mnuAdd", "mnuStock", "mnuHisab", "mnuReport", "mnuLang", "mnuData"};

// A stand-in for a working screen: one box per tab, so a test can see that an
// open screen keeps what was typed.
QWidget *fakeScreen(const QString &name, int tabs, QWidget *parent)
{
    // With tabs > 0, the widget holds a QTabWidget whose page i is a QLineEdit named box<i>, so a
    // test can see the current page and what was typed. With 0 tabs it is an empty widget.
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    if (tabs > 0) {
        auto *tabWidget = new QTabWidget(w);
        for (int i = 0; i < tabs; ++i) {
            auto *box = new QLineEdit(tabWidget);
            box->setObjectName(QStringLiteral("box%1").arg(i));
            tabWidget->addTab(box, QString::number(i));
        }
    }
    return w;
}

void addUser(int uid, const QString &login, const QString &pw, bool withRights)
{
    // Stores the password only as Passwords::hash. withRights adds one UsrRight row per section 1
    // to 7 with all four rights set; without it the user has no rights rows at all.
    sql("INSERT INTO USR (UID, Login, PW) VALUES (?, ?, ?)", {uid, login, Passwords::hash(pw)});
    if (withRights)
        for (int s = 1; s <= 7; ++s)
            sql("INSERT INTO UsrRight (UID, Sect, SV, Dlt, Rpt, Edt) VALUES (?, ?, 1, 1, 1, 1)", {uid, s});
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lockedUntilLogin();
    void menuAndToolbarShape();
    void wrongPasswordKeepsTheFocus();
    void trimmedNameLogsInAndIsRemembered();
    void userWithoutRightsStillGetsTheMenus();
    void firstUserIsCreatedOnAnEmptyDatabase();
    void screenOpensOnce();
    void selfClosedScreenOpensAfresh();
    void newScreenStartsInItsFirstField_data();
    void newScreenStartsInItsFirstField();
    void tabChoicesSelectThePage();
    void dashboardButtons();
    void dashboardTitle_data();
    void dashboardTitle();
    void exitPaths_data();
    void exitPaths();
    void administrationLocksAgain();
    void menuRoutines();
    void keyboardShortcuts();
    void urduCaptionsFit();

private:
    void build();
    LoginScreen *login() const;
    void logIn(const QString &name, const QString &password);
    QAction *action(const QString &name) const;
    int subWindowCount(const QString &screen) const;

    // One folder for every test function, since the test object outlives each of them; init
    // prepares it again each time.
    QTemporaryDir m_dir;
    ScriptedMessenger m_messenger;
    AppContext m_ctx;
    ScreenRegistry m_registry;
    // How many times each screen's factory ran, by screen name. A screen that is brought forward
    // again does not raise its count.
    QHash<QString, int> m_built;
    std::unique_ptr<MainWindow> m_window;
};

void TestMainWindow::init()
{
    openTestDatabase();
    m_messenger.clear();
    m_ctx = AppContext{};
    m_ctx.messenger = &m_messenger;
    // The trailing slash lets paths such as KVD/UserN.sys be appended directly.
    m_ctx.systemFolderPath = m_dir.path() + "/";
    SettingsFiles::StartValues start;
    QString error;
    QVERIFY(SettingsFiles::prepare(m_ctx.systemFolderPath, &start, &error));
    // Makes the login screen open with Admin already in the name box.
    SettingsFiles::writeLastUser(m_ctx.systemFolderPath, "Admin");

    m_built.clear();
    m_registry = ScreenRegistry{};
    m_registry.add("frmStockIn", [this](AppContext &, QWidget *p) {
        ++m_built["frmStockIn"];
        return fakeScreen("frmStockIn", 0, p);
    });
    m_registry.add("frmReports", [this](AppContext &, QWidget *p) {
        ++m_built["frmReports"];
        return fakeScreen("frmReports", 6, p);
    });
    // The empty callback and true make frmBasic open in a window of its own, as
    // tabChoicesSelectThePage checks. With no callback, the window selects the tab page itself.
    m_registry.add(
        "frmBasic",
        [this](AppContext &, QWidget *p) {
            ++m_built["frmBasic"];
            return fakeScreen("frmBasic", 5, p);
        },
        {}, true);
    m_registry.add("frmAdmin", [this](AppContext &, QWidget *p) {
        ++m_built["frmAdmin"];
        return fakeScreen("frmAdmin", 0, p);
    });
    addUser(1, "Admin", "pw", true);
}

void TestMainWindow::cleanup()
{
    m_window.reset();
}

void TestMainWindow::build()
{
    // Sizes the window, shows it with the login screen for Admin, and waits until it is active,
    // since focus checks and key clicks need an active window. A failed wait records a failure but
    // returns only from build.
    m_window = std::make_unique<MainWindow>(m_ctx, m_registry);
    m_window->resize(1100, 760);
    m_window->show();
    m_window->showLogin("Admin");
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

LoginScreen *TestMainWindow::login() const
{
    // Null once the login screen has closed after a successful login.
    return qobject_cast<LoginScreen *>(m_window->openedScreen("frmLogin"));
}

// Sets the name directly, then types the password into Text3 and presses Return, so the login goes
// through the same key path a user takes.
void TestMainWindow::logIn(const QString &name, const QString &password)
{
    LoginScreen *screen = login();
    QVERIFY(screen);
    screen->findChild<QLineEdit *>("Text2")->setText(name);
    auto *pw = screen->findChild<QLineEdit *>("Text3");
    pw->setFocus();
    QTest::keyClicks(pw, password);
    QTest::keyClick(pw, Qt::Key_Return);
}

QAction *TestMainWindow::action(const QString &name) const
{
    // Logs a warning naming the action when none matches, and returns null.
    auto *a = m_window->findChild<QAction *>(name);
    if (!a)
        qWarning("no action %s", qPrintable(name));
    return a;
}

int TestMainWindow::subWindowCount(const QString &screen) const
{
    int n = 0;
    // A subwindow counts when its screen carries the given object name. A subwindow without a
    // screen counts as none, and each match adds 1 through the bool sum.
    for (QMdiSubWindow *sub : m_window->findChild<QMdiArea *>()->subWindowList())
        n += MainWindow::screenOf(sub) && MainWindow::screenOf(sub)->objectName() == screen;
    return n;
}

void TestMainWindow::lockedUntilLogin()
{
    // Before login, only mnuVimta, mnuAbout and B15 respond. After login, every locked menu turns
    // on.
    build();
    for (const QString &menu : kLockedMenus)
        QVERIFY2(!action(menu)->isEnabled(), qPrintable(menu));
    QVERIFY(action("mnuVimta")->isEnabled());
    QVERIFY(action("mnuAbout")->isEnabled());
    QVERIFY(action("B15")->isEnabled());
    for (const QString key : {"B1", "B2", "B4", "B14"})
        QVERIFY2(!action(key)->isEnabled(), qPrintable(key));

    logIn("Admin", "pw");
    QVERIFY(m_ctx.session.loggedIn);
    for (const QString &menu : kLockedMenus)
        QVERIFY2(action(menu)->isEnabled(), qPrintable(menu));
    // Present screens and routines work; missing screens stay off.
    for (const char *name : {"B1", "B2", "B4", "B14", "B15", "mnuStockEntry", "mnuSupplier", "mnuQtyUpdate",
                             "mnuCalc", "mnuUrdu", "mnuAdmin"})
        QVERIFY2(action(name)->isEnabled(), name);
    for (const char *name : {"B5", "B9", "mnuStockExit", "mnuBank", "mnuChPw", "mnuClosing"})
        QVERIFY2(!action(name)->isEnabled(), name);
}

void TestMainWindow::menuAndToolbarShape()
{
    // Checks the menu bar's order and right-to-left layout, the order of mnuMain's items with "-"
    // for separators, and the F7 and F8 language shortcuts.
    build();
    QStringList menus;
    for (QAction *a : m_window->menuBar()->actions())
        menus << a->objectName();
    QCOMPARE(menus, kLockedMenus + QStringList{"mnuVimta"});
    QCOMPARE(m_window->menuBar()->layoutDirection(), Qt::RightToLeft);

    QStringList items;
    for (QAction *a : action("mnuMain")->menu()->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    QCOMPARE(items, (QStringList{"mnuBissInfo", "mnuAdmin", "mnuChPw", "mnuCalc", "-", "mnuExit"}));
    QCOMPARE(action("mnuUrdu")->shortcut(), QKeySequence(Qt::Key_F7));
    QCOMPARE(action("mnuEnglish")->shortcut(), QKeySequence(Qt::Key_F8));

    // Fifteen positions: separators at 3, 8 and 13.
    QStringList buttons;
    for (QAction *a : m_window->findChild<QToolBar *>("TB1")->actions())
        buttons << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    QCOMPARE(buttons, (QStringList{"B1", "B2", "-", "B4", "B5", "B6", "B7", "-", "B9", "B10", "B11", "B12", "-",
                                   "B14", "B15"}));
    // Every toolbar button that is not a separator must carry an icon.
    for (QAction *a : m_window->findChild<QToolBar *>("TB1")->actions())
        QVERIFY(a->isSeparator() || !a->icon().isNull());
}

void TestMainWindow::wrongPasswordKeepsTheFocus()
{
    // A wrong password gives exactly one critical message with the text shown. Focus and the typed
    // text stay in Text3, nothing unlocks and the dashboard does not open.
    build();
    logIn("Admin", "nope");
    QVERIFY(!m_ctx.session.loggedIn);
    QCOMPARE(m_messenger.entries().size(), 1);
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Critical);
    QCOMPARE(m_messenger.last().title, QStringLiteral("Login"));
    QCOMPARE(m_messenger.last().text, QStringLiteral("User Name or Password is incorrect. Can not login."));
    QCOMPARE(QApplication::focusWidget(), login()->findChild<QLineEdit *>("Text3"));
    QCOMPARE(login()->findChild<QLineEdit *>("Text3")->text(), QStringLiteral("nope"));
    QVERIFY(!action("mnuMain")->isEnabled());
    QVERIFY(!m_window->openedScreen("frmMain"));

    // The next try works without leaving the screen.
    auto *pw = login()->findChild<QLineEdit *>("Text3");
    pw->clear();
    QTest::keyClicks(pw, "pw");
    // This time the login goes through a click on Command1 rather than Return.
    QTest::mouseClick(login()->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    QVERIFY(m_ctx.session.loggedIn);
}

void TestMainWindow::trimmedNameLogsInAndIsRemembered()
{
    // The login screen opens with the remembered name and focus already in the password box.
    build();
    QCOMPARE(login()->findChild<QLineEdit *>("Text2")->text(), QStringLiteral("Admin"));
    QCOMPARE(login()->findChild<QLabel *>("Label10")->text(), QStringLiteral("Version : 2.0"));
    QCOMPARE(QApplication::focusWidget(), login()->findChild<QLineEdit *>("Text3"));
    // "   admin  " matches Admin once trimmed, though its case differs. The session takes the
    // stored spelling "Admin", while UserN.sys keeps the trimmed text as typed, "admin".
    logIn("   admin  ", "pw");
    QVERIFY(m_messenger.isEmpty());
    QCOMPARE(m_ctx.session.login, QStringLiteral("Admin"));
    QStringList lines;
    QVERIFY(SettingsFiles::readLines(m_ctx.systemFolderPath + "KVD/UserN.sys", &lines, nullptr));
    QCOMPARE(lines, QStringList{"admin"});
    // The login screen closes after the login returns, so the test waits for it.
    QTRY_VERIFY(!login());
    QVERIFY(m_window->openedScreen("frmMain"));
}

void TestMainWindow::userWithoutRightsStillGetsTheMenus()
{
    // A user with no UsrRight rows is refused every right in every section, yet the menus still
    // unlock on login.
    addUser(2, "Guest", "g", false);
    build();
    logIn("Guest", "g");
    QVERIFY(m_ctx.session.loggedIn);
    for (int s = 1; s <= 7; ++s)
        for (Right r : {Right::Save, Right::Delete, Right::Report, Right::Edit})
            QVERIFY(!m_ctx.session.rights.allows(s, r));
    for (const QString &menu : kLockedMenus)
        QVERIFY(action(menu)->isEnabled());
}

void TestMainWindow::firstUserIsCreatedOnAnEmptyDatabase()
{
    sql("DELETE FROM UsrRight");
    sql("DELETE FROM USR");
    build();
    LoginScreen *screen = login();
    QVERIFY(screen->creatingFirstUser());
    QCOMPARE(screen->findChild<QLineEdit *>("Text2")->text(), QStringLiteral("Admin"));
    auto *pw = screen->findChild<QLineEdit *>("Text3");
    auto *confirm = screen->findChild<QLineEdit *>("Text4");
    QVERIFY(confirm->isVisible());

    // Return in the password box moves focus to the confirm box. A mismatch ("abd") gives one
    // critical message, keeps focus there and creates no user.
    QTest::keyClicks(pw, "abc");
    QTest::keyClick(pw, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), confirm);
    QTest::keyClicks(confirm, "abd");
    QTest::keyClick(confirm, Qt::Key_Return);
    QCOMPARE(m_messenger.entries().size(), 1);
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Critical);
    QCOMPARE(QApplication::focusWidget(), confirm);
    QCOMPARE(scalar("SELECT COUNT(*) FROM USR").toInt(), 0);

    // Matching passwords log in as Admin with no further message and with every right, section 7
    // Edit included.
    confirm->clear();
    QTest::keyClicks(confirm, "abc");
    QTest::keyClick(confirm, Qt::Key_Return);
    QCOMPARE(m_messenger.entries().size(), 1);
    QVERIFY(m_ctx.session.loggedIn);
    QCOMPARE(m_ctx.session.login, QStringLiteral("Admin"));
    QVERIFY(m_ctx.session.rights.allows(7, Right::Edit));
    QVERIFY(action("mnuMain")->isEnabled());
}

void TestMainWindow::screenOpensOnce()
{
    // mnuStockEntry, and B4 while another screen is in front, both bring up the same widget. That
    // widget still holds the typed box, was built once, has one subwindow and is made active.
    build();
    logIn("Admin", "pw");
    action("mnuStockEntry")->trigger();
    QWidget *first = m_window->openedScreen("frmStockIn");
    QVERIFY(first);
    auto *box = new QLineEdit(first);
    box->setText("typed");
    action("mnuReport")->menu()->actions().first()->trigger(); // another screen in front
    action("B4")->trigger();
    QCOMPARE(m_window->openedScreen("frmStockIn"), first);
    QCOMPARE(box->text(), QStringLiteral("typed"));
    QCOMPARE(m_built.value("frmStockIn"), 1);
    QCOMPARE(subWindowCount("frmStockIn"), 1);
    QCOMPARE(MainWindow::screenOf(m_window->findChild<QMdiArea *>()->activeSubWindow()), first);
    // m_ctx.screens, set by the window, opens screens the same way and returns null for a name the
    // registry lacks.
    QCOMPARE(m_ctx.screens->openScreen("frmStockIn"), first);
    QCOMPARE(m_ctx.screens->openScreen("frmNoSuchScreen"), nullptr);

    // The dashboard follows the same rule.
    QWidget *dashboard = m_window->openedScreen("frmMain");
    action("B1")->trigger();
    QCOMPARE(m_window->openedScreen("frmMain"), dashboard);
    QCOMPARE(subWindowCount("frmMain"), 1);
}

void TestMainWindow::newScreenStartsInItsFirstField_data()
{
    QTest::addColumn<bool>("text1ReadOnly");
    QTest::addColumn<QString>("focused");
    QTest::newRow("Text1 even when made later") << false << "Text1";
    QTest::newRow("a locked Text1 is passed over") << true << "Text2";
}

void TestMainWindow::newScreenStartsInItsFirstField()
{
    QFETCH(bool, text1ReadOnly);
    QFETCH(QString, focused);
    // Text2 is made before Text1 but laid out after it, so making order and layout order differ.
    // Focus must go to Text1 unless it is read-only, and then to Text2.
    m_registry.add("frmSuppAcc", [text1ReadOnly](AppContext &, QWidget *p) {
        auto *w = new QWidget(p);
        w->setObjectName("frmSuppAcc");
        auto *layout = new QVBoxLayout(w);
        auto *second = new QLineEdit(w);
        second->setObjectName("Text2");
        auto *first = new QLineEdit(w);
        first->setObjectName("Text1");
        first->setReadOnly(text1ReadOnly);
        layout->addWidget(first);
        layout->addWidget(second);
        return w;
    });
    build();
    logIn("Admin", "pw");
    QWidget *screen = qobject_cast<QWidget *>(m_ctx.screens->openScreen("frmSuppAcc"));
    QVERIFY(screen);
    // Focus may arrive after openScreen returns, so the test waits for it.
    QTRY_VERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
}

void TestMainWindow::selfClosedScreenOpensAfresh()
{
    // A screen that closes itself loses both its subwindow and its place in the window. The next
    // trigger builds it again, so the factory count becomes 2.
    build();
    logIn("Admin", "pw");
    action("mnuStockEntry")->trigger();
    QWidget *first = m_window->openedScreen("frmStockIn");
    first->close();
    QTRY_COMPARE(subWindowCount("frmStockIn"), 0);
    QTRY_VERIFY(!m_window->openedScreen("frmStockIn"));
    action("mnuStockEntry")->trigger();
    QVERIFY(m_window->openedScreen("frmStockIn"));
    QCOMPARE(m_built.value("frmStockIn"), 2);
}

void TestMainWindow::tabChoicesSelectThePage()
{
    // mnuBasic opens page 0. mnuSupplier brings the same screen to page 3 with its typed text
    // kept, and mnuGD moves it to page 4, all from one build.
    build();
    logIn("Admin", "pw");
    action("mnuBasic")->trigger();
    QWidget *basic = m_window->openedScreen("frmBasic");
    QVERIFY(basic->isWindow()); // opens in its own window
    auto *tabs = basic->findChild<QTabWidget *>();
    QCOMPARE(tabs->currentIndex(), 0);
    basic->findChild<QLineEdit *>("box0")->setText("packing");

    action("mnuSupplier")->trigger();
    QCOMPARE(m_window->openedScreen("frmBasic"), basic);
    QCOMPARE(tabs->currentIndex(), 3);
    QCOMPARE(basic->findChild<QLineEdit *>("box0")->text(), QStringLiteral("packing"));

    action("B2")->trigger(); // the toolbar keeps the page shown
    QCOMPARE(tabs->currentIndex(), 3);
    action("mnuGD")->trigger();
    QCOMPARE(tabs->currentIndex(), 4);
    QCOMPARE(m_built.value("frmBasic"), 1);

    // mnuRPaid opens frmReports on page 5, and B14 brings it forward on the same page.
    action("mnuRPaid")->trigger();
    QCOMPARE(m_window->openedScreen("frmReports")->findChild<QTabWidget *>()->currentIndex(), 5);
    action("B14")->trigger();
    QCOMPARE(m_window->openedScreen("frmReports")->findChild<QTabWidget *>()->currentIndex(), 5);

    // A screen may choose its page itself.
    int asked = -1;
    // The replacement entry takes effect at once: mnuThekadar hands page 1 to the new callback.
    m_registry.add("frmBasic", [](AppContext &, QWidget *p) { return fakeScreen("frmBasic", 5, p); },
                   [&asked](QWidget *, int page) { asked = page; }, true);
    action("mnuThekadar")->trigger();
    QCOMPARE(asked, 1);
}

void TestMainWindow::dashboardButtons()
{
    // The dashboard has 13 WanButtons and the title "Main". WanButton5 and WanButton12 open
    // frmBasic on pages 3 and 4, the same pages as mnuSupplier and mnuGD, and WanButton1 opens
    // frmStockIn.
    build();
    logIn("Admin", "pw");
    QWidget *dashboard = m_window->openedScreen("frmMain");
    QVERIFY(dashboard);
    QCOMPARE(dashboard->windowTitle(), QStringLiteral("Main"));
    QCOMPARE(dashboard->findChildren<QPushButton *>(QRegularExpression("^WanButton\\d+$")).size(), 13);
    QVERIFY(!dashboard->findChild<QPushButton *>("WanButton6")->isEnabled()); // supplier ledger not present
    QVERIFY(dashboard->findChild<QPushButton *>("WanButton1")->isEnabled());

    QTest::mouseClick(dashboard->findChild<QPushButton *>("WanButton5"), Qt::LeftButton);
    QCOMPARE(m_window->openedScreen("frmBasic")->findChild<QTabWidget *>()->currentIndex(), 3);
    QTest::mouseClick(dashboard->findChild<QPushButton *>("WanButton12"), Qt::LeftButton);
    QCOMPARE(m_window->openedScreen("frmBasic")->findChild<QTabWidget *>()->currentIndex(), 4);
    QTest::mouseClick(dashboard->findChild<QPushButton *>("WanButton1"), Qt::LeftButton);
    QVERIFY(m_window->openedScreen("frmStockIn"));
}

void TestMainWindow::dashboardTitle_data()
{
    // Info rows 1 to 3 are cleared first. The dashboard's Label1 and m_ctx.businessName both take
    // row 1, and both show "0" when row 1 is absent.
    QTest::addColumn<QString>("name");  // empty: no Info row 1
    QTest::addColumn<QString>("shown");
    QTest::newRow("business name") << QStringLiteral("الفلاح کولڈ سٹوریج") << QStringLiteral("الفلاح کولڈ سٹوریج");
    QTest::newRow("no Info row 1") << QString() << QStringLiteral("0");
}

void TestMainWindow::dashboardTitle()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    sql("DELETE FROM Info WHERE Nbr IN (1, 2, 3)");
    if (!name.isEmpty()) {
        sql("INSERT INTO Info (Nbr, Vallu) VALUES (1, ?)", {name});
        sql("INSERT INTO Info (Nbr, Vallu) VALUES (2, 'Multan Road')");
    }
    build();
    logIn("Admin", "pw");
    QCOMPARE(m_window->openedScreen("frmMain")->findChild<QLabel *>("Label1")->text(), shown);
    QCOMPARE(m_ctx.businessName, shown);

    // A later change shows only when the dashboard is loaded again.
    sql("INSERT OR REPLACE INTO Info (Nbr, Vallu) VALUES (1, 'New name')");
    // B1 brings the open dashboard forward without loading it again, so the old title stays.
    action("B1")->trigger();
    QCOMPARE(m_window->openedScreen("frmMain")->findChild<QLabel *>("Label1")->text(), shown);
}

void TestMainWindow::exitPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("login X") << "Label7";
    QTest::newRow("menu") << "mnuExit";
    QTest::newRow("toolbar") << "B15";
    QTest::newRow("dashboard") << "WanButton9";
    QTest::newRow("main window closed") << "close";
}

// Every path must emit exitRequested exactly once, with no message. The login X and closing the
// window are taken before login; the menu, toolbar and dashboard paths are taken after it.
void TestMainWindow::exitPaths()
{
    QFETCH(QString, path);
    build();
    QSignalSpy exits(m_window.get(), &MainWindow::exitRequested);
    if (path == "Label7") {
        QTest::mouseClick(login()->findChild<QLabel *>("Label7"), Qt::LeftButton);
    } else if (path == "close") {
        m_window->close();
    } else {
        logIn("Admin", "pw");
        if (path == "WanButton9")
            QTest::mouseClick(m_window->openedScreen("frmMain")->findChild<QPushButton *>(path), Qt::LeftButton);
        else
            action(path)->trigger();
    }
    QCOMPARE(exits.count(), 1);
    QVERIFY(m_messenger.isEmpty());
}

void TestMainWindow::administrationLocksAgain()
{
    // mnuAdmin closes every open screen: stock, the dashboard, and frmBasic in its own window,
    // whose QPointer turns null once it is deleted. It then opens frmAdmin at the top of the
    // stacking order and locks the menus as before login.
    build();
    logIn("Admin", "pw");
    action("mnuStockEntry")->trigger();
    action("mnuBasic")->trigger();
    QPointer<QWidget> basic = m_window->openedScreen("frmBasic");
    action("mnuAdmin")->trigger();
    QTRY_VERIFY(!m_window->openedScreen("frmStockIn"));
    QTRY_VERIFY(!m_window->openedScreen("frmMain"));
    QTRY_VERIFY(!basic);
    QVERIFY(m_window->openedScreen("frmAdmin"));
    QTRY_COMPARE(MainWindow::screenOf(m_window->findChild<QMdiArea *>()->subWindowList(QMdiArea::StackingOrder).last())->objectName(),
                 QStringLiteral("frmAdmin"));
    for (const QString &menu : kLockedMenus)
        QVERIFY(!action(menu)->isEnabled());
    QVERIFY(action("mnuVimta")->isEnabled());
    QVERIFY(action("B15")->isEnabled());
    QVERIFY(m_ctx.session.loggedIn); // the session itself stays
}

void TestMainWindow::menuRoutines()
{
    build();
    logIn("Admin", "pw");
    // mnuCalc shows no message and adds no subwindow; the one left is the dashboard's.
    action("mnuCalc")->trigger();
    action("mnuClosing")->trigger(); // disabled: triggers nothing
    QVERIFY(m_messenger.isEmpty());
    QCOMPARE(m_window->findChild<QMdiArea *>()->subWindowList().size(), 1);

    // Rebuilding quantities reports one information message with the title and text shown.
    action("mnuQtyUpdate")->trigger();
    QCOMPARE(m_messenger.entries().size(), 1);
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Information);
    QCOMPARE(m_messenger.last().title, QStringLiteral("تعداد"));
    QCOMPARE(m_messenger.last().text, QString(ShellTexts::kQuantitiesRebuilt));

    action("mnuDataUpdate")->trigger(); // silent and repeatable
    action("mnuDataUpdate")->trigger();
    QCOMPARE(m_messenger.entries().size(), 1);

    // frmabout opens in a window of its own, and a second trigger brings back the same one.
    action("mnuAbout")->trigger();
    QWidget *about = m_window->openedScreen("frmabout");
    QVERIFY(about && about->isWindow());
    action("mnuAbout")->trigger();
    QCOMPARE(m_window->openedScreen("frmabout"), about);
}

void TestMainWindow::keyboardShortcuts()
{
    // The indicator starts at English, and F7 on the login screen leaves the layout English.
    build();
    auto *indicator = m_window->findChild<QLabel *>("KeyboardIndicator");
    QCOMPARE(indicator->text(), QStringLiteral("English"));
    QTest::keyClick(login()->findChild<QLineEdit *>("Text2"), Qt::Key_F7);
    QCOMPARE(m_window->keyboardLayout().active(), KeyboardLayout::kEnglish);

    logIn("Admin", "pw");
    QWidget *dashboard = m_window->openedScreen("frmMain");
    // After login, F7 switches to Urdu and updates the indicator. A second F7 keeps Urdu, so the
    // key selects the layout rather than toggling it.
    QTest::keyClick(dashboard, Qt::Key_F7);
    QCOMPARE(m_window->keyboardLayout().active(), KeyboardLayout::kUrdu);
    QCOMPARE(indicator->text(), QStringLiteral("اردو"));
    QTest::keyClick(dashboard, Qt::Key_F7);
    QCOMPARE(m_window->keyboardLayout().active(), KeyboardLayout::kUrdu);

    // Typing in a screen's box now gives Urdu letters.
    action("mnuStockEntry")->trigger();
    auto *box = new QLineEdit(m_window->openedScreen("frmStockIn"));
    box->show();
    box->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), box);
    // With Urdu active, Latin key presses in any box become the Urdu text compared. F8 goes back
    // to English, and later keys are typed as they are.
    QTest::keyClicks(box, "salam");
    QCOMPARE(box->text(), QStringLiteral("سالام"));

    QTest::keyClick(box, Qt::Key_F8);
    QCOMPARE(indicator->text(), QStringLiteral("English"));
    QTest::keyClicks(box, "ok");
    QCOMPARE(box->text(), QStringLiteral("سالامok"));
    QVERIFY(m_messenger.isEmpty());
}

void TestMainWindow::urduCaptionsFit()
{
    // Puts an Urdu business name in Info row 1 so the screens show Urdu text that needs its full
    // height.
    sql("INSERT OR REPLACE INTO Info (Nbr, Vallu) VALUES (1, ?)", {QStringLiteral("الفلاح کولڈ سٹوریج")});
    build();
    const QString shots = qEnvironmentVariable("KESTA_SHOTS");
    auto *subtitle = login()->findChild<QLabel *>("Label11");
    // The login subtitle and the name box holding Urdu text must be at least as tall as their
    // text's ink.
    QVERIFY(subtitle->height() >= QFontMetrics(subtitle->font()).tightBoundingRect(subtitle->text()).height());
    auto *name = login()->findChild<QLineEdit *>("Text2");
    name->setText(QStringLiteral("ایڈمن"));
    if (!shots.isEmpty())
        m_window->grab().save(shots + "/login.png");
    QVERIFY(name->height() >= QFontMetrics(name->font()).tightBoundingRect(name->text()).height());
    name->setText("Admin");
    logIn("Admin", "pw");
    QWidget *dashboard = m_window->openedScreen("frmMain");
    QCOMPARE(dashboard->layoutDirection(), Qt::RightToLeft);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    if (!shots.isEmpty()) {
        m_window->grab().save(shots + "/dashboard.png");
        QMenu *menu = action("mnuHisab")->menu();
        // Pops the mnuHisab menu near the window's top right for its picture, then hides it so it
        // does not cover later checks.
        menu->popup(m_window->mapToGlobal(QPoint(m_window->width() - 300, 30)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        menu->grab().save(shots + "/menu.png");
        menu->hide();
    }

    // Nastaliq reaches far above and below its line: every caption must get the
    // height and width its ink needs.
    QList<QWidget *> captioned;
    // Every push button on the dashboard and the title label must be at least as tall and wide as
    // its text's tight ink box.
    for (auto *b : dashboard->findChildren<QPushButton *>())
        captioned << b;
    captioned << dashboard->findChild<QLabel *>("Label1");
    for (QWidget *w : captioned) {
        const QString text = w->property("text").toString();
        const QRect ink = QFontMetrics(w->font()).tightBoundingRect(text);
        QVERIFY2(w->height() >= ink.height() && w->width() >= ink.width(), qPrintable(w->objectName()));
    }
    // Column 0 of the button grid stands on the right.
    QVERIFY(dashboard->findChild<QPushButton *>("WanButton1")->x() > dashboard->findChild<QPushButton *>("WanButton5")->x());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
