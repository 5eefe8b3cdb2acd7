/*
 * Runs the program's whole start-up through Startup::runFromSettings inside the test process. Each
 * case stages a database path and settings folder in a temporary directory, then polls the
 * top-level widgets until the main window with its login field appears. A ScriptedMessenger takes
 * the place of message boxes: it records each message and answers questions as scripted, so a case
 * can check both the exit code and what the user was told. Every run also arms an 8-second
 * single-shot timer that ends the event loop with 99, so a start that hangs fails instead of
 * blocking.
 */
#include "scriptedmessenger.h"
#include "shell/screens/startup.h"
#include "store/database.h"
#include "store/writerlock.h"
#include "store/queries.h"
#include "admin/autobackup.h"
#include "testdb.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void failureEndsBeforeLogin_data();
    void failureEndsBeforeLogin();
    void firstStartReachesTheLogin();
    void serverStartShowsWhereTheBooksAre();
    void damagedFileOffersTheNewestGoodCopy_data();
    void damagedFileOffersTheNewestGoodCopy();
    void terminationClosesAsTheExitCommandDoes();
};

namespace {

// Hashes the whole file with SHA-256 so a case can tell whether any byte changed between two
// points.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Collects the reason of each copy AutoBackup::list finds in the folder, keeping the list's order,
// so a case can compare it against a list such as {"closing", "daily"}.
QStringList reasonsIn(const QString &folder)
{
    QStringList reasons;
    for (const AutoBackup::Copy &c : AutoBackup::list(folder))
        reasons << c.reason;
    return reasons;
}

// Runs the program until its login shows, does atLogin there, and returns
// the exit code (99 when it hung).
int runToLogin(ScriptedMessenger &messenger, const QString &db, const QString &settings,
               const std::function<void(QWidget *)> &atLogin, bool *loginSeen)
{
    *loginSeen = false;
    // Polls every 50 ms, because the login appears only once start-up has run its own steps inside
    // the event loop.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // The main window counts as being at the login only once it holds the Text2 field;
            // skipping when loginSeen is already set keeps atLogin to a single call while the
            // window stays up across later ticks.
            if (w->objectName() != "frmMDI" || *loginSeen || !w->findChild<QLineEdit *>("Text2"))
                continue;
            *loginSeen = true;
            atLogin(w);
        }
    });
    watch.start(50);
    // A start-up that hangs fails instead of blocking; the timer ends with this
    // run, so it never cuts short the next one.
    QTimer hang;
    hang.setSingleShot(true);
    QObject::connect(&hang, &QTimer::timeout, qApp, [] { qApp->exit(99); });
    hang.start(8000);
    // Both timers fire only while this call runs the application's event loop, and a hang makes 99
    // its return value.
    return Startup::runFromSettings(*qApp, messenger, db, settings);
}

} // namespace

void TestStartup::failureEndsBeforeLogin_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::newRow("file is not a database") << "database";
    QTest::newRow("settings folder cannot be made") << "settings";
    QTest::newRow("another program holds the database") << "lock";
    QTest::newRow("settings name a server without a database") << "server";
    QTest::newRow("settings hold a password") << "password";
}

void TestStartup::failureEndsBeforeLogin()
{
    QFETCH(QString, blocked);
    QTemporaryDir dir;
    QString dbPath = dir.path() + "/KestaData.db";
    QString settings = dir.path() + "/cfg/";
    // Declared for every row but locked only in the "lock" row; staying in scope to the end keeps
    // the lock held for the whole run.
    WriterLock holder(dbPath);
    if (blocked == "server" || blocked == "password") {
        QVERIFY(QDir().mkpath(settings + "KVD"));
        QFile target(settings + "KVD/database.sys");
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write(blocked == "server" ? "engine=postgresql\nhost=/nowhere\n"
                                         : "engine=postgresql\nhost=db\ndatabase=kesta\npassword=secret\n");
        target.close();
    } else if (blocked == "lock") {
        QVERIFY(holder.tryLock());
    } else {
        // For "database" the text lands at the database path; otherwise it takes the name cfg, so
        // the folder cfg/ cannot be created.
        QFile blocker(blocked == "database" ? dbPath : dir.path() + "/cfg");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write("this is no database and no folder, but a plain file of text\n");
        blocker.close();
    }

    bool loginSeen = false;
    QTimer watch;
    // Unlike runToLogin, this flags any frmMDI window whether or not it has the login field,
    // because reaching the main window at all means a failure here.
    connect(&watch, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            loginSeen |= w->objectName() == "frmMDI";
    });
    watch.start(50);
    // A start-up that hangs fails instead of blocking; the timer ends with this
    // run, so it never cuts short the next one.
    QTimer hang;
    hang.setSingleShot(true);
    QObject::connect(&hang, &QTimer::timeout, qApp, [] { qApp->exit(99); });
    hang.start(8000);

    ScriptedMessenger messenger;
    const int rc = Startup::runFromSettings(*qApp, messenger, dbPath, settings);
    // A refused start returns 1 after exactly one critical message with some text, and leaves no
    // named connection open.
    QCOMPARE(rc, 1);
    QVERIFY(!loginSeen);
    QCOMPARE(messenger.entries().size(), 1);
    QCOMPARE(messenger.last().icon, Messenger::Icon::Critical);
    QVERIFY(!messenger.last().text.isEmpty());
    QVERIFY(!QSqlDatabase::contains(kConnectionName));
    if (blocked == "server" || blocked == "password") {
        // No quiet fall-back to a file beside the program.
        QVERIFY(!QFile::exists(dbPath));
        // The message must not echo the password written into database.sys.
        QVERIFY2(!messenger.last().text.contains("secret"), qPrintable(messenger.last().text));
    }
    if (blocked == "lock") {
        // Nothing touched, and the clerk learns where the books are open.
        QVERIFY(!QFile::exists(dbPath));
        QVERIFY(messenger.last().text.contains("already open in another program"));
        // The message must name the machine recorded by the lock's holder, and the test's own lock
        // must still be held afterwards.
        QVERIFY(messenger.last().text.contains(holder.holder().machine));
        QVERIFY(holder.isLocked());
    }
}

void TestStartup::firstStartReachesTheLogin()
{
    QTemporaryDir dir;
    const QString settings = dir.path() + "/cfg/";
    bool checked = false;
    bool seen = false;
    ScriptedMessenger messenger;
    // The DataBase folder does not exist yet, so the first start has to create it along with the
    // file.
    const int rc = runToLogin(messenger, dir.path() + "/DataBase/KestaData.db", settings, [&](QWidget *w) {
        QCOMPARE(w->findChild<QLineEdit *>("Text2")->text(), QStringLiteral("Admin")); // the first user's default name
        // The main menu stays disabled until someone logs in.
        QVERIFY(!w->findChild<QAction *>("mnuMain")->isEnabled());
        checked = true;
        w->close(); // closing the main window ends the program
    }, &seen);
    QVERIFY(checked);
    QCOMPARE(rc, 0);
    QVERIFY(messenger.isEmpty());
    QVERIFY(QFile::exists(settings + "KVD/adlg.sys"));
    QVERIFY(QFile::exists(settings + "KVD/UserN.sys"));
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                        | QFile::WriteOther | QFile::ExeOther;
    for (const QString &file : {dir.path() + "/DataBase/KestaData.db", settings + "KVD/adlg.sys",
                                settings + "KVD/UserN.sys"}) {
        // Masking with the owner read/write bits and every group/other bit must leave exactly
        // owner read/write, e.g. 0600 passes and 0640 fails.
        QCOMPARE(QFile::permissions(file) & (ownerOnly | others), ownerOnly);
    }
    // Folders are checked only for having no group or other bits; the owner's own bits are left
    // unchecked.
    for (const QString &folder : {dir.path() + "/DataBase", settings + "KVD"})
        QCOMPARE(QFile::permissions(folder) & others, QFile::Permissions());
    // The lock went with the program.
    QVERIFY(WriterLock(dir.path() + "/DataBase/KestaData.db").tryLock());
}

void TestStartup::serverStartShowsWhereTheBooksAre()
{
    if (!testOnServer())
        QSKIP("set KESTA_TEST_PG to start on the test server");
    // The server's connection details are copied into a DbTarget, then the connection is closed so
    // start-up opens its own.
    openTestDatabase(); // an empty database of this program's own
    const QSqlDatabase db = Database::connection();
    DbTarget target;
    target.engine = DbTarget::Engine::PostgreSQL;
    target.host = db.hostName();
    target.port = db.port();
    target.database = db.databaseName();
    target.user = db.userName();
    Database::close();

    QTemporaryDir dir;
    const QString settings = dir.path() + "/cfg/";
    QVERIFY(QDir().mkpath(settings + "KVD"));
    QFile sys(settings + "KVD/database.sys");
    QVERIFY(sys.open(QIODevice::WriteOnly));
    // The two-argument arg fills %3 and %4 in a single call.
    sys.write(QStringLiteral("engine=postgresql\nhost=%1\nport=%2\ndatabase=%3\nuser=%4\n")
                  .arg(target.host).arg(target.port).arg(target.database, target.user).toUtf8());
    sys.close();
    const QString file = dir.path() + "/DataBase/KestaData.db";
    // The writer lock guards a file only: a server is there for many programs.
    QVERIFY(QDir().mkpath(dir.path() + "/DataBase"));
    // The test holds the lock on the file path, yet start-up still succeeds because a server
    // target never takes it, and the final check shows no file was made there.
    WriterLock other(file);
    QVERIFY(other.tryLock());
    bool shown = false;
    bool seen = false;
    ScriptedMessenger messenger;
    const int rc = runToLogin(messenger, file, settings, [&](QWidget *w) {
        QStringList labels;
        for (const QLabel *l : w->findChildren<QLabel *>())
            labels << l->text();
        shown = labels.contains(target.display());
        // When KESTA_SHOTS is set, it names a folder that receives a screenshot of the login.
        if (!qEnvironmentVariableIsEmpty("KESTA_SHOTS"))
            w->grab().save(qEnvironmentVariable("KESTA_SHOTS") + "/startup-server.png");
        w->close();
    }, &seen);
    QVERIFY(seen);
    QVERIFY(shown);
    QCOMPARE(rc, 0);
    QVERIFY(messenger.isEmpty());
    QVERIFY(!QFile::exists(file));
}

void TestStartup::damagedFileOffersTheNewestGoodCopy_data()
{
    QTest::addColumn<bool>("restore");
    QTest::newRow("quit") << false;
    QTest::newRow("restore") << true;
}

void TestStartup::damagedFileOffersTheNewestGoodCopy()
{
    QFETCH(bool, restore);
    QTemporaryDir dir;
    const QString db = dir.path() + "/Kesta/DataBase/KestaData.db";
    const QString backups = dir.path() + "/Kesta/Backups";
    QString error;
    QVERIFY(Database::open(db, &error));
    // Row 301 is inserted only after the daily copy, so a restored database holds exactly 300
    // supplier rows, while the damaged one held 301.
    for (int i = 1; i <= 300; ++i)
        execSql("INSERT INTO Supplier (SID, SName) VALUES (?, 'x')", {i});
    QVERIFY(!AutoBackup::make(AutoBackup::Reason::Daily, &error).isEmpty());
    execSql("INSERT INTO Supplier (SID, SName) VALUES (301, 'after the copy')");
    Database::close();
    // A newer copy that is itself damaged is passed over.
    QFile bad(backups + "/KestaData-29991231-235959-closing.db");
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(8192, 'x'));
    bad.close();
    {
        QFile f(db);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Overwrites five 4096-byte blocks, bytes 12288 to 32767, with 0x5a; the first 12288 bytes
        // stay as they were.
        for (int p = 3; p < 8; ++p) {
            f.seek(p * 4096);
            f.write(QByteArray(4096, char(0x5a)));
        }
    }
    const QByteArray damaged = fileHash(db);

    ScriptedMessenger messenger;
    messenger.answer(restore);
    bool loginSeen = false;
    // The first message must be a critical question. Answering no quits with 1 and leaves the file
    // and the list of copies exactly as they were; answering yes restores the daily copy and
    // reaches the login.
    const int rc = runToLogin(messenger, db, dir.path() + "/cfg/", [](QWidget *w) { w->close(); }, &loginSeen);
    QVERIFY(!messenger.isEmpty());
    QVERIFY(messenger.entries().first().question);
    QCOMPARE(messenger.entries().first().icon, Messenger::Icon::Critical);
    QCOMPARE(loginSeen, restore);
    if (!restore) {
        QCOMPARE(rc, 1);
        QCOMPARE(fileHash(db), damaged);
        QCOMPARE(reasonsIn(backups), (QStringList{"closing", "daily"}));
        return;
    }
    QCOMPARE(rc, 0);
    // The copy's books, and the damaged file kept aside.
    QVERIFY(Database::open(db, &error));
    QCOMPARE(CountRows("Supplier", "1=1"), 300);
    Database::close();
    // The damaged file is renamed aside with a damaged- suffix, exactly once.
    QCOMPARE(QDir(dir.path() + "/Kesta/DataBase").entryList({"KestaData.db.damaged-*"}).size(), 1);
}

void TestStartup::terminationClosesAsTheExitCommandDoes()
{
#ifdef Q_OS_UNIX
    // Unix only, because the case raises SIGTERM at the process.
    QTemporaryDir dir;
    const QString db = dir.path() + "/Kesta/DataBase/KestaData.db";
    const QString backups = dir.path() + "/Kesta/Backups";
    ScriptedMessenger messenger;
    bool loginSeen = false;
    // At the login, a row is written and the process terminates itself; the handler must close the
    // program as its exit command does, with exit code 0, a closing copy and no connection left.
    const int rc = runToLogin(messenger, db, dir.path() + "/cfg/", [](QWidget *) {
        execSql("INSERT INTO Supplier (SID, SName) VALUES (1, 'x')");
        std::raise(SIGTERM);
    }, &loginSeen);
    QVERIFY(loginSeen);
    QCOMPARE(rc, 0);
    // The first start of the day copied the books; the change made a copy at closing.
    QCOMPARE(reasonsIn(backups).size(), 2);
    QVERIFY(reasonsIn(backups).contains("daily"));
    QVERIFY(reasonsIn(backups).contains("closing"));
    QVERIFY(!QSqlDatabase::contains(kConnectionName));
#endif
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
