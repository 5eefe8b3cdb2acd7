/*
 * Qt Test cases that check the schema a test database is opened with: which tables and views exist
 * and their column order, the seeded Info rows, what the views return over a small set of rows,
 * the upgrade step, look-alike letter folding, and how file databases are created, reopened and
 * refused. The two helpers in the anonymous namespace read column and object names, switching on
 * testOnServer() so that the same checks hold on the local file database and on a server.
 */
#include "store/database.h"
#include "store/dialect.h"
#include "store/queries.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Returns the column names of a table or view in declared order, read from a select that yields no
// rows.
QStringList columnsOf(const QString &table)
{
    QStringList cols;
    QSqlQuery q = runQuery("SELECT * FROM " + table + " LIMIT 0");
    cols = Dialect::columnNames(q);
    cols.removeAll(QStringLiteral("rowid")); // the server's stand-in for SQLite's hidden key
    return cols;
}

// Names of the schema's tables or views, lower case (a server keeps no other).
QStringList objects(const QString &type)
{
    // A server is asked through information_schema for base tables or views in the current schema,
    // and the local file through sqlite_master by type; both skip schema_version, the local query
    // also skips sqlite_ tables, and both sort by name.
    const QString sql = testOnServer()
        ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema()"
                         " AND table_type = CASE WHEN ? = 'view' THEN 'VIEW' ELSE 'BASE TABLE' END"
                         " AND table_name <> 'schema_version' ORDER BY table_name")
        : QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type=? AND name NOT LIKE 'sqlite_%' "
                         "AND name <> 'schema_version' ORDER BY lower(name)");
    // The type, 'table' or 'view', is the one bound value in either statement.
    return column(sql, {type});
}
} // namespace

class TestSchema : public QObject
{
    Q_OBJECT
private slots:
    void init() { openTestDatabase(); }
    void cleanup() { Database::close(); }

    void tablesAndViewsExist()
    {
        // Exactly 21 tables besides schema_version; views are compared by their lower-case names.
        QCOMPARE(objects("table").size(), 21);
        QCOMPARE(objects("view"),
                 QStringList({"qcontbal", "qcontpaid", "qinvlog", "qissuelog", "qstindetail",
                              "qstoutdetail", "qsupbal", "qsupprec", "qtynet"}));
        // The lists are compared in order, so reordering columns or adding one anywhere fails
        // these checks.
        QCOMPARE(columnsOf("Stockin"),
                 QStringList({"InvNo", "SNO", "RNDT", "DateIn", "VReg", "Marka", "CpName", "Pack", "PSize",
                              "Qty", "PRate", "PDays", "EDays", "QtyIssue", "QtyBal", "GID"}));
        QCOMPARE(columnsOf("ContAcc"),
                 QStringList({"CID", "Dat", "SNO", "Details", "Pack", "Rate", "Qty", "AmtDue", "AmtPaid",
                              "Balance", "Loc", "InvNo", "RNDT"}));
        // Every numbered migration in the resources has been applied.
        const QStringList scripts = QDir(":/store/migrations").entryList({"*.sql"}, QDir::Files, QDir::Name);
        // Migration file names start with a four-digit number, and the recorded version must equal
        // that of the last file in name order.
        QVERIFY(!scripts.isEmpty());
        QCOMPARE(Database::schemaVersion(), scripts.last().left(4).toInt());
        // The working lines are the connection's own.
        QCOMPARE(column(testOnServer() ? "SELECT relname FROM pg_class WHERE relpersistence = 't' AND relkind = 'r'"
                                         " ORDER BY relname"
                                       : "SELECT lower(name) FROM sqlite_temp_master WHERE type='table' ORDER BY name"),
                 QStringList({"tempstockin", "tempstockissue"}));
    }

    void infoRowsAreFilled()
    {
        // Six Info rows numbered 1 to 6 are seeded, all with Vallu2 '1', and the first three have
        // a nonempty Vallu.
        QCOMPARE(CountRows("Info", "Nbr BETWEEN 1 AND 6"), 6);
        QCOMPARE(CountRows("Info", "Vallu2='1'"), 6);
        // COALESCE treats a null Vallu as empty, so nulls do not count as filled.
        QCOMPARE(CountRows("Info", "Nbr<=3 AND COALESCE(Vallu,'')<>''"), 3);
    }

    void namesCompareWithoutCase()
    {
        sql("INSERT INTO Packing (PID, PName) VALUES (1, 'Bag')");
        // PName equality ignores case, so 'BAG' finds 'Bag'.
        QCOMPARE(CountRows("Packing", "PName=?", {"BAG"}), 1);
        QCOMPARE(CountRows("stockIN", "1=1"), 0); // table names too
    }

    void viewColumns_data()
    {
        // Each row gives a view and its expected columns in order, comma-joined.
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("columns");
        QTest::newRow("QtyNet") << "QtyNet" << "RNDT,Qty,QtyO";
        QTest::newRow("QStInDetail") << "QStInDetail"
                                     << "InvNo,SNO,RNDT,DateIn,VReg,Marka,CpName,Pack,PSize,Qty,PRate,PDays,"
                                        "EDays,QtyIssue,QtyBal,GID,GName,SID,SName,SAddress,Contact,CID,Dat";
        QTest::newRow("QStOutDetail") << "QStOutDetail"
                                      << "IssNo,SNO,RNDT,DateIn,DateOut,Pack,PSize,Marka,PDays,EDays,BQty,TDays,"
                                         "Rate,QtyOut,Total,SID,CID,Dat,SName,SAddress,Contact,CpName,GID,GName";
        QTest::newRow("QInvLog") << "QInvLog" << "InvNo,SID,SName,SAddress,Contact,Dat,CName,CAddress";
        QTest::newRow("QIssueLog") << "QIssueLog" << "IssNo,SID,SName,SAddress,Contact,Dat,CName,CAddress";
        QTest::newRow("QSupBal") << "QSupBal" << "SID,Bal";
        QTest::newRow("QContBal") << "QContBal" << "CID,Bal";
        QTest::newRow("QSuppRec") << "QSuppRec" << "SID,SName,SAddress,Dat,Details,AmtRec";
        QTest::newRow("QContPaid") << "QContPaid" << "CID,CName,CAddress,Dat,Details,AmtPaid";
    }
    void viewColumns()
    {
        QFETCH(QString, view);
        QFETCH(QString, columns);
        QCOMPARE(columnsOf(view), columns.split(','));
    }

    void viewRows()
    {
        // One supplier with an invoice of two lots, one lot issued twice, a second supplier with
        // nothing, one contractor and a few account lines; the checks below read each view over
        // these rows.
        sql("INSERT INTO Supplier (SID, SName, SAddress, Contact) VALUES (1, 'Ali', 'Town', '0300')");
        sql("INSERT INTO Supplier (SID, SName, SAddress, Contact) VALUES (2, 'Umar', '..', '00')");
        sql("INSERT INTO Contractor (CID, CName, CAddress) VALUES (4, 'Rafiq', 'Mandi')");
        sql("INSERT INTO Godown (GID, GName) VALUES (1, 'G-1')");
        sql("INSERT INTO StinM (InvNo, Dat, SID, CID) VALUES (1, '2026-01-05', 1, 4)");
        sql("INSERT INTO Stockin (InvNo, SNO, RNDT, Qty, CpName, GID) VALUES (1, 1, 'AKEY', 100, 'Co', 1)");
        sql("INSERT INTO Stockin (InvNo, SNO, RNDT, Qty, CpName, GID) VALUES (1, 2, 'BKEY', 50, 'Co', 1)");
        sql("INSERT INTO IssM (IssNo, Dat, SID, CID) VALUES (1, '2026-02-01', 1, 0)");
        sql("INSERT INTO StockIssue (IssNo, SNO, RNDT, QtyOut, Total) VALUES (1, 1, 'AKEY', 30, 90)");
        sql("INSERT INTO StockIssue (IssNo, SNO, RNDT, QtyOut, Total) VALUES (1, 2, 'AKEY', 5, 10)");
        sql("INSERT INTO SuppAcc (SID, SNO, AmtDue, AmtRec, Balance) VALUES (1, 1, 500, 0, 500)");
        sql("INSERT INTO SuppAcc (SID, SNO, AmtDue, AmtRec, Balance) VALUES (1, 2, 0, 200, 300)");
        sql("INSERT INTO ContAcc (CID, SNO, AmtDue, AmtPaid, Balance) VALUES (4, 1, 60, 0, 60)");

        // A never-issued lot has an empty issued total, not 0.
        QCOMPARE(scalar("SELECT QtyO FROM QtyNet WHERE RNDT='AKEY'").toDouble(), 35.0);
        QVERIFY(scalar("SELECT QtyO FROM QtyNet WHERE RNDT='BKEY'").isNull());
        // QtyNet has one row per lot, issued or not, so two.
        QCOMPARE(scalar("SELECT COUNT(*) FROM QtyNet").toInt(), 2);

        QCOMPARE(scalar("SELECT COUNT(*) FROM QStInDetail").toInt(), 2);
        // The detail view joins in the supplier name, godown name and invoice date.
        QCOMPARE(scalar("SELECT SName || '/' || GName || '/' || Dat FROM QStInDetail WHERE RNDT='BKEY'").toString(),
                 QString("Ali/G-1/2026-01-05"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM QStOutDetail").toInt(), 2);
        // Issue rows show the company name and godown of the lot they drew from.
        QCOMPARE(scalar("SELECT CpName || '/' || GName || '/' || SName FROM QStOutDetail WHERE SNO=1").toString(),
                 QString("Co/G-1/Ali"));
        QCOMPARE(scalar("SELECT CName FROM QInvLog WHERE InvNo=1").toString(), QString("Rafiq"));
        // The issue was made with contractor 0, which matches no contractor, so no name comes
        // back.
        QVERIFY(scalar("SELECT CName FROM QIssueLog WHERE IssNo=1").isNull());

        // Supplier 1's balance is 300, which is both 500 due less 200 received and the Balance of
        // its last line; supplier 2, with no lines, shows 0.
        QCOMPARE(scalar("SELECT Bal FROM QSupBal WHERE SID=1").toDouble(), 300.0);
        QCOMPARE(scalar("SELECT Bal FROM QSupBal WHERE SID=2").toDouble(), 0.0);
        QCOMPARE(scalar("SELECT Bal FROM QContBal WHERE CID=4").toDouble(), 60.0);
        // Only the line with an amount received appears, so the 500-due line is left out.
        QCOMPARE(scalar("SELECT COUNT(*) FROM QSuppRec").toInt(), 1);
        QCOMPARE(scalar("SELECT AmtRec FROM QSuppRec").toDouble(), 200.0);
        // The one ContAcc line has nothing paid, so QContPaid is empty.
        QCOMPARE(scalar("SELECT COUNT(*) FROM QContPaid").toInt(), 0);
    }

    void upgradeAddsMissingColumnsAndIsIdempotent()
    {
        // An older ContAcc without InvNo.
        sql(testOnServer() ? "DROP TABLE ContAcc CASCADE" : "DROP TABLE ContAcc"); // a server drops its views too
        // The older table has no InvNo, and one invoice has a null contractor.
        sql("CREATE TABLE ContAcc (CID INTEGER, Dat TEXT, SNO INTEGER, Details TEXT, AmtDue REAL, AmtPaid REAL,"
            " Balance REAL, Loc INTEGER, RNDT TEXT)");
        sql("INSERT INTO ContAcc (CID, SNO) VALUES (1, 1), (1, 2)");
        sql("INSERT INTO StinM (InvNo, SID, CID) VALUES (1, 1, NULL)");
        // The upgrade adds InvNo with 0 in existing rows and turns the null CID into 0.
        Database::RunSchemaUpgrade();
        QCOMPARE(CountRows("ContAcc", "InvNo=0"), 2);
        QCOMPARE(CountRows("StinM", "CID=0"), 1);
        const QStringList before = columnsOf("ContAcc");
        // A second run must leave the columns and values as they were.
        Database::RunSchemaUpgrade();
        QCOMPARE(columnsOf("ContAcc"), before);
        QCOMPARE(CountRows("ContAcc", "InvNo=0"), 2);
    }

    void foldingMatchesLookAlikes_data()
    {
        // Each pair has an Arabic-form spelling stored and the Urdu-form spelling typed; kfold
        // brings both to one form so LIKE finds the row.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::newRow("yeh") << QString::fromUtf8("علي") << QString::fromUtf8("علی");
        QTest::newRow("kaf") << QString::fromUtf8("كريم") << QString::fromUtf8("کریم");
        QTest::newRow("heh") << QString::fromUtf8("الله") << QString::fromUtf8("اللہ");
        QTest::newRow("teh marbuta") << QString::fromUtf8("فاطمة") << QString::fromUtf8("فاطمۃ");
        QTest::newRow("alef maksura") << QString::fromUtf8("موسى") << QString::fromUtf8("موسی");
        QTest::newRow("ae") << QString::fromUtf8("بندە") << QString::fromUtf8("بندہ");
        // Folding also drops diacritic marks.
        QTest::newRow("diacritics") << QString::fromUtf8("مُحَمَّد") << QString::fromUtf8("محمد");
    }
    void foldingMatchesLookAlikes()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        sql("INSERT INTO Supplier (SID, SName) VALUES (1, ?)", {stored});
        QCOMPARE(CountRows("Supplier", "kfold(SName) LIKE '%' || kfold(?) || '%'", {typed}), 1);
        // Plain = compares without folding, so it matches only when the two texts are the same.
        QCOMPARE(CountRows("Supplier", "SName = ?", {typed}), stored == typed ? 1 : 0);
    }

    // The program's own keyboard types ہ + ٔ where other keyboards type ۂ:
    // stored and searched, both are one name.
    void composedLettersAreOneName_data()
    {
        QTest::addColumn<QString>("composed");
        QTest::addColumn<QString>("decomposed");
        QTest::newRow("heh goal hamza") << QString::fromUtf8("بیٹۂ") << QString::fromUtf8("بیٹہ\u0654");
        QTest::newRow("alef madda") << QString::fromUtf8("آم") << QString::fromUtf8("ا\u0653م");
        QTest::newRow("yeh barree hamza") << QString::fromUtf8("جاۓ") << QString::fromUtf8("جاے\u0654");
        QTest::newRow("waw hamza") << QString::fromUtf8("مؤمن") << QString::fromUtf8("مو\u0654من");
    }
    void composedLettersAreOneName()
    {
        QFETCH(QString, composed);
        QFETCH(QString, decomposed);
        // foldLookAlikes maps the composed and the decomposed form to the same text.
        QCOMPARE(Database::foldLookAlikes(decomposed), Database::foldLookAlikes(composed));
        // Both directions are tried: store one form, search with the other.
        for (const auto &[stored, typed] : {std::pair{composed, decomposed}, std::pair{decomposed, composed}}) {
            sql("DELETE FROM Supplier");
            execSql("INSERT INTO Supplier (SID, SName) VALUES (1, ?)", {stored});
            QCOMPARE(CountRows("Supplier", "kfold(SName) LIKE '%' || kfold(?) || '%'", {typed}), 1);
            // Plain = matches across forms here, unlike the look-alike pairs above.
            QCOMPARE(CountRows("Supplier", "SName = ?", {typed}), 1);
            // Whichever form went in, the stored name reads back in the composed form.
            QCOMPARE(scalar("SELECT SName FROM Supplier").toString(), composed);
        }
    }

    void fileDatabaseIsCreatedOnceAndReopened()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Kesta/DataBase/KestaData.db");
        QString error;
        // open creates the missing folders on the path and the file itself.
        QVERIFY2(Database::open(path, &error), qPrintable(error));
        sql("INSERT INTO Godown (GID, GName) VALUES (1, 'G')");
        Database::close();
        QVERIFY(Database::open(path, &error));
        // Reopening keeps the row, and Info still holds only the six seeded rows.
        QCOMPARE(CountRows("Godown", "1=1"), 1);
        QCOMPARE(CountRows("Info", "1=1"), 6); // migrations not applied twice
    }

    void migrationMissingBelowTheHighestIsApplied()
    {
        // A database that took a higher number before a lower one landed.
        QTemporaryDir dir;
        const QString path = dir.filePath("KestaData.db");
        QString error;
        QVERIFY2(Database::open(path, &error), qPrintable(error));
        // Removing version 3 and its table, and putting a TempStockIn table into the file, sets up
        // that case.
        sql("DELETE FROM schema_version WHERE version=3");
        sql("DROP TABLE FileMark");
        sql("CREATE TABLE TempStockIn (SNO INTEGER, RNDT TEXT)");
        Database::close();
        // Reopening applies version 3 again, so every shipped number is listed, FileMark is back,
        // and the file's own TempStockIn is gone.
        QVERIFY2(Database::open(path, &error), qPrintable(error));
        QStringList shipped;
        for (const QString &script : QDir(":/store/migrations").entryList({"*.sql"}, QDir::Files, QDir::Name))
            shipped << QString::number(script.left(4).toInt());
        QCOMPARE(column("SELECT version FROM schema_version ORDER BY version"), shipped);
        QCOMPARE(column("SELECT name FROM sqlite_master WHERE name IN ('FileMark', 'TempStockIn')"),
                 QStringList{"FileMark"});
    }

    void failingPathsReportTheirError()
    {
        QTemporaryDir dir;
        // The database folder cannot be made below a plain file.
        QFile blocker(dir.filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString error;
        // open fails and fills error when the folder cannot be made.
        QVERIFY(!Database::open(dir.filePath("file/DataBase/KestaData.db"), &error));
        QVERIFY(!error.isEmpty());
        // A file that is not a database.
        QFile junk(dir.filePath("junk.db"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        error.clear();
        // A file of 4096 'x' bytes is refused too, and a failed open leaves no connection
        // registered under kConnectionName.
        QVERIFY(!Database::open(junk.fileName(), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QSqlDatabase::contains(kConnectionName));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
