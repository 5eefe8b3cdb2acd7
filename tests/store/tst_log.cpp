/*
 * Checks the program's log file. It covers the default folder under XDG_STATE_HOME, keeping the
 * file unreadable to group and others, writing out database failures the code otherwise passes
 * over, and rotating by size. Each test starts Log in its own folder of the temporary directory,
 * and cleanup stops it before closing the database.
 */
#include "store/database.h"
#include "store/log.h"
#include "store/queries.h"
#include "store/transaction.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestLog : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        openTestDatabase();
    }
    void cleanup()
    {
        Log::stop();
        Database::close();
    }

    void startsUnderTheStateFolder()
    {
        // Pointing the state folder at the temporary directory keeps the default-folder test away
        // from the user's real files.
        qputenv("XDG_STATE_HOME", m_dir.path().toUtf8());
        QCOMPARE(Log::defaultFolder(), m_dir.path() + "/Kesta");
        QVERIFY(Log::start());
        QCOMPARE(Log::filePath(), m_dir.path() + "/Kesta/kesta.log");
        // Neither group nor others may read the file.
        QCOMPARE(QFile(Log::filePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }

    void failuresPassedOverAreWritten()
    {
        const QString folder = m_dir.path() + "/swallowed";
        QVERIFY(Log::start(folder));
        // Each of these calls fails without raising: the lookups on missing tables return 0, and
        // the guard's own rollback fails because ROLLBACK already ended the transaction. Their
        // errors must still reach the file.
        QCOMPARE(LookupValue("NoSuchTable", "x", "1=1").toInt(), 0);
        QCOMPARE(LookupLastValue("AlsoMissing", "x", "1=1", "x").toInt(), 0);
        {
            TransactionGuard guard;
            // Ending the transaction under the guard makes its own rollback fail.
            sql("ROLLBACK");
        }
        Database::RunSchemaUpgrade(); // every column is there: each statement fails
        const QString log = read(folder + "/kesta.log");
        QVERIFY2(log.contains("NoSuchTable") && log.contains(testOnServer() ? "does not exist" : "no such table"),
                 qPrintable(log));
        QVERIFY(log.contains("AlsoMissing"));
        QVERIFY(log.contains("rollback", Qt::CaseInsensitive));
        // The upgrade's failing statements are written as they were sent, next to the engine's
        // error text.
        QVERIFY(log.contains("Alter Table ContAcc add column InvNo"));
        QVERIFY(log.contains(" kesta: "));
    }

    void aFullFileIsRotated()
    {
        const QString folder = m_dir.path() + "/rotated";
        // Judging by the checks, the limit is 200 bytes with two older files kept. Twenty lines of
        // about sixty bytes each rotate several times, yet only .1 and .2 exist.
        QVERIFY(Log::start(folder, 200, 2));
        for (int i = 0; i < 20; ++i)
            qCWarning(lcKesta) << "line" << i << QString(40, 'x');
        Log::stop();
        QVERIFY(QFile::exists(folder + "/kesta.log.1"));
        QVERIFY(QFile::exists(folder + "/kesta.log.2"));
        QVERIFY(!QFile::exists(folder + "/kesta.log.3"));
        // The newest line is in the live file; no file grows far past the limit.
        QVERIFY(read(folder + "/kesta.log").contains("line 19"));
        for (const QString &name : QDir(folder).entryList(QDir::Files))
            QVERIFY2(QFileInfo(folder + "/" + name).size() < 400, qPrintable(name));
        // Starting again over a file past the limit begins a new one.
        QVERIFY(QFileInfo(folder + "/kesta.log").size() > 100);
        // Starting again with a limit of 100 over a live file already larger than that begins with
        // an empty file.
        QVERIFY(Log::start(folder, 100, 2));
        QCOMPARE(QFileInfo(folder + "/kesta.log").size(), 0);
    }

private:
    // Returns empty text when the file cannot be opened, so content checks fail instead of
    // stopping the test.
    static QString read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"
