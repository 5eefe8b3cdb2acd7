#include "scriptedmessenger.h"
#include "shell/screens/startup.h"
#include "store/database.h"
#include "store/writerlock.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void failureEndsBeforeLogin_data();
    void failureEndsBeforeLogin();
    void firstStartReachesTheLogin();
};

void TestStartup::failureEndsBeforeLogin_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::newRow("file is not a database") << "database";
    QTest::newRow("settings folder cannot be made") << "settings";
    QTest::newRow("another program holds the database") << "lock";
}

void TestStartup::failureEndsBeforeLogin()
{
    QFETCH(QString, blocked);
    QTemporaryDir dir;
    QString dbPath = dir.path() + "/KestaData.db";
    QString settings = dir.path() + "/cfg/";
    WriterLock holder(dbPath);
    if (blocked == "lock") {
        QVERIFY(holder.tryLock());
    } else {
        QFile blocker(blocked == "database" ? dbPath : dir.path() + "/cfg");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write("this is no database and no folder, but a plain file of text\n");
        blocker.close();
    }

    bool loginSeen = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            loginSeen |= w->objectName() == "frmMDI";
    });
    watch.start(50);
    QTimer::singleShot(8000, qApp, [] { qApp->exit(99); }); // a start-up that hangs fails instead of blocking

    ScriptedMessenger messenger;
    const int rc = Startup::run(*qApp, messenger, dbPath, settings);
    QCOMPARE(rc, 1);
    QVERIFY(!loginSeen);
    QCOMPARE(messenger.entries().size(), 1);
    QCOMPARE(messenger.last().icon, Messenger::Icon::Critical);
    QVERIFY(!messenger.last().text.isEmpty());
    QVERIFY(!QSqlDatabase::contains(kConnectionName));
    if (blocked == "lock") {
        // Nothing touched, and the clerk learns where the books are open.
        QVERIFY(!QFile::exists(dbPath));
        QVERIFY(messenger.last().text.contains("already open in another program"));
        QVERIFY(messenger.last().text.contains(holder.holder().machine));
        QVERIFY(holder.isLocked());
    }
}

void TestStartup::firstStartReachesTheLogin()
{
    QTemporaryDir dir;
    const QString settings = dir.path() + "/cfg/";
    bool checked = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != "frmMDI" || checked)
                continue;
            auto *name = w->findChild<QLineEdit *>("Text2");
            if (!name)
                return;
            checked = true;
            QCOMPARE(name->text(), QStringLiteral("Admin")); // the first user's default name
            QVERIFY(!w->findChild<QAction *>("mnuMain")->isEnabled());
            w->close(); // closing the main window ends the program
        }
    });
    watch.start(50);
    QTimer::singleShot(8000, qApp, [] { qApp->exit(99); });

    ScriptedMessenger messenger;
    const int rc = Startup::run(*qApp, messenger, dir.path() + "/DataBase/KestaData.db", settings);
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
        QCOMPARE(QFile::permissions(file) & (ownerOnly | others), ownerOnly);
    }
    for (const QString &folder : {dir.path() + "/DataBase", settings + "KVD"})
        QCOMPARE(QFile::permissions(folder) & others, QFile::Permissions());
    // The lock went with the program.
    QVERIFY(WriterLock(dir.path() + "/DataBase/KestaData.db").tryLock());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
