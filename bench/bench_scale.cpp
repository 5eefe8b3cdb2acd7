// How the program holds up as the years pile up: the same operations on a
// store of one season and of ten, each beside a floor measured in the same
// run. A write's floor is the same rows written by plain prepared SQLite
// statements in one transaction; a list's floor is the same rows read by one
// plain statement on the best index. After the runs a table prints each
// operation, its floor and the ratio.

#include "accounts/contledger.h"
#include "accounts/ledgerwalk.h"
#include "accounts/suppledger.h"
#include "admin/databasecopy.h"
#include "reports/pager.h"
#include "reports/reportbuilder.h"
#include "reports/reportlayout.h"
#include "reports/reportpainter.h"
#include "reports/reportqueries.h"
#include "stockin/stockinposting.h"
#include "stockin/stockinworktable.h"
#include "stockout/lotqty.h"
#include "stockout/stockissuechecks.h"
#include "stockout/stockissuelookup.h"
#include "stockout/stockissueposting.h"
#include "stockout/stockissueworktable.h"
#include "store/database.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "store/transaction.h"
#include "support/scalestore.h"

#include <QFile>
#include <QGuiApplication>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Runs each operation against every season store ScaleStore offers, with pickSubjects choosing the
// supplier, contractor and godown the operations use before that store's benchmarks are
// registered. Operation benchmarks call the program's own posting, ledger, report and copy code
// and, with timing paused, take their rows out again, so every iteration meets a store of the same
// size. Floors use Raw statements on the same SQLite connection, taken from the Qt driver, and
// clean up the same way. Collector keeps each run's times and counters under a season-prefixed
// name, and printTable pairs each operation with its floor through kRows.
constexpr int kLines = 20;

// What the operations work on, picked from the data.
struct Subjects
{
    int supplier = 0;   // the supplier with the most lots
    int contractor = 0; // the contractor with the most entries
    int godown = 0;     // the godown holding the most open lots
    // All Stockin rows; rebuild reports this as its lot count, and the table divides CPU time by
    // it.
    int lots = 0;
    // Lots with QtyBal above zero; shown only in the start-up line.
    int openLots = 0;
};
// Refilled by main for each store before its benchmarks are registered, and read by the benchmarks
// when they run.
Subjects g_subjects;

// Gives the first column of the first row as an int, or 0 when the query returns no row, so an
// empty table yields subject id 0.
int firstInt(const QString &sql)
{
    QSqlQuery q = runQuery(sql);
    return q.next() ? q.value(0).toInt() : 0;
}

Subjects pickSubjects()
{
    Subjects s;
    // Lots are counted per supplier by joining each Stockin row to its StinM invoice on InvNo and
    // grouping by the invoice's SID; ties are left to SQLite's ordering.
    s.supplier = firstInt("SELECT m.SID FROM Stockin s JOIN StinM m ON m.InvNo = s.InvNo"
                          " GROUP BY m.SID ORDER BY COUNT(*) DESC LIMIT 1");
    s.contractor = firstInt("SELECT CID FROM ContAcc GROUP BY CID ORDER BY COUNT(*) DESC LIMIT 1");
    s.godown = firstInt("SELECT GID FROM Stockin WHERE QtyBal > 0 GROUP BY GID ORDER BY COUNT(*) DESC LIMIT 1");
    s.lots = CountRows("Stockin", "1=1");
    s.openLots = CountRows("Stockin", "QtyBal > 0");
    return s;
}

sqlite3 *handle()
{
    // The QSQLITE driver hands out its sqlite3 pointer inside a QVariant; constData points at that
    // pointer, hence the single dereference. Raw statements therefore share the connection, and
    // any open transaction, with the program's own queries.
    const QVariant h = Database::connection().driver()->handle();
    return *static_cast<sqlite3 *const *>(h.constData());
}

// A plain prepared statement on the raw handle, for the floors.
class Raw
{
public:
    // Prepared once per benchmark and reused on every iteration; a length of -1 lets SQLite read
    // the SQL up to its terminating zero.
    explicit Raw(const char *sql) { sqlite3_prepare_v2(handle(), sql, -1, &m_stmt, nullptr); }
    ~Raw() { sqlite3_finalize(m_stmt); }
    Raw(const Raw &) = delete;
    Raw &operator=(const Raw &) = delete;

    Raw &bind(int i, qint64 v)
    {
        sqlite3_bind_int64(m_stmt, i, v);
        return *this;
    }
    Raw &bind(int i, double v)
    {
        sqlite3_bind_double(m_stmt, i, v);
        return *this;
    }
    Raw &bind(int i, const QByteArray &v)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary QByteArray, such as the
        // FLOOR keys in stockInSaveFloor, may die right after the call.
        sqlite3_bind_text(m_stmt, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    void run()
    {
        // sqlite3_reset puts the statement back at its start and keeps its bindings, so the same
        // Raw can run again on the next iteration.
        sqlite3_step(m_stmt);
        sqlite3_reset(m_stmt);
    }
    // Steps through every row, touching each column as a reader would.
    int readAll()
    {
        int rows = 0;
        const int columns = sqlite3_column_count(m_stmt);
        while (sqlite3_step(m_stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(m_stmt, c));
            ++rows;
        }
        // Reset after the last row, so the next iteration starts the scan afresh.
        sqlite3_reset(m_stmt);
        return rows;
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

void rawExec(const char *sql)
{
    // Runs whole statements that take no binds and return no rows, on the shared handle.
    sqlite3_exec(handle(), sql, nullptr, nullptr, nullptr);
}

QString contractorItem()
{
    // Builds the contractor's list-item text from id and name; callers pass it back through
    // ListItemKey, so the posting gets the contractor id as parsed from that text.
    return ListItemText(QString::number(g_subjects.contractor),
                        LookupValue("Contractor", "CName", "CID=?", {g_subjects.contractor}).toString());
}

QStringList openLotKeys(int count)
{
    QStringList keys;
    // Keys come in lotPickerSql's order, and only the first count are kept; a supplier with fewer
    // open lots yields fewer keys and so a shorter issue.
    QSqlQuery q = runQuery(StockIssueWorkTable::lotPickerSql(),
                           StockIssueWorkTable::lotPickerBinds(g_subjects.supplier, 0));
    while (keys.size() < count && q.next())
        keys << q.value(0).toString();
    return keys;
}

void writeIssueLines(const QStringList &keys)
{
    // Clearing first keeps lines from the previous iteration out of the new issue.
    StockIssueWorkTable::clear();
    int sno = 0;
    for (const QString &key : keys) {
        // Lines are numbered 1, 2, 3 … in key order and dated today.
        StockIssueWorkTable::writeLine(
            StockIssueChecks::lineFromLot(StockIssueWorkTable::pickLot(key, 0), ++sno, QDate::currentDate(), "1"));
    }
}

// Takes an issue out again and puts the lots and ledgers back.
void undoIssue(int issNo, const QString &documentKey, const QStringList &lots)
{
    TransactionGuard guard;
    // Read before the SuppAcc delete below, which removes this very row. If no row matches, toInt
    // gives 0, and the max below then walks the supplier from entry 1.
    const int rentSno = LookupValue("SuppAcc", "SNO", "RNDT=?", {documentKey}).toInt();
    execSql("DELETE FROM StockIssue WHERE IssNo=?", {issNo});
    execSql("DELETE FROM ContAcc WHERE Loc=2 AND InvNo=?", {issNo});
    execSql("DELETE FROM SuppAcc WHERE RNDT=?", {documentKey});
    execSql("DELETE FROM IssM WHERE IssNo=?", {issNo});
    // Lot figures are refreshed only after the issue lines are gone, so each lot is figured
    // without them.
    for (const QString &key : lots)
        UpdateLotQty(key);
    // The contractor walk restarts at today's date and this issue number, where the deleted
    // unloading charges were dated.
    RecalcContAcc(g_subjects.contractor, {isoDate(QDate::currentDate()), issNo});
    SyncContractorBalance(g_subjects.contractor);
    RecalcSuppAcc(g_subjects.supplier, std::max(rentSno, 1));
    guard.commit();
}

// Save on the stock-issue screen: twenty lines drawn from the largest
// supplier's oldest open lots, with unloading charges, lot figures, the rent
// entry and both walks.
void issueSave(benchmark::State &state)
{
    // Keys are read once; the same lots are issued on every iteration because undoIssue puts their
    // quantities back.
    const QStringList keys = openLotKeys(kLines);
    StockIssueDocument issue;
    issue.supplierText = QString::number(g_subjects.supplier);
    issue.date = QDate::currentDate();
    issue.contractorId = ListItemKey(contractorItem());
    for (auto _ : state) {
        state.PauseTiming();
        writeIssueLines(keys);
        // A fresh document key for each iteration, taken with timing paused; undoIssue finds the
        // rent entry by this key.
        issue.documentKey = StockIssueWorkTable::newDocumentKey();
        state.ResumeTiming();
        // Only the posting itself is timed.
        const int issNo = StockIssuePosting::save(issue);
        state.PauseTiming();
        undoIssue(issNo, issue.documentKey, keys);
        state.ResumeTiming();
    }
    StockIssueWorkTable::clear();
}

// The same rows written by plain statements: the issue, its lines, their
// unloading charges, the lots' figures, the rent entry and two balances.
void issueSaveFloor(benchmark::State &state)
{
    const QStringList keys = openLotKeys(kLines);
    QList<QByteArray> raw;
    for (const QString &k : keys)
        raw << k.toUtf8();
    const QByteArray today = isoDate(QDate::currentDate()).toUtf8();
    Raw master("INSERT INTO IssM (IssNo, Dat, SID, CID) VALUES (?, ?, ?, ?)");
    Raw line("INSERT INTO StockIssue (IssNo, SNO, RNDT, DateIn, Marka, Pack, PSize, BQty, Rate, DateOut,"
             " PDays, EDays, TDays, QtyOut, Total) VALUES (?, ?, ?, ?, 'm', 'p', 50, 10, 40, ?, 30, 7, 30, 1, 40)");
    Raw charge("INSERT INTO ContAcc (CID, Dat, SNO, Details, Pack, Rate, Qty, AmtDue, AmtPaid, Balance, Loc,"
               " InvNo) VALUES (?, ?, ?, 'Unload', 'p', 5, 1, 5, 0, 0, 2, ?)");
    Raw lot("UPDATE Stockin SET QtyIssue = QtyIssue + 1, QtyBal = QtyBal - 1 WHERE RNDT = ?");
    Raw rent("INSERT INTO SuppAcc (RNDT, SNO, Dat, SID, RefNo, LOC, Details, AmtDue, AmtRec, Balance)"
             " VALUES ('FLOORKEY', 999999, ?, ?, ?, 1, 'rent', 800, 0, 0)");
    Raw contractor("UPDATE Contractor SET Balance = Balance + 100 WHERE CID = ?");
    Raw supplier("UPDATE Supplier SET Balance = Balance + 800 WHERE SID = ?");
    // One issue number serves all iterations: each iteration deletes its rows before the next, so
    // the number is free again.
    const qint64 issNo = StockIssueLookup::nextIssueNo();
    for (auto _ : state) {
        // With twenty keys this runs 64 statements in one transaction: the master row, three per
        // line (line, charge, lot), the rent entry and two balances. BEGIN IMMEDIATE takes the
        // write lock before the first write.
        rawExec("BEGIN IMMEDIATE");
        master.bind(1, issNo).bind(2, today).bind(3, qint64(g_subjects.supplier)).bind(4, qint64(g_subjects.contractor)).run();
        for (int i = 0; i < raw.size(); ++i) {
            line.bind(1, issNo).bind(2, qint64(i + 1)).bind(3, raw[i]).bind(4, today).bind(5, today).run();
            // Charge SNOs are 900000 plus the line index, 900000 to 900019 for twenty lines.
            charge.bind(1, qint64(g_subjects.contractor)).bind(2, today).bind(3, qint64(900000 + i)).bind(4, issNo).run();
            lot.bind(1, raw[i]).run();
        }
        rent.bind(1, today).bind(2, qint64(g_subjects.supplier)).bind(3, issNo).run();
        contractor.bind(1, qint64(g_subjects.contractor)).run();
        supplier.bind(1, qint64(g_subjects.supplier)).run();
        rawExec("COMMIT");
        state.PauseTiming();
        // The cleanup goes through execSql on the same connection, so it falls inside this raw
        // transaction; balances and lots are moved back by exactly what was added above.
        rawExec("BEGIN IMMEDIATE");
        execSql("DELETE FROM IssM WHERE IssNo=?", {issNo});
        execSql("DELETE FROM StockIssue WHERE IssNo=?", {issNo});
        execSql("DELETE FROM ContAcc WHERE Loc=2 AND InvNo=?", {issNo});
        execSql("DELETE FROM SuppAcc WHERE RNDT='FLOORKEY'");
        execSql("UPDATE Contractor SET Balance = Balance - 100 WHERE CID=?", {g_subjects.contractor});
        execSql("UPDATE Supplier SET Balance = Balance - 800 WHERE SID=?", {g_subjects.supplier});
        for (const QString &k : keys)
            execSql("UPDATE Stockin SET QtyIssue = QtyIssue - 1, QtyBal = QtyBal + 1 WHERE RNDT=?", {k});
        rawExec("COMMIT");
        state.ResumeTiming();
    }
}

void writeStockInLines()
{
    StockInWorkTable::clear();
    const QString godownName = LookupValue("Godown", "GName", "GID=?", {g_subjects.godown}).toString();
    // Pack names are read once per call, in PID order.
    const QStringList packs = [] {
        QStringList p;
        QSqlQuery q = runQuery("SELECT PName FROM Packing ORDER BY PID");
        while (q.next())
            p << q.value(0).toString();
        return p;
    }();
    for (int i = 1; i <= kLines; ++i) {
        StockInLine l;
        l.sno = i;
        // A new lot key is taken for every line on every iteration.
        l.key = StockInWorkTable::newLotKey();
        l.dateIn = QDate::currentDate();
        l.vreg = "LHR-4521";
        l.marka = "M1-1";
        l.pack = packs.value(i % qMax(1, int(packs.size())));
        l.size = "50";
        l.rate = "40";
        l.days = "30";
        l.extension = "7";
        l.godownId = g_subjects.godown;
        l.godownName = godownName;
        // Quantities run from 101 to 120, one per line.
        l.qty = QString::number(100 + i);
        StockInWorkTable::writeLine(l);
    }
}

// Save on the stock-in screen: twenty lots with their loading charges and the
// contractor's walk.
void stockInSave(benchmark::State &state)
{
    StockInInvoice invoice;
    invoice.supplierText = QString::number(g_subjects.supplier);
    invoice.date = QDate::currentDate();
    invoice.contractorId = ListItemKey(contractorItem());
    for (auto _ : state) {
        state.PauseTiming();
        writeStockInLines();
        state.ResumeTiming();
        // Only the save is timed; the deletes and the walk below run paused, inside one
        // transaction.
        const int invNo = StockInPosting::save(invoice);
        state.PauseTiming();
        TransactionGuard guard;
        execSql("DELETE FROM ContAcc WHERE Loc=1 AND InvNo=?", {invNo});
        execSql("DELETE FROM Stockin WHERE InvNo=?", {invNo});
        execSql("DELETE FROM StinM WHERE InvNo=?", {invNo});
        // The walk restarts at the invoice's date and number, where the deleted loading charges
        // (Loc 1) sat.
        RecalcContAcc(g_subjects.contractor, {isoDate(invoice.date), invNo});
        SyncContractorBalance(g_subjects.contractor);
        guard.commit();
        state.ResumeTiming();
    }
    StockInWorkTable::clear();
}

void stockInSaveFloor(benchmark::State &state)
{
    const QByteArray today = isoDate(QDate::currentDate()).toUtf8();
    // Taken once from the store; each iteration deletes its rows, so the number stays free.
    const qint64 invNo = firstInt("SELECT MAX(InvNo) + 1 FROM StinM");
    Raw master("INSERT INTO StinM (InvNo, Dat, SID, CID) VALUES (?, ?, ?, ?)");
    // Every lot gets Qty and QtyBal 101 and a key from FLOOR1 to FLOOR20, so one transaction runs
    // 42 statements: the master, a lot and a charge per line, and one balance.
    Raw lot("INSERT INTO Stockin (SNO, InvNo, RNDT, DateIn, VReg, Marka, CpName, Pack, PSize, Qty, PRate,"
            " PDays, EDays, QtyIssue, QtyBal, GID) VALUES (?, ?, ?, ?, 'LHR-4521', 'M1-1', 'c', 'p', 50, 101, 40,"
            " 30, 7, 0, 101, ?)");
    Raw charge("INSERT INTO ContAcc (CID, Dat, SNO, Details, Pack, Rate, Qty, AmtDue, AmtPaid, Balance, Loc,"
               " InvNo) VALUES (?, ?, ?, 'Load', 'p', 5, 101, 505, 0, 0, 1, ?)");
    Raw contractor("UPDATE Contractor SET Balance = Balance + 100 WHERE CID = ?");
    for (auto _ : state) {
        rawExec("BEGIN IMMEDIATE");
        master.bind(1, invNo).bind(2, today).bind(3, qint64(g_subjects.supplier)).bind(4, qint64(g_subjects.contractor)).run();
        for (int i = 1; i <= kLines; ++i) {
            lot.bind(1, qint64(i)).bind(2, invNo).bind(3, QByteArray("FLOOR") + QByteArray::number(i)).bind(4, today)
                .bind(5, qint64(g_subjects.godown)).run();
            charge.bind(1, qint64(g_subjects.contractor)).bind(2, today).bind(3, qint64(900000 + i)).bind(4, invNo).run();
        }
        contractor.bind(1, qint64(g_subjects.contractor)).run();
        rawExec("COMMIT");
        state.PauseTiming();
        rawExec("BEGIN IMMEDIATE");
        execSql("DELETE FROM StinM WHERE InvNo=?", {invNo});
        execSql("DELETE FROM Stockin WHERE InvNo=?", {invNo});
        execSql("DELETE FROM ContAcc WHERE Loc=1 AND InvNo=?", {invNo});
        execSql("UPDATE Contractor SET Balance = Balance - 100 WHERE CID=?", {g_subjects.contractor});
        rawExec("COMMIT");
        state.ResumeTiming();
    }
}

// A typed entry saved on a ledger screen: the entry, its walk and the
// balance. Taken out again outside the timing.
template <typename Book>
void ledgerEntry(benchmark::State &state, int account)
{
    // One Book serves all iterations; each iteration takes a new key, saves under it and removes
    // by it, and only the save is timed.
    const Book book;
    for (auto _ : state) {
        const QString key = book.newKey();
        book.save({account, key, QStringLiteral("bench"), 0, 500, 0});
        state.PauseTiming();
        book.remove(key);
        state.ResumeTiming();
    }
}

void supplierEntry(benchmark::State &state)
{
    ledgerEntry<SuppLedger>(state, g_subjects.supplier);
}

void contractorPayment(benchmark::State &state)
{
    ledgerEntry<ContLedger>(state, g_subjects.contractor);
}

// One entry and one balance, as plain statements.
void ledgerEntryFloor(benchmark::State &state, const char *insert, const char *balance, int account)
{
    Raw entry(insert);
    Raw total(balance);
    const QByteArray today = isoDate(QDate::currentDate()).toUtf8();
    for (auto _ : state) {
        rawExec("BEGIN IMMEDIATE");
        entry.bind(1, qint64(account)).bind(2, today).run();
        total.bind(1, qint64(account)).run();
        rawExec("COMMIT");
        state.PauseTiming();
        // Both tables are cleared by the fixed key 'FLOORKEY', which both floor inserts use.
        rawExec("DELETE FROM SuppAcc WHERE RNDT='FLOORKEY'");
        rawExec("DELETE FROM ContAcc WHERE RNDT='FLOORKEY'");
        state.ResumeTiming();
    }
}

void supplierEntryFloor(benchmark::State &state)
{
    // The balance update sets Balance to itself, so the row is written while the supplier's figure
    // stays the same across iterations.
    ledgerEntryFloor(state,
                     "INSERT INTO SuppAcc (RNDT, SNO, SID, Dat, Details, AmtDue, AmtRec, Balance, LOC, RefNo)"
                     " VALUES ('FLOORKEY', 999999, ?, ?, 'bench', 0, 500, -500, 0, 0)",
                     "UPDATE Supplier SET Balance = Balance WHERE SID = ?", g_subjects.supplier);
}

void contractorPaymentFloor(benchmark::State &state)
{
    ledgerEntryFloor(state,
                     "INSERT INTO ContAcc (RNDT, SNO, CID, Dat, Details, AmtDue, AmtPaid, Balance, Loc, InvNo)"
                     " VALUES ('FLOORKEY', 999999, ?, ?, 'bench', 0, 500, -500, 0, 0)",
                     "UPDATE Contractor SET Balance = Balance WHERE CID = ?", g_subjects.contractor);
}

// Reads every value of every row through QSqlQuery, so the Qt path pays for each column just as
// Raw::readAll does on the raw handle; returns the row count.
int readAll(const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = runQuery(sql, binds);
    const int columns = q.record().count();
    int rows = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    return rows;
}

// Enter in the lot box: every open lot of the largest supplier.
void lotPicker(benchmark::State &state)
{
    // The counter keeps the row count of the last iteration.
    for (auto _ : state)
        state.counters["rows"] = readAll(StockIssueWorkTable::lotPickerSql(),
                                         StockIssueWorkTable::lotPickerBinds(g_subjects.supplier, 0));
}

void lotPickerFloor(benchmark::State &state)
{
    // The lot picker's rows, taken by a plain join on the supplier's invoices, with open lots only
    // and no ORDER BY.
    Raw q("SELECT s.RNDT, s.DateIn, s.VReg, s.Marka, s.CpName, s.Pack, s.PSize, s.Qty, s.PRate, s.PDays,"
          " s.EDays, s.GID, s.QtyIssue, s.QtyBal FROM StinM m JOIN Stockin s ON s.InvNo = m.InvNo"
          " WHERE m.SID = ? AND s.QtyBal > 0");
    for (auto _ : state) {
        q.bind(1, qint64(g_subjects.supplier));
        state.counters["rows"] = q.readAll();
    }
}

ReportQueries::Criteria godownCriteria()
{
    ReportQueries::Criteria c;
    c.page = ReportQueries::GodownPage;
    // The godown filter takes a flag and the godown's list-item text of id and name, built as for
    // the contractor.
    c.godown = {true, ListItemText(QString::number(g_subjects.godown),
                                   LookupValue("Godown", "GName", "GID=?", {g_subjects.godown}).toString())};
    return c;
}

// The reports screen's list of what one godown holds.
void godownStock(benchmark::State &state)
{
    // The statement is built once, so only running the query and reading the rows is timed.
    const ReportQueries::Statement st = ReportQueries::listStatement(godownCriteria());
    for (auto _ : state)
        state.counters["rows"] = readAll(st.sql, st.binds);
}

void godownStockFloor(benchmark::State &state)
{
    // Reads every column of the same godown's open lots, in the order shown.
    Raw q("SELECT * FROM Stockin WHERE GID = ? AND QtyBal > 0 ORDER BY DateIn, InvNo, SNO");
    for (auto _ : state) {
        q.bind(1, qint64(g_subjects.godown));
        state.counters["rows"] = q.readAll();
    }
}

// The stock-received report of every lot ever received, as the preview and
// Save as PDF make it.
ReportRequest receivedReport(int limit)
{
    ReportQueries::Criteria c;
    c.page = ReportQueries::StockInPage;
    ReportRequest r = ReportQueries::report(c);
    // A positive limit appends a LIMIT to the report's SQL; 0 keeps every lot ever received.
    if (limit > 0)
        r.sql += QStringLiteral(" LIMIT %1").arg(limit);
    return r;
}

// Set by main to the temporary folder that holds the PDFs, the copies and floor.db.
QString g_pdfFolder;

double writeReport(const ReportRequest &request, bool holdPages)
{
    QString error;
    ReportLayout layout = ReportLayout::load(request.layout, &error);
    PageModel model;
    // holdPages chooses build over stream, and fullHistoryHeld and fullHistoryStreamed compare the
    // two on the same request.
    error = holdPages ? ReportBuilder::build(layout, request, ReportContext{}, &model)
                      : ReportBuilder::stream(layout, request, ReportContext{}, &model);
    // The PDF is written only when building succeeded; an error goes to stderr, and the benchmark
    // carries on timing what was done.
    if (error.isEmpty())
        ReportPainter::writePdf(model, g_pdfFolder + "/report.pdf", &error);
    if (!error.isEmpty())
        std::fprintf(stderr, "report: %s\n", qPrintable(error));
    // Returned as a double for the pages counter.
    return model.pageCount();
}

void pdf10000(benchmark::State &state)
{
    // The stock-received report cut to its first 10,000 rows, streamed.
    const ReportRequest r = receivedReport(10000);
    for (auto _ : state)
        state.counters["pages"] = writeReport(r, false);
}

// Resident memory: the peak since the last reset, and now (MB).
double residentMb(const char *field)
{
    // Where /proc is missing, both figures read 0.
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

void resetPeak()
{
    QFile f("/proc/self/clear_refs");
    // Writing 5 to clear_refs resets the kernel's peak resident size (VmHWM) to the current one,
    // so each iteration's peak is its own.
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void fullHistoryReport(benchmark::State &state, bool holdPages)
{
    const ReportRequest r = receivedReport(0);
    for (auto _ : state) {
        state.PauseTiming();
        resetPeak();
        const double before = residentMb("VmRSS:");
        state.ResumeTiming();
        state.counters["pages"] = writeReport(r, holdPages);
        // Both are read after the PDF is written. growthMB is the iteration's peak minus the
        // resident size before it: 180 MB before and a 420 MB peak give 240 MB.
        state.counters["peakMB"] = residentMb("VmHWM:");
        state.counters["growthMB"] = residentMb("VmHWM:") - before;
    }
}

void fullHistoryStreamed(benchmark::State &state)
{
    fullHistoryReport(state, false);
}

void fullHistoryHeld(benchmark::State &state)
{
    fullHistoryReport(state, true);
}

void rebuild(benchmark::State &state)
{
    for (auto _ : state)
        RebuildLotQuantities();
    // The whole Stockin size; printTable turns it into CPU microseconds per lot.
    state.counters["lots"] = g_subjects.lots;
}

void copyWith(benchmark::State &state, DbFile::Check check)
{
    for (auto _ : state) {
        // Each iteration makes a new copy in the copies folder under the temporary folder, with
        // the chosen check.
        const DatabaseCopy::Result r = DatabaseCopy::makeCopy(g_pdfFolder + "/copies", QDate(2024, 1, 1), check);
        if (!r.ok)
            state.SkipWithError(qPrintable(r.error));
    }
}

void copyFull(benchmark::State &state)
{
    copyWith(state, DbFile::Check::Full);
}

void copyQuick(benchmark::State &state)
{
    copyWith(state, DbFile::Check::Quick);
}

void copyFloor(benchmark::State &state)
{
    const QString path = g_pdfFolder + "/floor.db";
    for (auto _ : state) {
        // VACUUM INTO will not write over an existing non-empty file, so the previous copy is
        // removed first, and the removal is timed with it.
        QFile::remove(path);
        execSql("VACUUM INTO ?", {path});
    }
}

// Results by name for the closing table.
class Collector : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // Console output is kept as usual; the figures are collected after it.
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // Single runs are kept, and of the aggregates only the median. With repetitions every
            // run writes to the same entry, and the median, reported after the single runs, is
            // what stays.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            // Keyed by the registered name, such as "s10/lotPicker".
            Figures &f = results[run.run_name.function_name];
            // Times arrive in the run's own unit. Microseconds are scaled to milliseconds (850 µs
            // becomes 0.85 ms), and any other unit is taken as milliseconds, which is the unit
            // every benchmark here registers in.
            const double unit = run.time_unit == benchmark::kMicrosecond ? 1e-3 : 1.0;
            f.ms = run.GetAdjustedRealTime() * unit;
            f.cpuMs = run.GetAdjustedCPUTime() * unit;
            for (const auto &[name, counter] : run.counters)
                f.counters[name] = counter.value;
        }
    }

    struct Figures
    {
        double ms = 0;    // wall
        double cpuMs = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Figures> results;
};

// One line of the closing table: its label, the benchmark name, the floor name looked up for the
// ratio, and the functions to register. The floor name and floorRun are kept apart, so one floor
// can be compared with several rows while being registered only once.
struct Row
{
    const char *label;
    const char *name;
    const char *floor; // nullptr: no floor
    benchmark::internal::Function *run;
    benchmark::internal::Function *floorRun;
};

// copyQuick names copyFloor but leaves floorRun null, so copyFloor is registered once, by the
// copyFull row, and both copy rows are compared with it.
const Row kRows[] = {
    {"20-line stock issue save", "issueSave", "issueSaveFloor", issueSave, issueSaveFloor},
    {"20-line stock-in save", "stockInSave", "stockInSaveFloor", stockInSave, stockInSaveFloor},
    {"supplier ledger entry", "supplierEntry", "supplierEntryFloor", supplierEntry, supplierEntryFloor},
    {"contractor payment", "contractorPayment", "contractorPaymentFloor", contractorPayment, contractorPaymentFloor},
    {"lot picker, largest supplier", "lotPicker", "lotPickerFloor", lotPicker, lotPickerFloor},
    {"godown stock list", "godownStock", "godownStockFloor", godownStock, godownStockFloor},
    {"10,000-row PDF", "pdf10000", nullptr, pdf10000, nullptr},
    {"full-history report to PDF, streamed", "fullHistoryStreamed", nullptr, fullHistoryStreamed, nullptr},
    {"full-history report to PDF, pages held", "fullHistoryHeld", nullptr, fullHistoryHeld, nullptr},
    {"lot-quantity rebuild", "rebuild", nullptr, rebuild, nullptr},
    {"copy, full check", "copyFull", "copyFloor", copyFull, copyFloor},
    {"copy, quick check", "copyQuick", "copyFloor", copyQuick, nullptr},
};

// Season-prefixed name: key(10, "issueSave") gives "s10/issueSave", so one Collector holds every
// store's results apart.
std::string key(int seasons, const char *name)
{
    return "s" + std::to_string(seasons) + "/" + name;
}

void registerFor(int seasons)
{
    for (const Row &row : kRows) {
        // Every operation is timed in milliseconds; a floor is registered only when the row
        // supplies its function.
        benchmark::RegisterBenchmark(key(seasons, row.name).c_str(), row.run)->Unit(benchmark::kMillisecond);
        if (row.floorRun)
            benchmark::RegisterBenchmark(key(seasons, row.floor).c_str(), row.floorRun)->Unit(benchmark::kMillisecond);
    }
}

void printTable(const Collector &c, const QList<int> &seasons)
{
    // Markdown table; rows follow kRows order, and within a row the seasons appear in the order
    // they were opened.
    std::printf("\n| Operation | Seasons | Wall | CPU | Floor wall | Floor CPU | Ratio wall | Ratio CPU | Notes |\n"
                "|---|---:|---:|---:|---:|---:|---:|---:|---|\n");
    for (const Row &row : kRows) {
        for (int s : seasons) {
            const auto it = c.results.find(key(s, row.name));
            // An operation filtered out on the command line for a season leaves no row.
            if (it == c.results.end())
                continue;
            const auto &f = it->second;
            std::string notes;
            // Counters are listed in name order, as std::map holds them.
            for (const auto &[name, value] : f.counters)
                notes += name + " " + QString::number(value, 'g', 4).toStdString() + "; ";
            // Per-lot cost is CPU ms × 1000 / lots: 250 ms over 100,000 lots prints 2.5 µs.
            if (f.counters.count("lots"))
                notes += QString::number(f.cpuMs * 1000 / f.counters.at("lots"), 'g', 3).toStdString()
                         + " µs CPU a lot; ";
            const auto floorIt = row.floor ? c.results.find(key(s, row.floor)) : c.results.end();
            if (floorIt != c.results.end()) {
                const auto &g = floorIt->second;
                // Ratios are operation over floor: 12 ms against 4 ms prints 3.00×.
                std::printf("| %s | %d | %.3g ms | %.3g ms | %.3g ms | %.3g ms | %.2f× | %.2f× | %s |\n", row.label, s,
                            f.ms, f.cpuMs, g.ms, g.cpuMs, f.ms / g.ms, f.cpuMs / g.cpuMs, notes.c_str());
            } else {
                // Without a floor result the times show four significant digits and the floor
                // columns show dashes.
                std::printf("| %s | %d | %.4g ms | %.4g ms | – | – | – | – | %s |\n", row.label, s, f.ms, f.cpuMs,
                            notes.c_str());
            }
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Initialized once, before any store opens, so the command-line filter and options apply to
    // every season's run.
    benchmark::Initialize(&argc, argv);
    QTemporaryDir out;
    g_pdfFolder = out.path();
    Collector collector;
    QList<int> seasons;
    for (int s : ScaleStore::seasonChoices()) {
        // A store that fails to open is left out of the season list and so out of the table.
        ScaleStore store(s);
        if (!store.isOpen())
            continue;
        seasons << s;
        // Subjects are picked before registering and running, since the benchmarks read g_subjects
        // when they run.
        g_subjects = pickSubjects();
        std::fprintf(stderr, "%d seasons: %d lots, %d open; supplier %d, contractor %d, godown %d\n", s,
                     g_subjects.lots, g_subjects.openLots, g_subjects.supplier, g_subjects.contractor,
                     g_subjects.godown);
        registerFor(s);
        benchmark::RunSpecifiedBenchmarks(&collector);
        // Clearing leaves the next season with only its own registrations; the Collector keeps
        // earlier results under their prefixed names.
        benchmark::ClearRegisteredBenchmarks();
    }
    printTable(collector, seasons);
    benchmark::Shutdown();
    return 0;
}
