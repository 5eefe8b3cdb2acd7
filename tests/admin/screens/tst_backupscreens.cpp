// The restore and check-the-books screens over a small demo store in a file.

#include "admin/autobackup.h"
#include "admin/demostore.h"
#include "admin/screens/checkbooksscreen.h"
#include "admin/screens/restorescreen.h"
#include "shell/appcontext.h"
#include "shell/screenopener.h"
#include "shell/settingsfiles.h"
#include "store/database.h"
#include "store/queries.h"

#include "screentest.h"
#include "scriptedmessenger.h"
#include "testdb.h"

#include <QDir>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Opens nothing and counts returnToLogin calls, so the restore test can check that the user is
// sent back to the login.
class LoginWatch : public ScreenOpener
{
public:
    QObject *openScreen(const QString &, int) override { return nullptr; }
    bool hasScreen(const QString &) const override { return false; }
    void returnToLogin() override { ++returns; }
    int returns = 0;
};

} // namespace

class TestBackupScreens : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Folder beside the database folder where the backups listed by AutoBackup::list are looked
    // for.
    QString m_backups;
    AppContext m_ctx;
    ScriptedMessenger m_messenger;
    LoginWatch m_login;
    std::unique_ptr<QWidget> m_screen;

    template <typename T>
    T *open()
    {
        auto *screen = new T(m_ctx);
        m_screen.reset(screen);
        screen->resize(1100, 700);
        screen->show();
        screen->activateWindow();
        // Key presses need the window active; the tests that type check their own results.
        (void)QTest::qWaitForWindowActive(screen);
        return screen;
    }

    // Saves a picture only when the environment variable names a folder that can be created;
    // otherwise it does nothing.
    void shot(QWidget *screen, const QString &name)
    {
        const QString folder = qEnvironmentVariable("KESTA_SHOTS");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            screen->grab().save(folder + "/" + name + ".png");
    }

private slots:
    void init()
    {
        // Wipes the whole temporary tree so each slot starts with no database and no backups.
        QDir(m_dir.path()).removeRecursively();
        const QString db = m_dir.path() + "/Kesta/DataBase/KestaData.db";
        m_backups = m_dir.path() + "/Kesta/Backups";
        QString error;
        QVERIFY(Database::open(db, &error));
        QSqlDatabase conn = Database::connection();
        QVERIFY2(DemoStore::build(conn, {1, 5, 0.005}, &error), qPrintable(error));
        SettingsFiles::StartValues start;
        QVERIFY(SettingsFiles::prepare(m_dir.path() + "/sys/", &start, &error));
        m_messenger.clear();
        m_login.returns = 0;
        m_ctx = AppContext{};
        m_ctx.adminPasswordHash = start.adminPasswordHash;
        m_ctx.messenger = &m_messenger;
        m_ctx.screens = &m_login;
    }

    void cleanup()
    {
        m_screen.reset();
        // Closing after each slot lets the next init remove the tree and open a new database file.
        Database::close();
    }

    void checkListsDifferencesAndRepairsBehindThePassword()
    {
        auto *s = open<CheckBooksScreen>();
        auto *grid = child<QTableWidget>(s, "Grid1");
        click(s, "Command1");
        // On the untouched demo store the check finds no differences, and the repair button stays
        // disabled.
        QCOMPARE(grid->rowCount(), 0);
        QVERIFY(child<QLabel>(s, "Label1")->text().contains("کوئي فرق نہيں"));
        QVERIFY(!child<QPushButton>(s, "Command2")->isEnabled());

        // Raising one supplier balance by 7 makes the books disagree, and the first difference row
        // names a Supplier.
        sql("UPDATE SuppAcc SET Balance = Balance + 7 WHERE rowid = 2");
        click(s, "Command1");
        QVERIFY(grid->rowCount() >= 1);
        QCOMPARE(grid->item(0, 0)->text().left(8), QString("Supplier"));
        shot(s, "check-books");

        typeInto(s, "Text1", "wrong");
        // A wrong password is refused before any repair, so no backup exists.
        click(s, "Command2");
        QCOMPARE(m_messenger.last().icon, Messenger::Icon::Critical);
        QVERIFY(AutoBackup::list(m_backups).isEmpty());

        m_messenger.answer(true);
        typeInto(s, "Text1", SettingsFiles::kDefaultAdminPassword);
        // Enter in the password box also runs the repair: the differences are gone and the first
        // listed backup has the reason "repair".
        pressEnter(s, "Text1");
        QCOMPARE(m_messenger.last().icon, Messenger::Icon::Information);
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(AutoBackup::list(m_backups).first().reason, QString("repair"));
    }

    void restoreListsCopiesAndReturnsToTheLogin()
    {
        QString error;
        // This daily copy, taken before the invoices are deleted, is what the restore brings back.
        QVERIFY(!AutoBackup::make(AutoBackup::Reason::Daily, &error).isEmpty());
        const int invoices = CountRows("StinM", "1=1");
        sql("DELETE FROM StinM");

        auto *s = open<RestoreScreen>();
        typeInto(s, "Text1", SettingsFiles::kDefaultAdminPassword);
        pressEnter(s, "Text1");
        auto *grid = child<QTableWidget>(s, "Grid1");
        QCOMPARE(grid->rowCount(), 1);
        // Column 3 of the copy list shows the invoice count inside the copy.
        QCOMPARE(grid->item(0, 3)->text(), QString::number(invoices));
        shot(s, "restore");

        m_messenger.answer(false);
        // No keeps the current data, and the user stays on the screen.
        click(s, "Command1");
        QCOMPARE(CountRows("StinM", "1=1"), 0);
        QCOMPARE(m_login.returns, 0);

        m_messenger.answer(true);
        // Yes restores the copy and returns to the login once.
        click(s, "Command1");
        QCOMPARE(m_messenger.last().icon, Messenger::Icon::Information);
        QCOMPARE(CountRows("StinM", "1=1"), invoices);
        QCOMPARE(m_login.returns, 1);
    }
};

QTEST_MAIN(TestBackupScreens)
#include "tst_backupscreens.moc"
