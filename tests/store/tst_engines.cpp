/*
 * Checks that the SQLite and PostgreSQL stores behave alike. It covers the kfold SQL function
 * against the program's own fold, the translation of table definitions, temporary working tables,
 * nested transaction guards and URDU ordering. For the schema, each engine's system tables are
 * reduced to a Catalogue of lowercased names, so that the two engines can be compared key by key.
 * The server comparison runs only when testOnServer is true. It then opens a second, in-memory
 * SQLite connection under kSQLiteSide beside the server one, which cleanup also closes.
 */
#include "store/database.h"
#include "store/dialect.h"
#include "store/queries.h"
#include "store/transaction.h"
#include "testdb.h"

#include <QMap>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// Name of the in-memory SQLite connection that bothEnginesHaveOneSchema builds beside the
// server's.
const char *const kSQLiteSide = "KestaSQLiteSide";

// Tables with their columns, indexes with their table, columns and
// uniqueness, and views: what both engines must make of the migrations.
struct Catalogue
{
    // Table name mapped to its column names in order.
    QMap<QString, QStringList> tables;
    // Index name mapped to text such as "stockin(rndt,sno) unique", so that index definitions
    // compare as plain strings.
    QMap<QString, QString> indexes;
    QStringList views;
};

QStringList lowered(QStringList names)
{
    for (QString &n : names)
        n = n.toLower();
    return names;
}

// Collects column col of every row as text; a failing statement ends the whole test process with
// qFatal.
QStringList rows(QSqlDatabase db, const QString &sql, int col = 0)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    QStringList out;
    while (q.next())
        out << q.value(col).toString();
    return out;
}

Catalogue sqliteCatalogue(QSqlDatabase db)
{
    Catalogue c;
    // SQLite's own sqlite_ tables are left out; column 1 of table_info is the column name.
    for (const QString &t : rows(db, "SELECT name FROM sqlite_master WHERE type='table'"
                                     " AND name NOT LIKE 'sqlite_%'"))
        c.tables.insert(t.toLower(), lowered(rows(db, "PRAGMA table_info(" + t + ")", 1)));
    // Indexes with no SQL text are the automatic ones SQLite makes for keys and constraints;
    // leaving them out matches the server side's leaving out of key indexes.
    const QStringList names = rows(db, "SELECT name FROM sqlite_master WHERE type='index' AND sql IS NOT NULL");
    const QStringList tables = rows(db, "SELECT tbl_name FROM sqlite_master WHERE type='index' AND sql IS NOT NULL");
    for (int i = 0; i < names.size(); ++i) {
        // Uniqueness is read from the CREATE statement; column 2 of index_info is the indexed
        // column's name.
        const bool unique = rows(db, "SELECT sql FROM sqlite_master WHERE name='" + names[i] + "'")
                                .value(0).contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive);
        c.indexes.insert(names[i].toLower(), tables[i].toLower() + '(' + lowered(rows(db, "PRAGMA index_info(" + names[i] + ")", 2)).join(',')
                                                 + (unique ? ") unique" : ")"));
    }
    c.views = lowered(rows(db, "SELECT name FROM sqlite_master WHERE type='view'"));
    c.views.sort();
    return c;
}

Catalogue serverCatalogue(QSqlDatabase db)
{
    Catalogue c;
    for (const QString &t : rows(db, "SELECT table_name FROM information_schema.tables"
                                     " WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'")) {
        QStringList cols = rows(db, "SELECT column_name FROM information_schema.columns WHERE table_schema = "
                                    "current_schema() AND table_name = '" + t + "' ORDER BY ordinal_position");
        // Dropped so the server's column lists match SQLite's, where rowid is never listed.
        cols.removeAll(QStringLiteral("rowid")); // SQLite's implicit key, made a column here
        c.tables.insert(t, cols);
    }
    // Parses the server's index text. For example, "CREATE UNIQUE INDEX ix ON stockin USING btree
    // (rndt, sno)" gives "stockin(rndt,sno) unique" once the spaces are removed; any other shape
    // stops the test process.
    static const QRegularExpression shape(QStringLiteral("^CREATE (UNIQUE )?INDEX \\S+ ON \\S+ USING btree \\(([^)]*)\\)"));
    QSqlQuery q(db);
    // Primary key indexes, named with _pkey, are left out to match SQLite's automatic ones.
    q.exec("SELECT indexname, tablename, indexdef FROM pg_indexes WHERE schemaname = current_schema()"
           " AND indexname NOT LIKE '%_pkey'");
    while (q.next()) {
        const QRegularExpressionMatch m = shape.match(q.value(2).toString());
        if (!m.hasMatch())
            qFatal("an index of an unexpected shape: %s", qPrintable(q.value(2).toString()));
        c.indexes.insert(q.value(0).toString(), q.value(1).toString() + '(' + m.captured(2).remove(' ')
                                                    + (m.captured(1).isEmpty() ? ")" : ") unique"));
    }
    c.views = rows(db, "SELECT table_name FROM information_schema.views WHERE table_schema = current_schema()");
    c.views.sort();
    return c;
}

} // namespace

class TestEngines : public QObject
{
    Q_OBJECT
private slots:
    void init() { openTestDatabase(); }
    void cleanup()
    {
        Database::close();
        Database::close(kSQLiteSide);
    }

    // The engine's kfold() and the program's own fold give the same text.
    void foldIsTheSameInSqlAndCode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        // Each row gives a text and the fold both sides must make of it.
        QTest::newRow("yeh and alef maksura") << QString::fromUtf8("علي موسى") << QString::fromUtf8("علی موسی");
        QTest::newRow("kaf") << QString::fromUtf8("كريم") << QString::fromUtf8("کریم");
        QTest::newRow("heh and ae") << QString::fromUtf8("الله بندە") << QString::fromUtf8("اللہ بندہ");
        QTest::newRow("teh marbuta") << QString::fromUtf8("فاطمة") << QString::fromUtf8("فاطمۃ");
        QTest::newRow("harakat and superscript alef") << QString::fromUtf8("مُحَمَّد رحمٰن") << QString::fromUtf8("محمد رحمن");
        QTest::newRow("composed before folding") << QString::fromUtf8("بیٹہ\u0654") << QString::fromUtf8("بیٹۂ");
        QTest::newRow("small high yeh kept") << QString::fromUtf8("\u06E6") << QString::fromUtf8("\u06E6");
        QTest::newRow("latin untouched") << QString("Ali Khan 12") << QString("Ali Khan 12");
    }
    // Both the program's fold and the SQL kfold must give the expected text, and kfold must pass
    // NULL through as NULL.
    void foldIsTheSameInSqlAndCode()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(Database::foldLookAlikes(text), folded);
        QCOMPARE(scalar("SELECT kfold(?)", {text}).toString(), folded);
        QVERIFY(scalar("SELECT kfold(NULL)").isNull());
    }

    // A folded name matches without letter case, as LIKE does on SQLite.
    void foldedSearchIgnoresCase()
    {
        // With kfold on both sides of LIKE, "ali%" matches rows 1 and 2 whatever their letter
        // case, and not row 3.
        sql("INSERT INTO Supplier (SID, SName) VALUES (1, 'Ali Khan'), (2, 'ALIYA'), (3, 'Umar')");
        QCOMPARE(column("SELECT SID FROM Supplier WHERE kfold(SName) LIKE kfold(?) ORDER BY SID", {"ali%"}),
                 QStringList({"1", "2"}));
    }

    void definitionsTranslate_data()
    {
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("server");
        QTest::newRow("types") << "CREATE TABLE T (A INTEGER, B REAL, C TEXT, D TEXT COLLATE NOCASE)"
                               << "CREATE TABLE T (A BIGINT, B DOUBLE PRECISION, C TEXT, D CITEXT)";
        QTest::newRow("text key") << "CREATE TABLE F (Name TEXT PRIMARY KEY COLLATE NOCASE, Value TEXT)"
                                  << "CREATE TABLE F (Name CITEXT PRIMARY KEY, Value TEXT)";
        QTest::newRow("temporary index") << "CREATE INDEX IF NOT EXISTS temp.ix_t ON T (A)"
                                         << "CREATE INDEX IF NOT EXISTS ix_t ON T (A)";
        QTest::newRow("words inside names") << "CREATE TABLE RealTexts (Integers TEXT)"
                                            << "CREATE TABLE RealTexts (Integers TEXT)";
    }
    // SQLite text passes through unchanged, while the server form maps types and NOCASE collation.
    // It changes only whole words, leaving names such as RealTexts and Integers alone.
    void definitionsTranslate()
    {
        QFETCH(QString, sqlite);
        QFETCH(QString, server);
        QCOMPARE(Dialect::definition(Dialect::Engine::SQLite, sqlite), sqlite);
        QCOMPARE(Dialect::definition(Dialect::Engine::PostgreSQL, sqlite), server);
    }

    // The same migrations make the same tables, columns, indexes and views.
    void bothEnginesHaveOneSchema()
    {
        if (!testOnServer())
            QSKIP("compares with a PostgreSQL server: set KESTA_TEST_PG");
        QString error;
        QVERIFY2(Database::open(":memory:", &error, nullptr, kSQLiteSide), qPrintable(error));
        const Catalogue lite = sqliteCatalogue(QSqlDatabase::database(kSQLiteSide));
        const Catalogue server = serverCatalogue(Database::connection());
        QVERIFY(lite.tables.contains("stockin"));
        QCOMPARE(server.tables.keys(), lite.tables.keys());
        for (auto it = lite.tables.cbegin(); it != lite.tables.cend(); ++it)
            QCOMPARE(server.tables.value(it.key()), it.value());
        QCOMPARE(server.indexes.keys(), lite.indexes.keys());
        for (auto it = lite.indexes.cbegin(); it != lite.indexes.cend(); ++it)
            QCOMPARE(server.indexes.value(it.key()), it.value());
        QCOMPARE(server.views, lite.views);
    }

    // The working lines are the connection's own on both engines.
    void workingTablesAreTemporary()
    {
        // Finding the line inserted as ABC by looking for abc shows that RNDT compares without
        // letter case on the active engine.
        sql("INSERT INTO TempStockIn (SNO, RNDT) VALUES (1, 'ABC')");
        QCOMPARE(CountRows("TempStockIn", "RNDT = ?", {"abc"}), 1);
        // Each engine marks temporary tables differently: PostgreSQL by relpersistence 't', SQLite
        // by listing them in sqlite_temp_master.
        const QString temporary = Database::engine() == DbTarget::Engine::PostgreSQL
            ? "SELECT COUNT(*) FROM pg_class WHERE relname = 'tempstockin' AND relpersistence = 't'"
            : "SELECT COUNT(*) FROM sqlite_temp_master WHERE name = 'TempStockIn'";
        QCOMPARE(scalar(temporary).toInt(), 1);
    }

    // Nested guards are savepoints inside one transaction that rolls back whole.
    void nestedGuardsShareOneTransaction()
    {
        QVERIFY(!Database::inTransaction());
        {
            // The outer guard is never committed, so leaving its scope rolls back both inserts,
            // the inner guard's committed row included.
            TransactionGuard outer;
            QVERIFY(Database::inTransaction());
            sql("INSERT INTO Godown (GID, GName) VALUES (1, 'A')");
            {
                TransactionGuard inner;
                sql("INSERT INTO Godown (GID, GName) VALUES (2, 'B')");
                inner.commit();
            }
            QVERIFY(Database::inTransaction());
        }
        QVERIFY(!Database::inTransaction());
        QCOMPARE(CountRows("Godown", "1=1"), 0);
    }

    // Names sort in Urdu dictionary order through the URDU collation.
    void urduCollationOrdersNames()
    {
        // Inserted out of order, so the sorted result must come from the collation and not from
        // insertion order.
        const QStringList names{QString::fromUtf8("یاسر"), QString::fromUtf8("احمد"), QString::fromUtf8("بلال"),
                                QString::fromUtf8("ٹیپو"), QString::fromUtf8("پرویز")};
        for (int i = 0; i < names.size(); ++i)
            sql("INSERT INTO Supplier (SID, SName) VALUES (?, ?)", {i + 1, names[i]});
        QCOMPARE(column("SELECT SName FROM Supplier ORDER BY SName COLLATE URDU"),
                 QStringList({QString::fromUtf8("احمد"), QString::fromUtf8("بلال"), QString::fromUtf8("پرویز"),
                              QString::fromUtf8("ٹیپو"), QString::fromUtf8("یاسر")}));
    }
};

QTEST_GUILESS_MAIN(TestEngines)
#include "tst_engines.moc"
