#include "tenseasons.h"

#include "cacheddatabase.h"

#include "accounts/bankbook.h"
#include "accounts/ledgerwalk.h"
#include "stockout/lotqty.h"
#include "store/database.h"
#include "store/queries.h"
#include "store/transaction.h"

#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>

namespace {

// Bump when the generated data changes, so an old cached copy is not reused.
const QString kCacheFile = QStringLiteral("/tmp/kesta-bench-tenseasons-v1.db");

const QDate kFirstDay(2016, 7, 1);
constexpr int kDays = 3652; // ten seasons, July to June

constexpr int kSuppliers = 300;
constexpr int kContractors = 20;
constexpr int kInvoices = 15000;
constexpr int kExpenses = 20000;
constexpr int kBankEntries = 5000;

// bh(n, salt): a deterministic pseudo-random non-negative integer
// (splitmix64), so the generated store is the same on every machine.
void benchHash(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    uint64_t z = uint64_t(sqlite3_value_int64(argv[0])) * 0x9E3779B97F4A7C15ull
                 + uint64_t(sqlite3_value_int64(argv[1])) * 0xD1B54A32D192ED03ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    sqlite3_result_int64(ctx, sqlite3_int64(z >> 2));
}

void registerHash()
{
    const QVariant handle = Database::connection().driver()->handle();
    auto *db = *static_cast<sqlite3 *const *>(handle.data());
    if (sqlite3_create_function(db, "bh", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, benchHash,
                                nullptr, nullptr)
        != SQLITE_OK)
        throw std::runtime_error("cannot register bh()");
}

QString first()
{
    return kFirstDay.toString(Qt::ISODate);
}

QString last()
{
    return TenSeasonsDatabase::lastDay().toString(Qt::ISODate);
}

// Small fixed lists the masters are built from.
void masters()
{
    execSql("CREATE TEMP TABLE fname (i INTEGER PRIMARY KEY, name TEXT)");
    execSql("INSERT INTO temp.fname VALUES (0, 'محمد'), (1, 'احمد'), (2, 'علی'), (3, 'حسن'),"
            " (4, 'اسلم'), (5, 'اکرم'), (6, 'رشید'), (7, 'نذیر'), (8, 'بشیر'), (9, 'شفیق')");
    execSql("CREATE TEMP TABLE lname (i INTEGER PRIMARY KEY, name TEXT)");
    execSql("INSERT INTO temp.lname VALUES (0, 'خان'), (1, 'چوہدری'), (2, 'ملک'), (3, 'شاہ'),"
            " (4, 'بٹ'), (5, 'رانا'), (6, 'قریشی'), (7, 'شیخ'), (8, 'اعوان'), (9, 'گجر')");

    // Names repeat across the hundreds with a firm's ending, as real lists do.
    execSql("INSERT INTO Supplier (SID, SName, SAddress, Contact, Balance)"
            " SELECT s.n, f.name || ' ' || l.name || CASE (s.n - 1) / 100 WHEN 0 THEN ''"
            " WHEN 1 THEN ' اینڈ سنز' ELSE ' ٹریڈرز' END,"
            " 'چک نمبر ' || (bh(s.n, 1) % 400 + 1), '03' || printf('%09d', bh(s.n, 2) % 1000000000), 0"
            " FROM temp.seq s JOIN temp.fname f ON f.i = (s.n - 1) % 10"
            " JOIN temp.lname l ON l.i = ((s.n - 1) / 10) % 10 WHERE s.n <= ?",
            {kSuppliers});
    execSql("INSERT INTO Contractor (CID, CName, CAddress, Contact, Balance)"
            " SELECT s.n, f.name || ' ' || l.name || ' ٹھیکیدار', 'منڈی', '03' || printf('%09d', bh(s.n, 3) % 1000000000), 0"
            " FROM temp.seq s JOIN temp.fname f ON f.i = (s.n + 3) % 10"
            " JOIN temp.lname l ON l.i = (s.n * 7) % 10 WHERE s.n <= ?",
            {kContractors});
    execSql("INSERT INTO Godown (GID, GName) SELECT n, 'گودام نمبر ' || n FROM temp.seq WHERE n <= 10");
    execSql("INSERT INTO Company (CpID, CmpName, CmpAddress, Contact)"
            " SELECT n, 'زرعی فارم ' || n, '..', '00' FROM temp.seq WHERE n <= 20");
    execSql("INSERT INTO Packing (PID, PName, Rate, Excess, LU) VALUES"
            " (1, 'بوری 50 کلو', 40, 10, 3), (2, 'بوری 100 کلو', 70, 18, 5), (3, 'توڑا', 60, 15, 4),"
            " (4, 'کریٹ', 35, 9, 2), (5, 'کارٹن', 30, 8, 2), (6, 'پیٹی', 45, 11, 3),"
            " (7, 'ٹوکری', 25, 6, 2), (8, 'جال', 20, 5, 2), (9, 'ڈرم', 90, 22, 6), (10, 'بیگ 25 کلو', 22, 6, 2)");
    execSql("INSERT INTO ExpHead (EHead, HName) VALUES (1, 'بجلی بل'), (2, 'تنخواہ'), (3, 'ڈیزل'),"
            " (4, 'مرمت'), (5, 'چائے پانی'), (6, 'کرایہ'), (7, 'ٹیلیفون'), (8, 'امونیا گیس'),"
            " (9, 'سٹیشنری'), (10, 'صفائی'), (11, 'پانی'), (12, 'ٹیکس'), (13, 'بینک چارجز'),"
            " (14, 'ٹرانسپورٹ'), (15, 'متفرق')");
    execSql("INSERT INTO Bank (BID, Name, AccNo, PhNo, AcTitle) VALUES"
            " (1, 'National Bank', '0101-0012345', '042-1111111', 'Cold Store'),"
            " (2, 'Allied Bank', '0202-0098765', '042-2222222', 'Cold Store'),"
            " (3, 'Habib Bank', '0303-0045678', '042-3333333', 'Cold Store Rent'),"
            " (4, 'Muslim Commercial Bank', '0404-0076543', '042-4444444', 'Owner')");
}

// Invoices in date order; a few large traders bring much of the stock and
// many small growers a few lots a season (the square of a uniform draw puts
// about one invoice in seventeen under supplier 1 and some thirty over ten
// years under supplier 150). One to seven lots an invoice, four on average.
void stockIn()
{
    execSql("INSERT INTO StinM (InvNo, Dat, SID, CID)"
            " SELECT n, date(?, '+' || ((n - 1) * ? / ?) || ' days'),"
            " 1 + ((bh(n, 10) % 100000) * (bh(n, 10) % 100000)) / (10000000000 / ? + 1), 1 + bh(n, 11) % ?"
            " FROM temp.seq WHERE n <= ?",
            {first(), kDays, kInvoices, kSuppliers, kContractors, kInvoices});
    execSql("INSERT INTO Stockin (InvNo, SNO, RNDT, DateIn, VReg, Marka, CpName, Pack, PSize, Qty,"
            " PRate, PDays, EDays, QtyIssue, QtyBal, GID)"
            " SELECT m.InvNo, s.n, printf('L%014d%05d', m.InvNo, s.n), m.Dat,"
            " 'LHR-' || (1000 + bh(m.InvNo, 20) % 9000), 'M' || m.SID || '-' || (1 + bh(m.InvNo * 8 + s.n, 21) % 3),"
            " c.CmpName, p.PName, CASE WHEN bh(m.InvNo * 8 + s.n, 22) % 2 = 0 THEN 50 ELSE 100 END,"
            " 20 + bh(m.InvNo * 8 + s.n, 23) % 480, p.Rate, 30 * (1 + bh(m.InvNo * 8 + s.n, 24) % 3),"
            " CASE WHEN bh(m.InvNo * 8 + s.n, 25) % 4 = 0 THEN 1 ELSE 7 END, 0, 0,"
            " 1 + bh(m.InvNo * 8 + s.n, 26) % 10"
            " FROM StinM m JOIN temp.seq s ON s.n <= 1 + bh(m.InvNo, 27) % 7"
            " JOIN Packing p ON p.PID = 1 + bh(m.InvNo * 8 + s.n, 28) % 10"
            " JOIN Company c ON c.CpID = 1 + bh(m.InvNo * 8 + s.n, 29) % 20"
            " ORDER BY m.InvNo, s.n");
}

// Goods leave in one or two draws per invoice, the first two to six months
// after arrival, the second six to ten. A draw takes a share of each lot it
// touches; the last share empties the lot, except for one lot in fifty that
// keeps a small remainder for ever. Draws after the last day have not
// happened, so the lots of the last season are still partly in store.
// Each draw that happened is one stock issue.
void stockOut()
{
    execSql("CREATE TEMP TABLE draws AS"
            " SELECT m.InvNo AS InvNo, d.n AS j, m.SID AS SID,"
            " CASE WHEN bh(m.InvNo, 30) % 9 < 2 THEN 1 ELSE 2 END AS nd,"
            " date(m.Dat, '+' || (d.n * 120 - 60 + bh(m.InvNo * 4 + d.n, 31) % 120) || ' days') AS DateOut"
            " FROM StinM m JOIN temp.seq d ON d.n <= CASE WHEN bh(m.InvNo, 30) % 9 < 2 THEN 1 ELSE 2 END");
    // A lot of a two-draw invoice sits out the first draw or the second now
    // and then, but never both.
    execSql("CREATE TEMP TABLE lines AS"
            " SELECT x.*, row_number() OVER w AS r, count(*) OVER (PARTITION BY x.RNDT) AS c FROM ("
            "  SELECT d.InvNo, d.j, d.SID, d.DateOut, l.SNO AS LotSno, l.RNDT, l.DateIn, l.Pack, l.PSize,"
            "  l.Marka, l.PDays, l.EDays, CAST(l.Qty AS INTEGER) AS Qty, l.PRate,"
            "  CAST(l.Qty AS INTEGER) - CASE WHEN bh(l.InvNo * 8 + l.SNO, 32) % 50 = 0"
            "   THEN 1 + bh(l.InvNo * 8 + l.SNO, 33) % 10 ELSE 0 END AS T"
            "  FROM temp.draws d JOIN Stockin l ON l.InvNo = d.InvNo"
            "  WHERE d.nd = 1 OR (d.j = 1 AND bh(l.InvNo * 8 + l.SNO, 34) % 4 < 3)"
            "  OR (d.j = 2 AND (bh(l.InvNo * 8 + l.SNO, 35) % 4 < 3 OR bh(l.InvNo * 8 + l.SNO, 34) % 4 = 3))"
            " ) x WINDOW w AS (PARTITION BY x.RNDT ORDER BY x.j)");
    execSql("DELETE FROM temp.lines WHERE DateOut > ? OR T * r / c - T * (r - 1) / c <= 0", {last()});
    execSql("CREATE TEMP TABLE issues AS"
            " SELECT InvNo, j, SID, DateOut, row_number() OVER (ORDER BY DateOut, InvNo, j) AS IssNo"
            " FROM (SELECT DISTINCT InvNo, j, SID, DateOut FROM temp.lines)");
    execSql("INSERT INTO IssM (IssNo, Dat, SID, CID)"
            " SELECT IssNo, DateOut, SID, 1 + bh(IssNo, 40) % ? FROM temp.issues ORDER BY IssNo",
            {kContractors});
    // Rent: whole agreed periods, at least one.
    execSql("INSERT INTO StockIssue (IssNo, SNO, RNDT, DateIn, DateOut, Pack, PSize, Marka, PDays, EDays,"
            " BQty, TDays, Rate, QtyOut, Total)"
            " SELECT IssNo, row_number() OVER (PARTITION BY IssNo ORDER BY LotSno), RNDT, DateIn, DateOut,"
            " Pack, PSize, Marka, PDays, EDays, BQty, TDays, PRate, QtyOut,"
            " PRate * QtyOut * MAX(1, (TDays + CAST(PDays AS INTEGER) - 1) / CAST(PDays AS INTEGER))"
            " FROM (SELECT i.IssNo, l.*, l.Qty - l.T * (l.r - 1) / l.c AS BQty,"
            "  l.T * l.r / l.c - l.T * (l.r - 1) / l.c AS QtyOut,"
            "  CAST(julianday(l.DateOut) - julianday(l.DateIn) AS INTEGER) AS TDays"
            "  FROM temp.lines l JOIN temp.issues i ON i.InvNo = l.InvNo AND i.j = l.j)"
            " ORDER BY IssNo, LotSno");
    RebuildLotQuantities();
}

// Loading and unloading charges as the postings write them, a payment to
// each contractor early every month for the month before, and the walk's
// serials and running balances (whole amounts, so a running sum is exact).
void contractorLedgers()
{
    execSql("INSERT INTO ContAcc (CID, Dat, Details, Pack, Rate, Qty, AmtDue, AmtPaid, Balance, Loc, InvNo)"
            " SELECT m.CID, m.Dat, 'Load for ' || s.SName || ' Inv No:' || m.InvNo, l.Pack, p.LU, l.Qty,"
            " l.Qty * p.LU, 0, 0, 1, m.InvNo"
            " FROM Stockin l JOIN StinM m ON m.InvNo = l.InvNo JOIN Supplier s ON s.SID = m.SID"
            " JOIN Packing p ON p.PName = l.Pack ORDER BY m.InvNo, l.SNO");
    execSql("INSERT INTO ContAcc (CID, Dat, Details, Pack, Rate, Qty, AmtDue, AmtPaid, Balance, Loc, InvNo)"
            " SELECT m.CID, m.Dat, 'Unload for ' || s.SName || ' Inv No:' || m.IssNo, i.Pack, p.LU, i.QtyOut,"
            " i.QtyOut * p.LU, 0, 0, 2, m.IssNo"
            " FROM StockIssue i JOIN IssM m ON m.IssNo = i.IssNo JOIN Supplier s ON s.SID = m.SID"
            " JOIN Packing p ON p.PName = i.Pack ORDER BY m.IssNo, i.SNO");
    execSql("INSERT INTO ContAcc (CID, Dat, Details, Pack, Rate, Qty, AmtDue, AmtPaid, Balance, Loc, InvNo, RNDT)"
            " SELECT CID, Paid, 'ادائیگی', '', 0, 0, 0, Due, 0, 0, 0,"
            " printf('P%03d%016d', CID, CAST(replace(substr(Paid, 1, 7), '-', '') AS INTEGER))"
            " FROM (SELECT CID, date(substr(Dat, 1, 7) || '-05', '+1 month') AS Paid, SUM(AmtDue) AS Due"
            "  FROM ContAcc GROUP BY CID, substr(Dat, 1, 7))"
            " WHERE Paid <= ? ORDER BY Paid, CID",
            {last()});
    execSql("UPDATE ContAcc SET SNO = w.sno, Balance = w.bal"
            " FROM (SELECT rowid AS rid, row_number() OVER o AS sno, SUM(AmtDue - AmtPaid) OVER o AS bal"
            "  FROM ContAcc WINDOW o AS (PARTITION BY CID ORDER BY Dat, InvNo, rowid)) w"
            " WHERE ContAcc.rowid = w.rid");
}

// One rent entry per issue; suppliers settle a month's rent in the middle of
// the next, one month in ten late (it stays owed).
void supplierLedgers()
{
    execSql("INSERT INTO SuppAcc (SID, Dat, Details, AmtDue, AmtRec, Balance, LOC, RNDT, RefNo)"
            " SELECT m.SID, m.Dat, 'Stock Rent for RefNo : ' || m.IssNo, SUM(i.Total), 0, 0, 1,"
            " printf('R%019d', m.IssNo), m.IssNo"
            " FROM IssM m JOIN StockIssue i ON i.IssNo = m.IssNo GROUP BY m.IssNo ORDER BY m.IssNo");
    execSql("INSERT INTO SuppAcc (SID, Dat, Details, AmtDue, AmtRec, Balance, LOC, RNDT, RefNo)"
            " SELECT SID, Paid, 'وصولی', 0, Due, 0, 0, printf('V%03d%016d', SID, Month), 0"
            " FROM (SELECT SID, date(substr(Dat, 1, 7) || '-15', '+1 month') AS Paid, SUM(AmtDue) AS Due,"
            "  CAST(replace(substr(Dat, 1, 7), '-', '') AS INTEGER) AS Month"
            "  FROM SuppAcc GROUP BY SID, substr(Dat, 1, 7))"
            " WHERE Paid <= ? AND bh(SID * 1000000 + Month, 50) % 10 <> 0 ORDER BY Paid, SID",
            {last()});
    execSql("UPDATE SuppAcc SET SNO = w.sno, Balance = w.bal"
            " FROM (SELECT rowid AS rid, row_number() OVER o AS sno, SUM(AmtDue - AmtRec) OVER o AS bal"
            "  FROM SuppAcc WINDOW o AS (PARTITION BY SID ORDER BY Dat, rowid)) w"
            " WHERE SuppAcc.rowid = w.rid");
}

void expensesAndBank()
{
    execSql("INSERT INTO Expenses (SNO, Dat, EHead, HName, Details, Amount)"
            " SELECT s.n, date(?, '+' || ((s.n - 1) * ? / ?) || ' days'), h.EHead, h.HName,"
            " 'بل نمبر ' || (1000 + bh(s.n, 60) % 9000), 100 + bh(s.n, 61) % 4900"
            " FROM temp.seq s JOIN ExpHead h ON h.EHead = 1 + bh(s.n, 62) % 15 WHERE s.n <= ?",
            {first(), kDays, kExpenses, kExpenses});
    execSql("INSERT INTO BStat (Nbr, BID, Dat, Detail, Deposite, Withdrawal, Bal)"
            " SELECT n, 1 + bh(n, 70) % 4, date(?, '+' || ((n - 1) * ? / ?) || ' days'),"
            " CASE WHEN bh(n, 71) % 5 < 3 THEN 'Cash deposit' ELSE 'Cheque ' || (100000 + bh(n, 72) % 900000) END,"
            " CASE WHEN bh(n, 71) % 5 < 3 THEN 1000 + bh(n, 73) % 90000 ELSE 0 END,"
            " CASE WHEN bh(n, 71) % 5 < 3 THEN 0 ELSE 1000 + bh(n, 74) % 120000 END, 0"
            " FROM temp.seq WHERE n <= ?",
            {first(), kDays, kBankEntries, kBankEntries});
    BankBook::RebuildBankBalances();
}

} // namespace

QDate TenSeasonsDatabase::firstDay()
{
    return kFirstDay;
}

QDate TenSeasonsDatabase::lastDay()
{
    return kFirstDay.addDays(kDays - 1);
}

QString TenSeasonsDatabase::cachePath()
{
    return kCacheFile;
}

TenSeasonsDatabase::TenSeasonsDatabase() : m_db(std::make_unique<CachedDatabase>(kCacheFile, GenerateTenSeasons)) {}

TenSeasonsDatabase::~TenSeasonsDatabase() = default;

void GenerateTenSeasons()
{
    registerHash();
    TransactionGuard guard;
    execSql("CREATE TEMP TABLE seq (n INTEGER PRIMARY KEY)");
    execSql("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 20000)"
            " INSERT INTO temp.seq (n) SELECT n FROM s");
    masters();
    stockIn();
    stockOut();
    contractorLedgers();
    supplierLedgers();
    expensesAndBank();
    // The real walks: they rewrite nothing when the set-based serials and
    // balances above are right, and put them right otherwise.
    for (int cid = 1; cid <= kContractors; ++cid)
        RecalcContAcc(cid);
    for (int sid = 1; sid <= kSuppliers; ++sid)
        RecalcSuppAcc(sid);
    for (const char *table : {"seq", "fname", "lname", "draws", "lines", "issues"})
        execSql(QStringLiteral("DROP TABLE temp.%1").arg(QLatin1String(table)));
    guard.commit();
}
