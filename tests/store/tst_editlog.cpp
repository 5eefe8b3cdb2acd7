/*
 * Checks that every kind of change to the books writes exactly one EditLog record, and that failed
 * changes write none. Each record must carry the right action, kind, key, login, machine and
 * before/after JSON. The helpers at the top post invoices, issues, ledger, bank and expense
 * entries against the fixture books. A table of cases then drives one checking loop. That loop
 * calls init and cleanup itself, so each case starts from fresh books with the actor set by
 * EditLog::setActor. Further tests check that the log refuses updates, deletes and schema changes,
 * survives data clearing, is added to an older database on upgrade, records a restore, filters its
 * list and pairs before and after values.
 */
#include "accounts/bankbook.h"
#include "accounts/expenses.h"
#include "accounts/ledgerbook.h"
#include "admin/adminpassword.h"
#include "admin/autobackup.h"
#include "admin/bookcheck.h"
#include "admin/businessinfo.h"
#include "admin/dataclear.h"
#include "admin/statementconsole.h"
#include "admin/useradmin.h"
#include "admin/userpassword.h"
#include "masterdata/masterpage.h"
#include "shell/appcontext.h"
#include "shell/login.h"
#include "shell/passwords.h"
#include "shell/settingsfiles.h"
#include "stockin/stockinposting.h"
#include "stockout/stockissueposting.h"
#include "store/database.h"
#include "store/dberror.h"
#include "store/editlog.h"
#include "store/queries.h"
#include "testdb.h"

#include "../stockout/stockissuefixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using EditLog::Action;

namespace {
// List text built from key "1" and a name; issueDocument reads the key back out with ListItemKey,
// and invoices use the whole text.
const QString kContractor1 = ListItemText("1", "اکرم لیبر");

// Counts every record in the log, of any action, so a test can compare the count before and after
// one change.
int logCount()
{
    return scalar("SELECT COUNT(*) FROM EditLog").toInt();
}

// Reads the record with the highest ID, which the tests take as the one just written.
EditLog::Entry lastEntry()
{
    return EditLog::entry(scalar("SELECT MAX(ID) FROM EditLog").toLongLong());
}

// The value of column in row (from 0) of part of a stored JSON text; a plain
// array is part "".
QJsonValue stored(const QString &json, const QString &part, int row, const QString &column)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    // A missing part, row or column, or text that is not JSON, gives an undefined value that never
    // equals an expected one; the case loop separately accepts an empty stored text where no rows
    // are expected.
    const QJsonArray rows = part.isEmpty() ? doc.array() : doc.object().value(part).toArray();
    return rows.at(row).toObject().value(column);
}

// With existing set, invNo names an invoice already posted, so the save re-posts it instead of
// creating a new one.
int saveInvoice(bool existing = false, int invNo = 0)
{
    return StockInPosting::save(fixtureInvoice(kContractor1, existing, invNo));
}

// Clears the work table first so only these two lines are posted: lot K1 with quantity 10 and lot
// K2 with quantity 4. The cases expect this invoice to be stored as number 3.
int newInvoice()
{
    StockInWorkTable::clear();
    StockInWorkTable::writeLine(stockInLine(1, "K1", "بوری", "10"));
    StockInWorkTable::writeLine(stockInLine(2, "K2", "ڈبہ", "4"));
    return saveInvoice();
}

// With existing set, issNo is the issue being re-posted, and key must be the document key that
// reopening it returned; the date is always today's.
StockIssueDocument issueDocument(bool existing, int issNo, const QString &key)
{
    StockIssueDocument d;
    d.existing = existing;
    d.issNo = issNo;
    d.supplierText = "1";
    d.date = QDate::currentDate();
    d.contractorId = ListItemKey(kContractor1);
    d.documentKey = key;
    return d;
}

// A new issue of lot LOTA, quantity 10, under key RENT1; the cases expect it to be stored as issue
// 1.
int newIssue()
{
    StockIssueWorkTable::clear();
    StockIssueWorkTable::writeLine(issueLine(1, "LOTA", "10"));
    return StockIssuePosting::save(issueDocument(false, 0, "RENT1"));
}

// Account 1 under the given key; saving the same key again changes that entry, which gives the
// Resave case its before value of 500 and after value of 650.
LedgerInput ledgerInput(const QString &key, double due)
{
    LedgerInput in;
    in.account = 1;
    in.key = key;
    in.details = "نقد";
    in.due = due;
    return in;
}

// A deposit to bank 1, which init inserts; the fixed date keeps the stored row the same whatever
// day the test runs.
BankBook::Entry bankEntry(const QString &amount)
{
    BankBook::Entry e;
    e.kind = BankBook::Kind::Deposit;
    e.number = "1";
    e.detail = "جمع";
    e.amount = amount;
    e.date = QDate(2024, 3, 5);
    e.bankId = 1;
    return e;
}

// An expense under head 1, which init inserts, with the same fixed date as the bank entry.
Expenses::Entry expense(const QString &amount)
{
    return {"1", QDate(2024, 3, 5), ListItemText("1", "بجلی"), "بل", amount};
}

// What one case's single new record must hold; key is compared as text, so an empty key means the
// record names no document.
struct Expected
{
    Action action;
    QString kind;
    QString key;
    // A column of the record's before and after rows and the values it must
    // hold there; an empty part name reads a plain array. Null: no rows.
    QString part;
    QString column;
    QJsonValue before;
    QJsonValue after;
};
} // namespace

class TestEditLog : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test and again for each case of the loop. It opens a fresh database with
    // the issue fixture, user 1 with a stored password hash, bank 1 and expense head 1. Settings
    // files are prepared in the temporary folder to obtain the starting administrator hash. The
    // context is then a logged-in session for user 1, which the password, login and business
    // information cases read.
    void init()
    {
        openTestDatabase();
        insertIssueFixture();
        sql("INSERT INTO USR (UID, Login, PW) VALUES (1, 'ahmad', ?)", {Passwords::hash("pw")});
        sql("INSERT INTO Bank (BID, Name) VALUES (1, 'حبیب')");
        sql("INSERT INTO ExpHead (EHead, HName) VALUES (1, 'بجلی')");
        EditLog::setActor("ahmad");
        QVERIFY(m_dir.isValid());
        m_folder = m_dir.path() + "/";
        SettingsFiles::StartValues start;
        QString error;
        QVERIFY2(SettingsFiles::prepare(m_folder, &start, &error), qPrintable(error));
        m_ctx = AppContext{};
        m_ctx.systemFolderPath = m_folder;
        m_ctx.adminPasswordHash = start.adminPasswordHash;
        m_ctx.session.loggedIn = true;
        m_ctx.session.uid = 1;
        m_ctx.session.login = "ahmad";
    }
    // Clearing the actor means records written later in another test carry no leftover login
    // unless it sets one.
    void cleanup()
    {
        EditLog::setActor({});
        Database::close();
    }

    // Whatever prepare writes is counted before act runs, so only act's record is judged. Cases
    // with an empty column check the record's header fields but no row values.
    void everyActionWritesOneRecord()
    {
        const QJsonValue none(QJsonValue::Null);
        struct Case
        {
            const char *name;
            std::function<void()> prepare;
            std::function<void()> act;
            Expected want;
        };
        const MasterPage godowns(MasterPage::Godown);
        const LedgerBook suppliers(LedgerBook::Kind::Supplier);
        const QList<Case> cases = {
            {"stock-in save", [] {}, [] { newInvoice(); },
             {Action::Save, "StinM", "3", "Stockin", "Qty", none, 10}},
            {"stock-in re-save", [] { newInvoice(); },
             [] {
                 StockInWorkTable::reopen(3);
                 sql("UPDATE TempStockIn SET Qty=12 WHERE SNO=1");
                 saveInvoice(true, 3);
             },
             {Action::Resave, "StinM", "3", "Stockin", "Qty", 10, 12}},
            {"stock-issue save", [] {}, [] { newIssue(); },
             {Action::Save, "IssM", "1", "StockIssue", "QtyOut", none, 10}},
            {"stock-issue re-save", [] { newIssue(); },
             [] {
                 // The document key returned by reopening must be passed back, or the save would
                 // not be treated as a re-save of issue 1.
                 const ReopenedIssue r = StockIssueWorkTable::reopen(1);
                 sql("UPDATE TempStockIssue SET QtyOut=7");
                 StockIssuePosting::save(issueDocument(true, 1, r.documentKey));
             },
             {Action::Resave, "IssM", "1", "StockIssue", "QtyOut", 10, 7}},
            {"ledger entry save", [] {}, [&] { suppliers.save(ledgerInput("E1", 500)); },
             {Action::Save, "SuppAcc", "1", "SuppAcc", "AmtDue", none, 500}},
            {"ledger entry change", [&] { suppliers.save(ledgerInput("E1", 500)); },
             [&] { suppliers.save(ledgerInput("E1", 650)); },
             {Action::Resave, "SuppAcc", "1", "SuppAcc", "AmtDue", 500, 650}},
            {"ledger entry delete", [&] { suppliers.save(ledgerInput("E1", 500)); },
             [&] { suppliers.remove("E1"); },
             {Action::Delete, "SuppAcc", "1", "SuppAcc", "AmtDue", 500, none}},
            {"bank entry save", [] {}, [] { BankBook::saveEntry(bankEntry("900")); },
             {Action::Save, "BStat", "1", "BStat", "Deposite", none, 900}},
            {"bank entry delete", [] { BankBook::saveEntry(bankEntry("900")); },
             [] { BankBook::deleteEntry(1, 1); },
             {Action::Delete, "BStat", "1", "BStat", "Deposite", 900, none}},
            {"bank account change", [] {}, [] { BankBook::saveAccount({"1", "میزان", "", "", ""}); },
             {Action::Resave, "Bank", "1", "Bank", "Name", "حبیب", "میزان"}},
            {"expense save", [] {}, [] { Expenses::save(expense("75")); },
             {Action::Save, "Expenses", "1", "Expenses", "Amount", none, 75}},
            {"expense delete", [] { Expenses::save(expense("75")); }, [] { Expenses::remove(1); },
             {Action::Delete, "Expenses", "1", "Expenses", "Amount", 75, none}},
            {"master record change", [] {}, [&] { godowns.save({"2", "ہال سی"}); },
             {Action::Resave, "Godown", "2", "Godown", "GName", "ہال بی", "ہال سی"}},
            {"master record delete", [] {}, [&] { godowns.remove(2); },
             {Action::Delete, "Godown", "2", "Godown", "GName", "ہال بی", none}},
            {"user added", [] {}, [] { UserAdmin::save("", "clerk", "x"); },
             {Action::UserChange, "USR", "2", "USR", "Login", none, "clerk"}},
            {"rights change", [] { UserAdmin::save("", "clerk", "x"); },
             [] {
                 // The rights table starts all false, and only the first right is granted. So the
                 // record for user 2, the clerk added in prepare, shows SV going from 0 to 1.
                 UserAdmin::Rights r{};
                 r[0][0] = true;
                 UserAdmin::saveRights(2, r);
             },
             {Action::UserChange, "USR", "2", "UsrRight", "SV", 0, 1}},
            {"user removed", [] {}, [] { UserAdmin::remove(1); },
             {Action::UserChange, "USR", "1", "USR", "Login", "ahmad", none}},
            {"own password", [] {}, [&] { UserPassword::change(m_ctx, "pw", "new", "new"); },
             {Action::PasswordChange, "USR", "1", {}, {}, none, none}},
            {"administrator password", [] {},
             [&] {
                 // Succeeds only if the old password matches the hash that SettingsFiles::prepare
                 // produced; the message text is checked so a refused change fails here and not at
                 // the log count.
                 const AdminMessage m = AdminPassword::change(m_ctx, "Qorvo", "nieuw", "nieuw");
                 QCOMPARE(m.text, QString("Login Changed"));
             },
             {Action::PasswordChange, "adlg", "", {}, {}, none, none}},
            {"business information", [] {},
             [&] { BusinessInfo::save(m_ctx, {"نیا سٹور", "پتہ", "0300"}); },
             {Action::BusinessInfo, "Info", "", "Info", "Vallu", "کولڈ سٹور کا نام", "نیا سٹور"}},
            {"console write", [] {},
             [] { QVERIFY(StatementConsole::run("UPDATE Godown SET GName='x'").ok()); },
             {Action::ConsoleWrite, "Database", "", "", "RowsAffected", none, 2}},
            {"data clearing", [] {},
             [] {
                 // Only godowns are ticked; the expected counts of 2 before and 0 after, like the
                 // console case's two affected rows, match the fixture's godowns.
                 DataClear::Ticks t{};
                 t[DataClear::Godowns] = true;
                 DataClear::run(t);
             },
             {Action::DataClear, "Database", "", "", "Godown", 2, 0}},
            {"repair",
             [] {
                 // Zeroing supplier balances and giving lot LOTA a wrong balance leaves BookCheck
                 // something to repair. The record then shows Value moving from 1 to 100.
                 sql("UPDATE Supplier SET Balance=0");
                 sql("UPDATE Stockin SET QtyBal=1 WHERE RNDT='LOTA'");
             },
             [] { BookCheck::run().repair(); },
             {Action::Repair, "Database", "", "", "Value", "1", "100"}},
            {"login", [] {}, [&] { QVERIFY(Login::attempt(m_ctx, "AHMAD", "pw").loggedIn); },
             {Action::Login, "USR", "1", {}, {}, none, none}},
            {"refused login", [] {}, [&] { QVERIFY(!Login::attempt(m_ctx, "ahmad", "wrong").loggedIn); },
             {Action::RefusedLogin, "USR", "ahmad", {}, {}, none, none}},
        };
        // Each case reopens the books through init and closes them through cleanup, so no case
        // sees another's records.
        for (const Case &c : cases) {
            init();
            c.prepare();
            const int before = logCount();
            c.act();
            // A failed QVERIFY inside an act lambda only returns from the lambda, so the loop
            // stops here instead of checking a record that was never written.
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(logCount() == before + 1, c.name);
            const EditLog::Entry e = lastEntry();
            const Expected &w = c.want;
            // Records store the action as its name text, so the expected action is turned into the
            // same text through actionName.
            QVERIFY2(e.action == EditLog::actionName(w.action), qPrintable(QString(c.name) + ": " + e.action));
            QVERIFY2(e.kind == w.kind && e.key == w.key, qPrintable(QString(c.name) + ": " + e.kind + " " + e.key));
            // A refused login is nobody's; every other record is the session user's.
            const QString login = w.action == Action::RefusedLogin ? QString() : QString("ahmad");
            QVERIFY2(e.login == login, c.name);
            // Every record must name this machine, carry a non-empty summary and have a time stamp
            // that parses as ISO date-time.
            QVERIFY2(e.machine == EditLog::machine() && !e.summary.isEmpty(), c.name);
            QVERIFY2(QDateTime::fromString(e.at, Qt::ISODate).isValid(), c.name);
            if (!w.column.isEmpty()) {
                // Only the first row of the named part is checked. A null expectation also passes
                // when the record stored no JSON at all, as a new or deleted row does on one side.
                QVERIFY2(stored(e.before, w.part, 0, w.column) == w.before
                             || (w.before.isNull() && e.before.isEmpty()),
                         qPrintable(QString(c.name) + " before: " + e.before));
                QVERIFY2(stored(e.after, w.part, 0, w.column) == w.after
                             || (w.after.isNull() && e.after.isEmpty()),
                         qPrintable(QString(c.name) + " after: " + e.after));
            }
            // Passwords never reach the log, not even hashed.
            QVERIFY2(!e.before.contains("PW") && !e.after.contains("PW"), c.name);
            cleanup();
        }
    }

    // The refusal makes the insert of lot K2 fail after lot K1's line has gone in. The posting
    // throws DbError, and afterwards neither invoice 3 nor any log record remains.
    void failedChangesWriteNone()
    {
        // A lot insert that fails half-way through the invoice.
        refuseWrites("refuse_lot", "INSERT", "Stockin", "refused", "NEW.RNDT='K2'");
        QVERIFY_THROWS_EXCEPTION(DbError, newInvoice());
        QCOMPARE(logCount(), 0);
        QCOMPARE(CountRows("StinM", "InvNo=3"), 0);

        // A console statement that fails and one that only reads both leave the log empty.
        QVERIFY(!StatementConsole::run("UPDATE NoSuchTable SET x=1").ok());
        QVERIFY(StatementConsole::run("SELECT * FROM Godown").ok());
        QCOMPARE(logCount(), 0);
    }

    // Each statement tries to change the log's rows or its protection.
    void logRefusesChange_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("update") << "UPDATE EditLog SET Login='someone'";
        QTest::newRow("delete one") << "DELETE FROM EditLog WHERE ID=1";
        QTest::newRow("delete all") << "DELETE FROM EditLog";
        QTest::newRow("drop table") << "DROP TABLE EditLog";
        QTest::newRow("drop trigger") << "DROP TRIGGER EditLog_keep_all";
        QTest::newRow("rename") << "ALTER TABLE EditLog RENAME TO Old";
        QTest::newRow("schema writes") << "PRAGMA writable_schema=ON";
    }
    void logRefusesChange()
    {
        QFETCH(QString, statement);
        // On a server only the row statements are tried, since the table's owner may alter the
        // table itself.
        const bool rowsOnly = statement.startsWith("UPDATE") || statement.startsWith("DELETE");
        if (testOnServer() && !rowsOnly)
            QSKIP("on a server the owner of the tables may alter them; triggers guard the log's rows");
        newInvoice();
        // The whole log is taken as text before and after the attempt, so any change to any row
        // shows as a mismatch.
        const QString kept = EditLog::rows("SELECT * FROM EditLog");
        // Each statement must fail both through the console and when run directly.
        QVERIFY(!StatementConsole::run(statement).ok());
        QVERIFY_THROWS_EXCEPTION(DbError, execSql(statement));
        QCOMPARE(EditLog::rows("SELECT * FROM EditLog"), kept);
        // The protecting triggers must still exist afterwards: three on PostgreSQL, two on SQLite.
        if (testOnServer())
            QCOMPARE(scalar("SELECT COUNT(*) FROM pg_trigger WHERE tgname LIKE 'editlog_keep%'").toInt(), 3);
        else
            QCOMPARE(scalar("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'EditLog_keep%'").toInt(), 2);
    }

    // Clearing every table keeps both posting records and adds one for the clearing, three in all.
    // That record's StinM value goes from 3 to 0, and the invoice's own save record is still
    // there.
    void dataClearingKeepsTheLog()
    {
        newInvoice();
        newIssue();
        DataClear::Ticks all{};
        all.fill(true);
        DataClear::run(all);
        QCOMPARE(logCount(), 3);
        const EditLog::Entry e = lastEntry();
        QCOMPARE(e.action, QString("data clearing"));
        QCOMPARE(stored(e.before, {}, 0, "StinM").toInt(), 3);
        QCOMPARE(stored(e.after, {}, 0, "StinM").toInt(), 0);
        QCOMPARE(CountRows("EditLog", "Kind='StinM' AND DocKey='3'"), 1);
    }

    void upgradeAddsTheLogToAnOldDatabase()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/old.db";
        {
            // An older program's file: the migrations before the log's, by hand.
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw");
            raw.setDatabaseName(path);
            QVERIFY(raw.open());
            QSqlQuery q(raw);
            QVERIFY(q.exec("CREATE TABLE schema_version (version INTEGER NOT NULL)"));
            const QDir scripts(":/store/migrations");
            for (const QString &name : scripts.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
                // A script's first four characters are its version, and entryList sorts by name,
                // so versions run in order and the loop stops at the first one of 5 or more.
                const int version = name.left(4).toInt();
                if (version >= 5)
                    break;
                QFile file(scripts.filePath(name));
                QVERIFY(file.open(QIODevice::ReadOnly));
                QString statement;
                // Whole lines starting with "--" are skipped, and a statement is sent once a line
                // ends with a semicolon, so statements may span lines.
                for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
                    if (line.trimmed().startsWith("--"))
                        continue;
                    statement += line + '\n';
                    if (line.trimmed().endsWith(';')) {
                        QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
                        statement.clear();
                    }
                }
                QVERIFY(q.exec(QString("INSERT INTO schema_version VALUES (%1)").arg(version)));
            }
            QVERIFY(!raw.tables().contains("EditLog"));
            raw.close();
        }
        // The connection is removed only after its handle has gone out of scope, so Qt does not
        // warn that it is still in use.
        QSqlDatabase::removeDatabase("raw");
        QString error;
        QVERIFY2(Database::open(path, &error), qPrintable(error));
        // The upgrade must have created the log and its protection: a record can be written, and
        // deleting it fails.
        EditLog::record(Action::Repair, EditLog::Kind::Database, {}, "x");
        QCOMPARE(logCount(), 1);
        QVERIFY_THROWS_EXCEPTION(DbError, execSql("DELETE FROM EditLog"));
        Database::close();
    }

    void restoreIsRecordedInTheRestoredBooks()
    {
        QTemporaryDir dir;
        const QString copy = dir.path() + "/copy.db";
        QVERIFY(Database::open(copy, nullptr));
        // The copy gets a record of its own before it is closed.
        EditLog::record(Action::Save, "StinM", "1", "in the copy");
        Database::close();
        QString error;
        QVERIFY(Database::open(dir.path() + "/books.db", &error));
        EditLog::record(Action::Save, "StinM", "2", "in the replaced books");
        // After the restore the log is the copy's: its own save followed by a restore record. The
        // record written in the replaced books is gone.
        QVERIFY2(AutoBackup::restore(copy, &error), qPrintable(error));
        QCOMPARE(column("SELECT Action FROM EditLog ORDER BY ID"), QStringList({"save", "restore"}));
        const EditLog::Entry e = lastEntry();
        QCOMPARE(e.login, QString("ahmad"));
        // The restore record names the restoring login and stores the copy's path as Source.
        QCOMPARE(stored(e.after, {}, 0, "Source").toString(), copy);
        Database::close();
    }

    // Judging by these cases, Filter's fields are from date, to date, login, action, kind and key.
    // The login filter ignores letter case. A key alone matches records of any kind. A range of
    // today alone holds all three records, and a range outside it holds none.
    void filtersNarrowTheList()
    {
        EditLog::record(Action::Save, "StinM", "4", "a");
        EditLog::setActor("bilal");
        EditLog::record(Action::Delete, "SuppAcc", "4", "b");
        EditLog::record(Action::Save, "StinM", "5", "c");
        const auto summaries = [](const EditLog::Filter &f) {
            QStringList out;
            for (const EditLog::Entry &e : EditLog::entries(f))
                out << e.summary;
            return out;
        };
        QCOMPARE(summaries({}), QStringList({"a", "b", "c"}));
        QCOMPARE(summaries({{}, {}, "BILAL", {}, {}, {}}), QStringList({"b", "c"}));
        QCOMPARE(summaries({{}, {}, {}, "save", {}, {}}), QStringList({"a", "c"}));
        QCOMPARE(summaries({{}, {}, {}, {}, "StinM", "4"}), QStringList({"a"}));
        QCOMPARE(summaries({{}, {}, {}, {}, {}, "4"}), QStringList({"a", "b"}));
        const QDate today = QDate::currentDate();
        QCOMPARE(summaries({today, today, {}, {}, {}, {}}).size(), 3);
        QCOMPARE(summaries({today.addDays(1), {}, {}, {}, {}, {}}), QStringList());
        QCOMPARE(summaries({{}, today.addDays(-1), {}, {}, {}, {}}), QStringList());
        // The logins list names each distinct login once, in order.
        QCOMPARE(EditLog::logins(), QStringList({"ahmad", "bilal"}));
    }

    void sideBySidePairsRowsAndColumns()
    {
        // Invoice 3 with a changed SID and one Stockin row dropped.
        const QString before = R"({"StinM":[{"InvNo":3,"SID":1}],"Stockin":[{"Qty":10,"SNO":1},{"Qty":4,"SNO":2}]})";
        const QString after = R"({"StinM":[{"InvNo":3,"SID":2}],"Stockin":[{"Qty":10,"SNO":1}]})";
        QStringList seen;
        // Rows are numbered from 1 and columns come in key order. A row found only before shows an
        // empty after value and is marked changed; an unchanged value carries no mark.
        for (const EditLog::ChangedValue &v : EditLog::sideBySide(before, after))
            seen << QString("%1/%2/%3:%4>%5%6").arg(v.part).arg(v.row).arg(v.column, v.before, v.after,
                                                                           v.changed ? "*" : "");
        QCOMPARE(seen, QStringList({"StinM/1/InvNo:3>3", "StinM/1/SID:1>2*", "Stockin/1/Qty:10>10",
                                    "Stockin/1/SNO:1>1", "Stockin/2/Qty:4>*", "Stockin/2/SNO:2>*"}));
        // A new record has nothing before; large numbers keep every digit.
        const auto added = EditLog::sideBySide({}, R"([{"Amount":1000000.5}])");
        QCOMPARE(added.size(), 1);
        QCOMPARE(added[0].before, QString());
        QCOMPARE(added[0].after, QString("1000000.5"));
    }

private:
    // The settings folder lives for the whole test object, so every init of the loop prepares
    // files in the same place.
    QTemporaryDir m_dir;
    QString m_folder;
    AppContext m_ctx;
};

QTEST_GUILESS_MAIN(TestEditLog)
#include "tst_editlog.moc"
