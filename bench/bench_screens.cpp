// What the screens make the user wait for on a store with ten seasons behind
// it: the statements they run when they open and on each Enter, on the data
// of support/tenseasons.cpp. Grids are filled as the screens fill them
// (FillGrid's lazy model: the statement and its first page of rows).

#include "accounts/bankbook.h"
#include "accounts/contledger.h"
#include "accounts/expenses.h"
#include "accounts/expensesheadmodel.h"
#include "accounts/ledgerwalk.h"
#include "accounts/suppledger.h"
#include "reports/reportqueries.h"
#include "shell/appcontext.h"
#include "stockin/stockinlookup.h"
#include "stockin/stockinposting.h"
#include "stockin/stockinworktable.h"
#include "stockout/lotqty.h"
#include "stockout/stockissuechecks.h"
#include "stockout/stockissuelookup.h"
#include "stockout/stockissueposting.h"
#include "stockout/stockissueworktable.h"
#include "stock/stockdocument.h"
#include "store/editlog.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "store/transaction.h"
#include "support/tenseasons.h"
#include "ui/flexgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The largest trader (about one lot in twenty) and a small grower.
constexpr int kLargeSupplier = 1;
constexpr int kSmallSupplier = 150;
constexpr int kContractor = 3;

QDate lastMonthStart()
{
    const QDate d = TenSeasonsDatabase::lastDay();
    return QDate(d.year(), d.month(), 1);
}

// Fills the grid as a screen does and reads its first row, as the view will.
void fillGrid(FlexGrid &grid, const QString &sql, const QVariantList &binds)
{
    FillGrid(sql, &grid, binds);
    benchmark::DoNotOptimize(grid.textMatrix(1, 1));
}

// Enter in the supplier box with part of a name: the look-up, then the
// picker grid of the matches.
void supplierSearch(benchmark::State &state)
{
    FlexGrid grid;
    const QString typed = QStringLiteral("اسلم");
    for (auto _ : state) {
        benchmark::DoNotOptimize(StockInLookup::findSuppliers(typed));
        fillGrid(grid, StockInLookup::supplierPickerSql(), StockInLookup::supplierSearchBinds(typed));
    }
}

// Enter in the lot box of the stock-issue screen.
void openLots(benchmark::State &state)
{
    FlexGrid grid;
    const int sid = int(state.range(0));
    for (auto _ : state)
        fillGrid(grid, StockIssueWorkTable::lotPickerSql(), StockIssueWorkTable::lotPickerBinds(sid, 0));
}

void supplierLedgerGrid(benchmark::State &state)
{
    FlexGrid grid;
    const int sid = int(state.range(0));
    const SuppLedger book;
    for (auto _ : state) {
        benchmark::DoNotOptimize(book.party(sid));
        fillGrid(grid, book.gridSql(), {sid});
    }
}

void contractorLedgerGrid(benchmark::State &state)
{
    FlexGrid grid;
    const ContLedger book;
    for (auto _ : state) {
        benchmark::DoNotOptimize(book.party(kContractor));
        fillGrid(grid, book.gridSql(), {kContractor});
    }
}

// Save on the contractor ledger: a payment typed today, its walk (started at
// the new entry) and the balance. Taken out again outside the timing.
void contractorPayment(benchmark::State &state)
{
    const ContLedger book;
    for (auto _ : state) {
        const QString key = book.newKey();
        book.save({kContractor, key, QStringLiteral("bench"), 0, 500, 0});
        state.PauseTiming();
        book.remove(key);
        state.ResumeTiming();
    }
}

QString contractorItem()
{
    return ListItemText(QString::number(kContractor),
                        LookupValue("Contractor", "CName", "CID=?", {kContractor}).toString());
}

void writeStockInLines(int lines)
{
    StockInWorkTable::clear();
    const QString godownName = LookupValue("Godown", "GName", "GID=3").toString();
    for (int i = 1; i <= lines; ++i) {
        StockInLine l;
        l.sno = i;
        l.key = StockInWorkTable::newLotKey();
        l.dateIn = QDate::currentDate();
        l.vreg = "LHR-4521";
        l.company = LookupValue("Company", "CmpName", "CpID=?", {i}).toString();
        l.marka = "M1-1";
        l.pack = LookupValue("Packing", "PName", "PID=?", {i}).toString();
        l.size = "50";
        l.rate = "40";
        l.days = "30";
        l.extension = "7";
        l.godownId = 3;
        l.godownName = godownName;
        l.qty = QString::number(100 + i);
        StockInWorkTable::writeLine(l);
    }
}

StockInInvoice benchInvoice()
{
    StockInInvoice invoice;
    invoice.supplierText = QString::number(kLargeSupplier);
    invoice.date = QDate::currentDate();
    invoice.contractorId = ListItemKey(contractorItem());
    return invoice;
}

// Takes a benchmark's invoice out of the store again.
void removeInvoice(int invNo, const QDate &date)
{
    TransactionGuard guard;
    execSql("DELETE FROM ContAcc WHERE Loc=1 AND InvNo=?", {invNo});
    execSql("DELETE FROM Stockin WHERE InvNo=?", {invNo});
    execSql("DELETE FROM StinM WHERE InvNo=?", {invNo});
    RecalcContAcc(kContractor, {isoDate(date), 0});
    SyncContractorBalance(kContractor);
    guard.commit();
}

// Save on the stock-in screen: an invoice of ten lots for the largest trader
// with its loading charges and the contractor's walk. Removed again outside
// the timing.
void stockInSave(benchmark::State &state)
{
    const StockInInvoice invoice = benchInvoice();
    for (auto _ : state) {
        state.PauseTiming();
        writeStockInLines(10);
        state.ResumeTiming();

        const int invNo = StockInPosting::save(invoice);

        state.PauseTiming();
        removeInvoice(invNo, invoice.date);
        state.ResumeTiming();
    }
    StockInWorkTable::clear();
}

// The edit log's share of a save: reading a ten-lot invoice's rows before
// and after and appending the record, in a transaction that is rolled back,
// so the log does not grow.
void editLogRecord(benchmark::State &state)
{
    const StockInInvoice invoice = benchInvoice();
    writeStockInLines(10);
    const int invNo = StockInPosting::save(invoice);
    for (auto _ : state) {
        TransactionGuard guard;
        EditLog::Change change(EditLog::Kind::StockIn, QString::number(invNo),
                               StockDocument::logParts("StinM", "Stockin", "InvNo", invNo));
        change.record(EditLog::Action::Resave, QStringLiteral("bench"));
    }
    removeInvoice(invNo, invoice.date);
    StockInWorkTable::clear();
}

// Ten lines drawn from the oldest open lots of the supplier, one unit each.
void writeStockIssueLines(int sid, int lines)
{
    StockIssueWorkTable::clear();
    QStringList keys;
    {
        QSqlQuery q = runQuery(StockIssueWorkTable::lotPickerSql(), StockIssueWorkTable::lotPickerBinds(sid, 0));
        while (keys.size() < lines && q.next())
            keys << q.value(0).toString();
    }
    int sno = 0;
    for (const QString &key : keys) {
        StockIssueWorkTable::writeLine(
            StockIssueChecks::lineFromLot(StockIssueWorkTable::pickLot(key, 0), ++sno, QDate::currentDate(), "1"));
    }
}

// Save on the stock-issue screen: ten lines for the largest trader, with the
// unloading charges, the lots' quantities, the rent entry and both walks.
// Removed again outside the timing.
void stockIssueSave(benchmark::State &state)
{
    StockIssueDocument issue;
    issue.supplierText = QString::number(kLargeSupplier);
    issue.date = QDate::currentDate();
    issue.contractorId = ListItemKey(contractorItem());
    for (auto _ : state) {
        state.PauseTiming();
        writeStockIssueLines(kLargeSupplier, 10);
        issue.documentKey = StockIssueWorkTable::newDocumentKey();
        state.ResumeTiming();

        const int issNo = StockIssuePosting::save(issue);

        state.PauseTiming();
        TransactionGuard guard;
        QStringList lots;
        {
            QSqlQuery q = runQuery("SELECT RNDT FROM StockIssue WHERE IssNo=?", {issNo});
            while (q.next())
                lots << q.value(0).toString();
        }
        const int rentSno = LookupValue("SuppAcc", "SNO", "RNDT=?", {issue.documentKey}).toInt();
        execSql("DELETE FROM StockIssue WHERE IssNo=?", {issNo});
        execSql("DELETE FROM ContAcc WHERE Loc=2 AND InvNo=?", {issNo});
        execSql("DELETE FROM SuppAcc WHERE RNDT=?", {issue.documentKey});
        execSql("DELETE FROM IssM WHERE IssNo=?", {issNo});
        for (const QString &key : std::as_const(lots))
            UpdateLotQty(key);
        RecalcContAcc(kContractor, {isoDate(issue.date), 0});
        SyncContractorBalance(kContractor);
        RecalcSuppAcc(kLargeSupplier, std::max(rentSno, 1));
        guard.commit();
        state.ResumeTiming();
    }
    StockIssueWorkTable::clear();
}

enum class Period { None, Month, TenYears };

// The list button of one page of the reports screen.
void reportsList(benchmark::State &state, ReportQueries::ReportsPage page, Period period)
{
    using namespace ReportQueries;
    Criteria c;
    c.page = page;
    c.godown = {true, ListItemText("1", LookupValue("Godown", "GName", "GID=1").toString())};
    c.supplier = {page == SupplierStockPage,
                  ListItemText(QString::number(kLargeSupplier),
                               LookupValue("Supplier", "SName", "SID=?", {kLargeSupplier}).toString())};
    if (page >= StockInPage)
        c.godown.on = false;
    c.dates.on = period != Period::None;
    c.dates.from = period == Period::Month ? lastMonthStart() : TenSeasonsDatabase::firstDay();
    c.dates.to = TenSeasonsDatabase::lastDay();
    FlexGrid grid;
    for (auto _ : state) {
        const Statement st = listStatement(c);
        fillGrid(grid, st.sql, st.binds);
    }
}

// Choosing a supplier on the supplier-stock page fills its marking list.
void markingList(benchmark::State &state)
{
    QComboBox list;
    for (auto _ : state)
        FillList(ReportQueries::markingListSql(), &list, false, true, {kLargeSupplier});
}

// Previous/next in the stock-in viewer: its reset, then the invoice's header
// and lines.
void stockInViewerStep(benchmark::State &state)
{
    FlexGrid grid;
    const int last = StockInLookup::lastInvoiceNo();
    int invNo = last;
    for (auto _ : state) {
        fillGrid(grid, StockInLookup::viewerGridSql(), {0});
        benchmark::DoNotOptimize(AppContext::headingFlag(2));
        benchmark::DoNotOptimize(StockInLookup::lastInvoiceNo());
        benchmark::DoNotOptimize(StockInLookup::invoiceLog(invNo));
        fillGrid(grid, StockInLookup::viewerGridSql(), {invNo});
        invNo = invNo > last - 50 ? invNo - 1 : last;
    }
}

void stockIssueViewerStep(benchmark::State &state)
{
    FlexGrid grid;
    const int last = StockIssueLookup::lastIssueNo();
    int issNo = last;
    for (auto _ : state) {
        fillGrid(grid, StockIssueLookup::viewerGridSql(), {0});
        benchmark::DoNotOptimize(AppContext::headingFlag(3));
        benchmark::DoNotOptimize(StockIssueLookup::lastIssueNo());
        benchmark::DoNotOptimize(StockIssueLookup::issueLog(issNo));
        fillGrid(grid, StockIssueLookup::viewerGridSql(), {issNo});
        benchmark::DoNotOptimize(StockIssueLookup::storedTotal(issNo));
        issNo = issNo > last - 50 ? issNo - 1 : last;
    }
}

// Opening the bank screen: its reset, the balance rebuild and the accounts.
void bankOpen(benchmark::State &state)
{
    FlexGrid grid;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BankBook::nextEntryNo());
        benchmark::DoNotOptimize(BankBook::nextAccountId());
        benchmark::DoNotOptimize(AppContext::headingFlag(6));
        benchmark::DoNotOptimize(BankBook::RebuildBankBalances());
        const AccountsQuery list = BankBook::accountList();
        fillGrid(grid, list.sql, list.binds);
    }
}

// Opening the expenses screen on the last month of the data: the month's
// expenses and their total, the head lists and the heads grid.
void expensesOpen(benchmark::State &state)
{
    FlexGrid grid;
    QComboBox head;
    QComboBox searchHead;
    ExpensesHeadModel heads;
    const QDate start = lastMonthStart();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Expenses::nextNumber());
        benchmark::DoNotOptimize(AppContext::headingFlag(6));
        const AccountsQuery list = Expenses::listSince(start);
        fillGrid(grid, list.sql, list.binds);
        benchmark::DoNotOptimize(Expenses::totalSince(start));
        FillList(Expenses::headListSql(), &head, true, false);
        FillList(Expenses::headListSql(), &searchHead, true, false);
        heads.reload();
    }
}

void registerAll()
{
    using namespace ReportQueries;
    auto ms = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); };
    ms(benchmark::RegisterBenchmark("supplierSearch", supplierSearch));
    ms(benchmark::RegisterBenchmark("openLots", openLots)->Arg(kLargeSupplier)->Arg(kSmallSupplier));
    ms(benchmark::RegisterBenchmark("supplierLedgerGrid", supplierLedgerGrid)->Arg(kLargeSupplier)->Arg(kSmallSupplier));
    ms(benchmark::RegisterBenchmark("contractorLedgerGrid", contractorLedgerGrid));
    ms(benchmark::RegisterBenchmark("contractorPayment", contractorPayment));
    ms(benchmark::RegisterBenchmark("stockInSave10", stockInSave));
    ms(benchmark::RegisterBenchmark("stockIssueSave10", stockIssueSave));
    ms(benchmark::RegisterBenchmark("editLogRecord", editLogRecord));
    ms(benchmark::RegisterBenchmark("reportsList/godown", reportsList, GodownPage, Period::None));
    ms(benchmark::RegisterBenchmark("reportsList/supplierStock", reportsList, SupplierStockPage, Period::None));
    ms(benchmark::RegisterBenchmark("reportsList/markings", markingList));
    const struct
    {
        const char *name;
        ReportsPage page;
    } periodPages[] = {{"stockIn", StockInPage}, {"stockOut", StockOutPage},
                       {"received", ReceivedPage}, {"paid", PaidPage}};
    for (const auto &p : periodPages) {
        ms(benchmark::RegisterBenchmark((std::string("reportsList/") + p.name + "/month").c_str(),
                                        reportsList, p.page, Period::Month));
        ms(benchmark::RegisterBenchmark((std::string("reportsList/") + p.name + "/tenYears").c_str(),
                                        reportsList, p.page, Period::TenYears));
    }
    ms(benchmark::RegisterBenchmark("stockInViewerStep", stockInViewerStep));
    ms(benchmark::RegisterBenchmark("stockIssueViewerStep", stockIssueViewerStep));
    ms(benchmark::RegisterBenchmark("bankOpen", bankOpen));
    ms(benchmark::RegisterBenchmark("expensesOpen", expensesOpen));
}

void printSizes()
{
    for (const char *table : {"Supplier", "Contractor", "StinM", "Stockin", "IssM", "StockIssue", "ContAcc",
                              "SuppAcc", "Expenses", "BStat", "EditLog"})
        std::fprintf(stderr, "%s: %d rows\n", table, CountRows(QString::fromLatin1(table), "1=1"));
    std::fprintf(stderr, "open lots: %d\n", CountRows("Stockin", "QtyBal > 0"));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TenSeasonsDatabase db;
    printSizes();
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
