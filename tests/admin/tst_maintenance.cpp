/*
 * Checks three maintenance tools. DatabaseCopy keeps its copy folder in Info row 4 with a trailing
 * slash, names copies by date, prunes them by age and removes stale hidden .part files.
 * StatementConsole::examine sorts console text into Blank, Read, Write, Refused or Invalid, and
 * run executes at most one statement, taking a copy before a write. DataClear::clicked spreads a
 * tick to its linked boxes, and run empties the chosen tables or, on failure, none of them. init
 * opens a fresh test database and empties a temporary folder; tests that depend on SQLite files or
 * SQLite's authorizer skip when testOnServer() is true.
 */
#include "admin/autobackup.h"
#include "admin/databasecopy.h"
#include "admin/dataclear.h"
#include "admin/statementconsole.h"
#include "shell/session.h"
#include "store/database.h"
#include "store/dberror.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Copy names carry this day as 15-Mar-2024.
const QDate kToday(2024, 3, 15);

void touch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // One byte, so each file made here is non-empty.
    f.write("x");
}

// Reads one value out of a copy on a connection of its own.
QVariant valueInCopy(const QString &path, const QString &statement)
{
    QVariant value;
    {
        // A named connection of its own keeps these reads off the application's connection.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "copyReader");
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(statement) && q.next())
                value = q.value(0);
        }
        // The QSqlDatabase handle goes out of scope before removeDatabase, as Qt requires; a
        // failed open or query leaves the result as an invalid QVariant.
        db.close();
    }
    QSqlDatabase::removeDatabase("copyReader");
    return value;
}

int rowsOf(const char *table)
{
    // The condition 1=1 matches every row, so this counts the whole table.
    return CountRows(QLatin1String(table), "1=1");
}

// One row in every table data clearing may reach, and in the ones it must not.
void fillEveryTable()
{
    // The lot AKEY holds 10 with 4 issued and 6 left, matching one issue line of 4; supplier and
    // contractor balances equal their single ledger entries of 500 and 40.
    sql("INSERT INTO USR (UID, Login, PW) VALUES (1, 'clerk', 'h')");
    sql("INSERT INTO UsrRight (UID, Sect) VALUES (1, 1)");
    sql("INSERT INTO Supplier (SID, SName, Balance) VALUES (1, 'S', 500)");
    sql("INSERT INTO SuppAcc (SID, SNO, AmtDue, Balance) VALUES (1, 1, 500, 500)");
    sql("INSERT INTO Contractor (CID, CName, Balance) VALUES (1, 'C', 40)");
    sql("INSERT INTO ContAcc (CID, SNO, AmtDue, Balance) VALUES (1, 1, 40, 40)");
    sql("INSERT INTO Godown (GID, GName) VALUES (1, 'G')");
    sql("INSERT INTO StinM (InvNo, Dat, SID) VALUES (1, '2024-01-02', 1)");
    sql("INSERT INTO Stockin (InvNo, SNO, RNDT, Qty, QtyIssue, QtyBal, GID) VALUES (1, 1, 'AKEY', 10, 4, 6, 1)");
    sql("INSERT INTO IssM (IssNo, Dat, SID) VALUES (1, '2024-02-02', 1)");
    sql("INSERT INTO StockIssue (IssNo, SNO, RNDT, QtyOut) VALUES (1, 1, 'AKEY', 4)");
    sql("INSERT INTO TempStockIn (SNO, RNDT) VALUES (1, 'TKEY')");
    sql("INSERT INTO ExpHead (EHead, HName) VALUES (1, 'H')");
    sql("INSERT INTO Expenses (SNO, EHead, Amount) VALUES (1, 1, 5)");
    sql("INSERT INTO Bank (BID, Name) VALUES (1, 'B')");
    sql("INSERT INTO BStat (Nbr, BID, Deposite) VALUES (1, 1, 100)");
    sql("INSERT INTO Company (CpID, CmpName) VALUES (1, 'Co')");
    sql("INSERT INTO Packing (PID, PName) VALUES (1, 'P')");
}

DataClear::Ticks ticksOf(const QList<DataClear::Box> &boxes)
{
    // Value-initialised, so every box not listed stays unticked.
    DataClear::Ticks t{};
    for (DataClear::Box b : boxes)
        t[b] = true;
    return t;
}
} // namespace

// Registered so these types can be QTest data columns and QFETCH targets.
Q_DECLARE_METATYPE(DataClear::Ticks)
Q_DECLARE_METATYPE(DataClear::Box)
Q_DECLARE_METATYPE(StatementConsole::Kind)

class TestMaintenance : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void folderIsStoredWithTrailingSlash();
    void copyButtonNeedsRightAndFolder_data();
    void copyButtonNeedsRightAndFolder();
    void copyTwiceOnOneDayKeepsTheSecond();
    void copyCreatesMissingFolder();
    void copyIntoUnusableFolderFails();
    void oldCopiesRemoved_data();
    void oldCopiesRemoved();

    void leftoverPartsOlderThanADayRemoved();
    void consoleRuns_data();
    void consoleRuns();
    void consoleShowsQueryRows();
    void consoleRefuses_data();
    void consoleRefuses();

    void linkedTicks_data();
    void linkedTicks();
    void clearing_data();
    void clearing();
    void clearingKeepsLotsRight();
    void failedClearingChangesNothing();

private:
    QTemporaryDir m_dir;
};

void TestMaintenance::init()
{
    openTestDatabase();
    // The folder is deleted and recreated, so each test starts with it empty.
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
}

void TestMaintenance::folderIsStoredWithTrailingSlash()
{
    // No folder is stored in a fresh database.
    QCOMPARE(DatabaseCopy::storedFolder(), QString());
    DatabaseCopy::storeFolder("/data/copies");
    // A folder stored without a trailing slash gains one.
    QCOMPARE(scalar("SELECT Vallu FROM Info WHERE Nbr=4").toString(), QString("/data/copies/"));
    QCOMPARE(DatabaseCopy::storedFolder(), QString("/data/copies/"));
    // A server's books are copied in its dump format.
    QCOMPARE(DatabaseCopy::copyPath("/data/copies/", kToday),
             QString("/data/copies/15-Mar-2024") + (testOnServer() ? ".dump" : ".db"));
}

void TestMaintenance::copyButtonNeedsRightAndFolder_data()
{
    QTest::addColumn<bool>("saveRight");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("right and folder") << true << "/x/" << true;
    // A folder of spaces counts as none.
    QTest::newRow("no folder") << true << " " << false;
    QTest::newRow("no right") << false << "/x/" << false;
}

void TestMaintenance::copyButtonNeedsRightAndFolder()
{
    QFETCH(bool, saveRight);
    QFETCH(QString, folder);
    QFETCH(bool, enabled);
    SessionRights rights;
    rights.set(1, Right::Save, saveRight);
    rights.set(2, Right::Save, true); // another section's right does not count
    QCOMPARE(DatabaseCopy::canCopy(rights, folder), enabled);
}

void TestMaintenance::copyTwiceOnOneDayKeepsTheSecond()
{
    if (testOnServer())
        QSKIP("copies a SQLite file; a server's copies are made by its own tools");
    // The folder ends in a slash, as storeFolder keeps it.
    const QString folder = m_dir.path() + "/";
    sql("UPDATE Info SET Vallu='first' WHERE Nbr=1");
    const DatabaseCopy::Result first = DatabaseCopy::makeCopy(folder, kToday);
    QVERIFY2(first.ok, qPrintable(first.error));
    QCOMPARE(first.path, folder + "15-Mar-2024.db");
    QCOMPARE(valueInCopy(first.path, "SELECT Vallu FROM Info WHERE Nbr=1").toString(), QString("first"));

    // The second copy, as an automatic one, gets the quicker check.
    sql("UPDATE Info SET Vallu='second' WHERE Nbr=1");
    // A second copy on the same day takes the same name and replaces the first, which is why the
    // file must hold "second".
    const DatabaseCopy::Result second = DatabaseCopy::makeCopy(folder, kToday, DbFile::Check::Quick);
    QVERIFY2(second.ok, qPrintable(second.error));
    QCOMPARE(valueInCopy(second.path, "SELECT Vallu FROM Info WHERE Nbr=1").toString(), QString("second"));
    QCOMPARE(valueInCopy(second.path, "PRAGMA integrity_check").toString(), QString("ok"));
    // Only the day's copy is left: no half-written file beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"15-Mar-2024.db"});
}

void TestMaintenance::copyCreatesMissingFolder()
{
    if (testOnServer())
        QSKIP("copies a SQLite file; a server's copies are made by its own tools");
    // A folder with no trailing slash and missing parents; both copyPath and makeCopy must accept
    // it.
    const QString folder = m_dir.path() + "/a/b";
    const DatabaseCopy::Result r = DatabaseCopy::makeCopy(folder, kToday);
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY(QFile::exists(DatabaseCopy::copyPath(folder, kToday)));
    QVERIFY(r.path.startsWith(folder + "/15-Mar-2024."));
}

void TestMaintenance::copyIntoUnusableFolderFails()
{
    // A file stands where the folder would be.
    const QString blocker = m_dir.path() + "/blocker";
    touch(blocker);
    // The parent of the target is a plain file, so the folder cannot be created.
    const DatabaseCopy::Result r = DatabaseCopy::makeCopy(blocker + "/copies", kToday);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
}

void TestMaintenance::oldCopiesRemoved_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("removed");

    // Copies 7 to 60 days old are removed; younger ones and the one 61 days old are kept.
    QTest::newRow("today") << 0 << false;
    QTest::newRow("6 days") << 6 << false;
    QTest::newRow("7 days") << 7 << true;
    QTest::newRow("60 days") << 60 << true;
    QTest::newRow("61 days") << 61 << false;
}

void TestMaintenance::oldCopiesRemoved()
{
    QFETCH(int, age);
    QFETCH(bool, removed);
    const QString folder = m_dir.path() + "/";
    const QString copy = DatabaseCopy::copyPath(folder, kToday.addDays(-age));
    touch(copy);
    // Files of other names are never touched, even when they look like a date.
    const QString other = folder + showDate(kToday.addDays(-10)) + ".txt";
    touch(other);
    DatabaseCopy::removeOldCopies(folder, kToday);
    QCOMPARE(QFile::exists(copy), !removed);
    QVERIFY(QFile::exists(other));
}

void TestMaintenance::leftoverPartsOlderThanADayRemoved()
{
    const QString folder = m_dir.path() + "/";
    const QDateTime now = QDateTime::currentDateTime();
    // Only the first two go: each is hidden, ends in .part and is over 24 hours old. The third is
    // 23 hours old, visible.part is not hidden, and the last does not end in .part.
    const QStringList names = {".KestaData-101.part", ".15-Mar-2024.db.part", ".KestaData-103.part",
                               "visible.part", "KestaData-105.part.db"};
    const QList<int> hoursOld = {49, 25, 23, 49, 49};
    for (int i = 0; i < names.size(); ++i) {
        touch(folder + names[i]);
        // The file is reopened because setFileTime needs an open device; this backdates its
        // modification time.
        QFile f(folder + names[i]);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(now.addSecs(-3600 * hoursOld[i]), QFileDevice::FileModificationTime));
    }
    DatabaseCopy::removeLeftoverParts(folder, now);
    // An unfinished copy younger than a day may still be written; other names are never touched.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({".KestaData-103.part", "KestaData-105.part.db", "visible.part"}));
}

void TestMaintenance::consoleRuns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ran");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("name"); // Godown 1's name afterwards

    // Blank text is not run at all; the other failures run and report an error.
    QTest::newRow("blank") << "   " << false << false << "G";
    QTest::newRow("update") << " UPDATE Godown SET GName='H' WHERE GID=1 " << true << true << "H";
    QTest::newRow("syntax error") << "UPDATE Godown SET GName='H' WHER GID=1" << true << false << "G";
    QTest::newRow("unknown table") << "DELETE FROM Nowhere" << true << false << "G";
    // The whole text is refused, so even the first UPDATE is not applied and the name stays G.
    QTest::newRow("second statement not run") << "UPDATE Godown SET GName='H'; DELETE FROM Godown" << true << false << "G";
}

void TestMaintenance::consoleRuns()
{
    QFETCH(QString, text);
    QFETCH(bool, ran);
    QFETCH(bool, ok);
    QFETCH(QString, name);
    sql("INSERT INTO Godown (GID, GName) VALUES (1, 'G')");
    const StatementConsole::Outcome out = StatementConsole::run(text);
    QCOMPARE(out.ran, ran);
    QCOMPARE(out.ok(), ok);
    // An error is present exactly when a statement ran and failed.
    QCOMPARE(out.error.isEmpty(), ok || !ran);
    QCOMPARE(scalar("SELECT GName FROM Godown WHERE GID=1").toString(), name);
    // One godown row always remains, so no refused or failed DELETE took effect.
    QCOMPARE(rowsOf("Godown"), 1);
}

void TestMaintenance::consoleShowsQueryRows()
{
    // On a file, so the change is preceded by a real copy.
    QString error;
    QVERIFY2(Database::open(m_dir.path() + "/DataBase/KestaData.db", &error), qPrintable(error));
    for (int i = 1; i <= 4; ++i)
        sql("INSERT INTO Godown (GID, GName) VALUES (?, ?)", {i, QString("G%1").arg(i)});
    StatementConsole::Outcome out = StatementConsole::run("SELECT GID, GName AS Name FROM Godown ORDER BY GID");
    QVERIFY(out.ok());
    QVERIFY(out.hasRows);
    QCOMPARE(out.headings, (QStringList{"GID", "Name"}));
    QCOMPARE(out.rows.size(), 4);
    QCOMPARE(out.rows[3], (QStringList{"4", "G4"}));
    QVERIFY(!out.truncated);

    // A limit of 3 on 4 rows returns 3 and flags the result as truncated.
    out = StatementConsole::run("SELECT GID FROM Godown", 3);
    QCOMPARE(out.rows.size(), 3);
    QVERIFY(out.truncated);
    QVERIFY(AutoBackup::list(AutoBackup::folder()).isEmpty()); // a question makes no copy

    out = StatementConsole::run("DELETE FROM Godown WHERE GID > 2");
    QVERIFY(!out.hasRows);
    // GIDs 3 and 4 are deleted, so two rows are affected.
    QCOMPARE(out.rowsAffected, 2);
    // The copy holds the rows as they were.
    const QList<AutoBackup::Copy> copies = AutoBackup::list(AutoBackup::folder());
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.first().reason, AutoBackup::reasonTag(AutoBackup::Reason::Console));
    // The copy was taken before the delete, so it still holds all four rows.
    QCOMPARE(valueInCopy(copies.first().path, "SELECT COUNT(*) FROM Godown").toInt(), 4);

    out = StatementConsole::run("CREATE TABLE Notes (n)");
    QVERIFY(out.ok());
    QCOMPARE(out.rowsAffected, 0); // not the count left from the delete before
    // Closed so the next test's init opens its own database.
    Database::close();
}

void TestMaintenance::consoleRefuses_data()
{
    using StatementConsole::Kind;
    QTest::addColumn<QString>("text");
    QTest::addColumn<Kind>("kind");

    QTest::newRow("begin") << "BEGIN" << Kind::Refused;
    QTest::newRow("begin immediate") << "begin immediate transaction" << Kind::Refused;
    QTest::newRow("commit") << "COMMIT" << Kind::Refused;
    QTest::newRow("end") << "END" << Kind::Refused;
    QTest::newRow("rollback") << "ROLLBACK" << Kind::Refused;
    QTest::newRow("savepoint") << "SAVEPOINT s1" << Kind::Refused;
    QTest::newRow("release") << "RELEASE s1" << Kind::Refused;
    QTest::newRow("attach") << "ATTACH DATABASE '/tmp/x.db' AS x" << Kind::Refused;
    QTest::newRow("detach") << "DETACH DATABASE x" << Kind::Refused;
    QTest::newRow("vacuum into") << "  VACUUM INTO '/tmp/stolen.db'" << Kind::Refused;
    // A leading comment must not hide the keyword after it.
    QTest::newRow("vacuum after a comment") << "/* tidy */ vacuum" << Kind::Refused;
    QTest::newRow("pragma sets") << "PRAGMA journal_mode = DELETE" << Kind::Refused;
    QTest::newRow("pragma sets in brackets") << "PRAGMA synchronous(0)" << Kind::Refused;
    QTest::newRow("load_extension") << "SELECT load_extension('/tmp/evil.so')" << Kind::Refused;
    // A second statement makes the whole text refused, even when the first is only a read.
    QTest::newRow("two statements") << "SELECT 1; DELETE FROM Godown" << Kind::Refused;
    QTest::newRow("pragma reads") << "PRAGMA synchronous" << Kind::Read;
    QTest::newRow("pragma reports on a table") << "PRAGMA table_info(Godown)" << Kind::Read;
    QTest::newRow("select") << "SELECT * FROM Godown;  -- all" << Kind::Read;
    // A keyword inside an identifier must not be taken as that statement.
    QTest::newRow("column named vacuum_day") << "SELECT 1 AS vacuum_day" << Kind::Read;
    QTest::newRow("update") << "UPDATE Godown SET GName='x'" << Kind::Write;
    QTest::newRow("drop") << "DROP TABLE Godown" << Kind::Write;
    QTest::newRow("syntax error") << "SELEC 1" << Kind::Invalid;
    QTest::newRow("comment only") << "-- nothing" << Kind::Blank;
}

void TestMaintenance::consoleRefuses()
{
    if (testOnServer())
        QSKIP("SQLite's authorizer and pragmas decide these; a server's console goes by the first word");
    QFETCH(QString, text);
    QFETCH(StatementConsole::Kind, kind);
    sql("INSERT INTO Godown (GID, GName) VALUES (1, 'G')");
    const StatementConsole::Examined e = StatementConsole::examine(text);
    QCOMPARE(e.kind, kind);
    // Refused and Invalid texts carry a message; Read, Write and Blank carry none.
    const bool refused = kind == StatementConsole::Kind::Refused || kind == StatementConsole::Kind::Invalid;
    QCOMPARE(!e.message.isEmpty(), refused);
    if (!refused)
        return;
    // Run anyway, it still runs nothing and leaves the connection as it was.
    const StatementConsole::Outcome out = StatementConsole::run(text);
    QVERIFY(out.ran);
    // run reports the same message that examine gave.
    QCOMPARE(out.error, e.message);
    QVERIFY(out.error.endsWith('.'));
    // After a refused text no transaction is open, the journal mode is unchanged, no database is
    // attached beyond main and temp, the table is intact and nothing was written into the test
    // folder.
    QVERIFY(!Database::inTransaction());
    QCOMPARE(scalar("PRAGMA journal_mode").toString(), QString("memory")); // in-memory databases keep theirs
    QCOMPARE(column("PRAGMA database_list", {}, 1), QStringList({"main", "temp"}));
    QCOMPARE(rowsOf("Godown"), 1);
    QVERIFY(QDir(m_dir.path()).isEmpty());
}

void TestMaintenance::linkedTicks_data()
{
    using namespace DataClear;
    // before is the state just after the user's click; clicked then adds or removes the linked
    // boxes.
    QTest::addColumn<Ticks>("before"); // with the clicked box already changed
    QTest::addColumn<Box>("clicked");
    QTest::addColumn<Ticks>("after");

    // Ticking Suppliers also ticks its ledger and the stock.
    QTest::newRow("suppliers ticked") << ticksOf({Suppliers}) << Suppliers
                                      << ticksOf({Suppliers, SupplierLedger, Stock});
    QTest::newRow("suppliers unticked") << ticksOf({SupplierLedger, Stock}) << Suppliers << ticksOf({});
    // Unticking Suppliers drops its ledger and the stock, unless Godowns is ticked, which keeps
    // the stock.
    QTest::newRow("suppliers unticked, godowns keep stock")
        << ticksOf({Godowns, SupplierLedger, Stock}) << Suppliers << ticksOf({Godowns, Stock});
    QTest::newRow("godowns ticked") << ticksOf({Godowns}) << Godowns << ticksOf({Godowns, Stock});
    // Ticking Godowns adds the stock only when Suppliers is not already ticked.
    QTest::newRow("godowns with suppliers leave stock")
        << ticksOf({Suppliers, SupplierLedger, Godowns}) << Godowns << ticksOf({Suppliers, SupplierLedger, Godowns});
    QTest::newRow("contractors ticked") << ticksOf({Contractors}) << Contractors
                                        << ticksOf({Contractors, ContractorLedger});
    // A ledger box has no links of its own.
    QTest::newRow("ledger alone") << ticksOf({SupplierLedger}) << SupplierLedger << ticksOf({SupplierLedger});
}

void TestMaintenance::linkedTicks()
{
    QFETCH(DataClear::Ticks, before);
    QFETCH(DataClear::Box, clicked);
    QFETCH(DataClear::Ticks, after);
    // clicked changes the ticks in place, so before is compared directly with after.
    DataClear::clicked(clicked, before);
    QCOMPARE(before, after);
}

void TestMaintenance::clearing_data()
{
    using namespace DataClear;
    QTest::addColumn<Ticks>("ticks");
    QTest::addColumn<QStringList>("emptied");

    QTest::newRow("nothing") << ticksOf({}) << QStringList{};
    QTest::newRow("stock") << ticksOf({Stock}) << QStringList{"StinM", "Stockin", "IssM", "StockIssue"};
    // Godowns takes the issues with it but leaves the lots in StinM and Stockin.
    QTest::newRow("godowns") << ticksOf({Godowns}) << QStringList{"Godown", "IssM", "StockIssue"};
    QTest::newRow("suppliers and ledger") << ticksOf({Suppliers, SupplierLedger}) << QStringList{"Supplier", "SuppAcc"};
    QTest::newRow("contractor ledger") << ticksOf({ContractorLedger}) << QStringList{"ContAcc"};
    QTest::newRow("expenses") << ticksOf({Expenses}) << QStringList{"ExpHead", "Expenses"};
    QTest::newRow("bank") << ticksOf({Bank}) << QStringList{"Bank", "BStat"};
    QTest::newRow("companies and packings") << ticksOf({CompaniesPackings}) << QStringList{"Company", "Packing"};
}

void TestMaintenance::clearing()
{
    QFETCH(DataClear::Ticks, ticks);
    QFETCH(QStringList, emptied);
    fillEveryTable();
    DataClear::run(ticks);
    // The list includes tables that no box may empty, such as USR, UsrRight, Info and TempStockIn.
    static const char *const tables[] = {"USR", "UsrRight", "Info", "TempStockIn", "Supplier", "SuppAcc",
                                         "Contractor", "ContAcc", "Godown", "StinM", "Stockin", "IssM",
                                         "StockIssue", "ExpHead", "Expenses", "Bank", "BStat", "Company",
                                         "Packing"};
    for (const char *table : tables)
        QVERIFY2((rowsOf(table) == 0) == emptied.contains(QLatin1String(table)), table);
}

void TestMaintenance::clearingKeepsLotsRight()
{
    using namespace DataClear;
    fillEveryTable();
    // Issues gone with the godowns while the lots stay: the lot has all of its stock back.
    DataClear::run(ticksOf({Godowns}));
    QCOMPARE(scalar("SELECT QtyIssue FROM Stockin WHERE RNDT='AKEY'").toInt(), 0);
    QCOMPARE(scalar("SELECT QtyBal FROM Stockin WHERE RNDT='AKEY'").toInt(), 10);

    // An emptied ledger leaves its supplier or contractor owing nothing.
    DataClear::run(ticksOf({SupplierLedger, ContractorLedger}));
    QCOMPARE(scalar("SELECT Balance FROM Supplier WHERE SID=1").toInt(), 0);
    QCOMPARE(scalar("SELECT Balance FROM Contractor WHERE CID=1").toInt(), 0);
}

void TestMaintenance::failedClearingChangesNothing()
{
    using namespace DataClear;
    fillEveryTable();
    // With BStat gone, clearing the bank fails partway.
    sql("DROP TABLE BStat");
    QVERIFY_THROWS_EXCEPTION(DbError, DataClear::run(ticksOf({Suppliers, Bank})));
    // The supplier and bank rows both remain, so the failure undid the supplier clearing as well.
    QCOMPARE(rowsOf("Supplier"), 1);
    QCOMPARE(rowsOf("Bank"), 1);
}

QTEST_GUILESS_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
