#include "store/database.h"
#include "store/dberror.h"
#include "store/queries.h"
#include "store/transaction.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
const char *const kOther = "OtherCopy";

QVariant otherScalar(const QString &statement)
{
    QSqlQuery q(QSqlDatabase::database(kOther, false));
    if (!q.exec(statement) || !q.next())
        return {};
    return q.value(0);
}

bool otherExec(const QString &statement)
{
    QSqlQuery q(QSqlDatabase::database(kOther, false));
    return q.exec(statement);
}

const auto kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                     | QFile::WriteOther | QFile::ExeOther;
} // namespace

// Two connections on one database file, as two copies of the program would have.
class TestConnection : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath("Store/DataBase/KestaData.db"); }

private slots:
    void init()
    {
        QString error;
        QVERIFY2(Database::open(path(), &error), qPrintable(error));
        QVERIFY2(Database::open(path(), &error, nullptr, kOther), qPrintable(error));
    }
    void cleanup()
    {
        Database::close(kOther);
        Database::close();
        QDir(m_dir.filePath("Store")).removeRecursively();
    }

    void durableOwnerOnlyFiles()
    {
        QCOMPARE(scalar("PRAGMA synchronous").toInt(), 2); // FULL
        QCOMPARE(scalar("PRAGMA journal_mode").toString(), QString("wal"));
        QVERIFY(scalar("PRAGMA busy_timeout").toInt() > 0);
        sql("INSERT INTO Godown (GID, GName) VALUES (1, 'G')");
        for (const QString &file : {path(), path() + "-wal", path() + "-shm"}) {
            QVERIFY2(QFile::exists(file), qPrintable(file));
            QCOMPARE(QFile::permissions(file) & kOthers, QFile::Permissions());
        }
        for (const QString &folder : {m_dir.filePath("Store"), m_dir.filePath("Store/DataBase")})
            QCOMPARE(QFile::permissions(folder) & kOthers, QFile::Permissions());
    }

    void workingLinesBelongToTheirConnection()
    {
        sql("INSERT INTO TempStockIssue (SNO, RNDT, QtyOut) VALUES (1, 'LOTA', 5)");
        sql("INSERT INTO TempStockIn (SNO, RNDT, Qty) VALUES (1, 'NEWA', 7)");
        QVERIFY(otherExec("INSERT INTO TempStockIssue (SNO, RNDT, QtyOut) VALUES (1, 'LOTB', 9)"));
        QCOMPARE(otherScalar("SELECT group_concat(RNDT) FROM TempStockIssue").toString(), QString("LOTB"));
        QCOMPARE(otherScalar("SELECT COUNT(*) FROM TempStockIn").toInt(), 0);
        QCOMPARE(column("SELECT RNDT FROM TempStockIssue"), QStringList{"LOTA"});

        // Emptying one screen's lines leaves the other's.
        QVERIFY(otherExec("DELETE FROM TempStockIssue"));
        QCOMPARE(column("SELECT RNDT FROM TempStockIssue"), QStringList{"LOTA"});
        QCOMPARE(column("SELECT RNDT FROM TempStockIn"), QStringList{"NEWA"});
    }

    void saveWaitsForTheWriteLockThenSaysBusy()
    {
        sql("PRAGMA busy_timeout = 200");
        QVERIFY(otherExec("BEGIN IMMEDIATE"));
        QVERIFY(otherExec("INSERT INTO Godown (GID, GName) VALUES (7, 'held')"));
        try {
            TransactionGuard guard;
            QFAIL("the write lock was taken twice");
        } catch (const DbError &e) {
            QVERIFY(e.busy());
        }
        QVERIFY(!Database::inTransaction());
        QVERIFY(otherExec("COMMIT"));

        // Free again: the guard holds the lock from its first statement and
        // the other connection's write is the one that waits.
        TransactionGuard guard;
        QVERIFY(Database::inTransaction());
        QVERIFY(otherExec("PRAGMA busy_timeout = 100"));
        QVERIFY(!otherExec("INSERT INTO Godown (GID, GName) VALUES (8, 'late')"));
        sql("INSERT INTO Godown (GID, GName) VALUES (9, 'mine')");
        guard.commit();
        QVERIFY(!Database::inTransaction());
        QCOMPARE(otherScalar("SELECT group_concat(GID) FROM (SELECT GID FROM Godown ORDER BY GID)").toString(),
                 QString("7,9"));
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
