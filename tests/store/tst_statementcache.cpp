/*
 * Qt Test cases for the statement cache behind runQuery on the local SQLite connection: the same
 * text compiles once, nested runs of one text each get their own statement, values and records
 * match Qt's own driver, failures throw DbError without spoiling the cached statement, schema
 * changes are picked up, and closing with a query still held releases the file. plainQuery gives
 * the reference results through a QSqlQuery prepared afresh on each call.
 */
#include "store/database.h"
#include "store/dberror.h"
#include "store/queries.h"
#include "store/statementcache.h"
#include "testdb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The same statement through Qt's own driver, compiled afresh.
QSqlQuery plainQuery(const QString &statement, const QVariantList &binds = {})
{
    // Prepared directly on the connection on every call, so the result does not come from the
    // cache; any failure stops the whole run.
    QSqlQuery q(Database::connection());
    q.setForwardOnly(true);
    if (!q.prepare(statement))
        qFatal("%s", qPrintable(q.lastError().text()));
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
    return q;
}
} // namespace

class TestStatementCache : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        openTestDatabase();
        // Every case is skipped on a server.
        if (testOnServer())
            QSKIP("the cache holds SQLite's compiled statements; a server prepares its own");
    }
    void cleanup() { Database::close(); }

    void repeatedStatementsCompileOnceAndNestSafely()
    {
        for (int sid = 1; sid <= 3; ++sid)
            sql("INSERT INTO Supplier (SID, SName) VALUES (?, ?)", {sid, QString("s%1").arg(sid)});
        // compiledCount counts compilations, so five equal lookups must add exactly one.
        const int before = StatementCache::compiledCount();
        for (int i = 0; i < 5; ++i)
            QCOMPARE(LookupValue("Supplier", "SName", "SID=?", {2}).toString(), QString("s2"));
        QCOMPARE(StatementCache::compiledCount(), before + 1);

        // The same text run again while the first run is being read gets its
        // own statement; neither disturbs the other.
        const QString all = "SELECT SID FROM Supplier ORDER BY SID";
        QStringList pairs;
        // Outer and inner run the same text; the nine pairs show that each read all three rows
        // without resetting the other.
        QSqlQuery outer = runQuery(all);
        while (outer.next()) {
            QSqlQuery inner = runQuery(all);
            while (inner.next())
                pairs << QString("%1%2").arg(outer.value(0).toInt()).arg(inner.value(0).toInt());
        }
        QCOMPARE(pairs.join(','), QString("11,12,13,21,22,23,31,32,33"));

        // A query given up halfway leaves nothing half-read for the next run.
        {
            // The query is dropped after one row, and the next run of the same text must still
            // return all three rows from the first.
            QSqlQuery part = runQuery(all);
            QVERIFY(part.next());
        }
        QCOMPARE(column(all), QStringList({"1", "2", "3"}));
    }

    void valuesRecordsAndIdsMatchQtsDriver()
    {
        sql("CREATE TEMP TABLE V (a, b, c, d, e, f)");
        const QString urdu = QString::fromUtf8("سٹاک کا اندراج");
        // One value of each kind: a 64-bit integer, 1 shifted by 40, a real, Urdu text, a null,
        // bytes with an embedded zero, and a bool.
        const QVariantList row{qlonglong(1) << 40, 2.5, urdu, QVariant(), QByteArray("\x01\x00\x02", 3), true};
        // lastInsertId gives the new rowid, 1 in the fresh temporary table.
        const QVariant id = runQuery("INSERT INTO V VALUES (?, ?, ?, ?, ?, ?)", row).lastInsertId();
        QCOMPARE(id, QVariant(qlonglong(1)));
        sql("INSERT INTO V VALUES (7, 0.1, 'x', NULL, NULL, 0)");

        const QString select = "SELECT a AS \"first\", b, c, d, e, f, a + b FROM V ORDER BY rowid";
        QSqlQuery cached = runQuery(select);
        QSqlQuery plain = plainQuery(select);
        QCOMPARE(cached.record().count(), plain.record().count());
        for (int c = 0; c < plain.record().count(); ++c)
            QCOMPARE(cached.record().fieldName(c), plain.record().fieldName(c));
        int rows = 0;
        while (plain.next()) {
            QVERIFY(cached.next());
            ++rows;
            for (int c = 0; c < plain.record().count(); ++c) {
                const QVariant mine = cached.value(c);
                const QVariant theirs = plain.value(c);
                QCOMPARE(mine.typeId(), theirs.typeId());
                QCOMPARE(mine.isNull(), theirs.isNull());
                // Type, nullness and value must all agree with Qt's driver, and the alias must
                // work as a column name.
                QCOMPARE(mine, theirs);
            }
            QCOMPARE(cached.value("first"), plain.value("first"));
        }
        QVERIFY(!cached.next());
        QCOMPARE(rows, 2);

        // numRowsAffected counts both updated rows.
        QCOMPARE(runQuery("UPDATE V SET b = b + 1").numRowsAffected(), 2);
    }

    void failuresThrowAndLeaveTheStatementUsable()
    {
        // A syntax error, too many bound values and two statements in one text all throw.
        QVERIFY_THROWS_EXCEPTION(DbError, runQuery("SELEC 1"));
        QVERIFY_THROWS_EXCEPTION(DbError, runQuery("SELECT ?", {1, 2}));
        QVERIFY_THROWS_EXCEPTION(DbError, runQuery("SELECT 1; SELECT 2"));
        const QString insert = "INSERT INTO Godown (GID, GName) VALUES (?, ?)";
        runQuery(insert, {1, "a"});
        try {
            // A second GID 1 breaks the unique key and the error text says so; the same insert
            // must still take GID 2 afterward.
            runQuery(insert, {1, "b"});
            QFAIL("a duplicate key went in");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains("UNIQUE"), qPrintable(e.text()));
        }
        runQuery(insert, {2, "b"});
        QCOMPARE(column("SELECT GName FROM Godown ORDER BY GID"), QStringList({"a", "b"}));
    }

    void tablesDroppedAndMadeAgainAreSeenAfresh()
    {
        const QString read = "SELECT * FROM Scratch";
        sql("CREATE TEMP TABLE Scratch (a)");
        sql("INSERT INTO Scratch VALUES (1)");
        QCOMPARE(runQuery(read).record().count(), 1);
        sql("DROP TABLE Scratch");
        // After the drop the same text no longer compiles and throws; once the table is made again
        // with two columns, the new shape is read.
        QVERIFY_THROWS_EXCEPTION(DbError, runQuery(read));
        sql("CREATE TEMP TABLE Scratch (a, b)");
        sql("INSERT INTO Scratch VALUES (1, 2)");
        QSqlQuery q = runQuery(read);
        QCOMPARE(q.record().count(), 2);
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toInt(), 2);
    }

    void closingWithAQueryStillHeldReleasesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("cache.db");
        QString error;
        QVERIFY2(Database::open(path, &error), qPrintable(error));
        sql("INSERT INTO Godown (GID, GName) VALUES (1, 'a'), (2, 'b')");
        QSqlQuery held = runQuery("SELECT GID FROM Godown ORDER BY GID");
        QVERIFY(held.next());
        // Closing while a query is held is allowed; the held query then gives no row and no value,
        // and the file opens again with its rows intact.
        Database::close();
        QVERIFY(!held.next());
        QVERIFY(!held.value(0).isValid());

        QVERIFY2(Database::open(path, &error), qPrintable(error));
        QCOMPARE(column("SELECT GName FROM Godown ORDER BY GID"), QStringList({"a", "b"}));
    }
};

QTEST_GUILESS_MAIN(TestStatementCache)
#include "tst_statementcache.moc"
