/*
 * Builds small deterministic data sets for benchmarks in a database opened in a temporary folder.
 * Each generator seeds QRandomGenerator with its count or account id, so the same call always
 * yields the same rows. Each generator writes inside one TransactionGuard and commits only at the
 * end, so a thrown DbError skips the commit. Statements are prepared once through prepared() and
 * re-run for each row by run(). The ledger generators then call the program's own walks.
 */
#include "benchdata.h"

#include "accounts/ledgerwalk.h"
#include "store/database.h"
#include "store/dberror.h"
#include "store/transaction.h"

#include <QDate>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

// Prepares on the program's shared connection and turns a failed prepare into DbError, so a bad
// statement stops generation before any row is written with it.
QSqlQuery prepared(const QString &sql)
{
    QSqlQuery q(Database::connection());
    if (!q.prepare(sql))
        throw DbError(q.lastError().text());
    return q;
}

void run(QSqlQuery &q, const QVariantList &values)
{
    // Binds by position, so values must follow the order of the placeholders.
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        throw DbError(q.lastError().text());
}

} // namespace

// The database file lives inside the temporary folder, which the object owns; an invalid folder or
// a failed open throws.
BenchDatabase::BenchDatabase() : m_dir(std::make_unique<QTemporaryDir>())
{
    QString error;
    if (!m_dir->isValid() || !Database::open(m_dir->filePath("bench.db"), &error))
        throw std::runtime_error("cannot open the benchmark database: " + error.toStdString());
}

BenchDatabase::~BenchDatabase()
{
    // Runs before m_dir is destroyed, because members are destroyed after the destructor body, so
    // the connection is closed before the folder goes.
    Database::close();
}

QString BenchDay(int n)
{
    // Day 0 is 2015-01-01, so BenchDay(31) gives "2015-02-01".
    return QDate(2015, 1, 1).addDays(n).toString(Qt::ISODate);
}

void GenerateLots(int lots)
{
    QRandomGenerator rng(lots);
    TransactionGuard guard;
    QSqlQuery lot = prepared("INSERT INTO Stockin (InvNo, SNO, RNDT, DateIn, Qty, PRate, PDays, EDays,"
                             " QtyIssue, QtyBal) VALUES (?, ?, ?, ?, 100, 50, 30, 7, 0, 100)");
    QSqlQuery line = prepared("INSERT INTO StockIssue (IssNo, SNO, RNDT, QtyOut) VALUES (?, ?, ?, ?)");
    int issNo = 0;
    for (int i = 0; i < lots; ++i) {
        // Keys are "L" and the index zero-padded to 19 digits, so index 42 gives
        // "L0000000000000000042" and the keys sort as text in creation order.
        const QString key = QStringLiteral("L%1").arg(i, 19, 10, QLatin1Char('0'));
        // Ten lots share an invoice number, with SNO 1 to 10, and fifty lots share a day: lot 123
        // gets InvNo 13, SNO 4 and day 2.
        run(lot, {i / 10 + 1, i % 10 + 1, key, BenchDay(i / 50)});
        // One draw in three gives no lines; otherwise there are 1 to 3 lines, each with a new
        // IssNo and 1 to 29 units.
        const int lines = rng.bounded(3) == 0 ? 0 : rng.bounded(1, 4);
        for (int l = 0; l < lines; ++l)
            run(line, {++issNo, 1, key, rng.bounded(1, 30)});
    }
    guard.commit();
}

void GenerateSupplierLedger(int supplierId, int entries)
{
    QRandomGenerator rng(supplierId);
    TransactionGuard guard;
    // If the id already exists, INSERT OR REPLACE re-creates the master row with a zero balance.
    QSqlQuery master = prepared("INSERT OR REPLACE INTO Supplier (SID, SName, Balance) VALUES (?, 'bench', 0)");
    run(master, {supplierId});
    QSqlQuery entry = prepared("INSERT INTO SuppAcc (SID, SNO, Dat, Details, AmtDue, AmtRec, LOC)"
                               " VALUES (?, ?, ?, 'bench', ?, ?, ?)");
    for (int i = 0; i < entries; ++i) {
        // About one entry in three is a receipt (AmtRec, LOC 0) and the rest are charges (AmtDue,
        // LOC 1), each of 100 to 4999, with one entry per day from day 0.
        const bool receipt = rng.bounded(3) == 0;
        run(entry, {supplierId, i + 1, BenchDay(i), receipt ? 0 : rng.bounded(100, 5000),
                    receipt ? rng.bounded(100, 5000) : 0, receipt ? 0 : 1});
    }
    RecalcSuppAcc(supplierId);
    guard.commit();
}

void GenerateContractorLedger(int contractorId, int entries)
{
    QRandomGenerator rng(contractorId);
    TransactionGuard guard;
    QSqlQuery master = prepared("INSERT OR REPLACE INTO Contractor (CID, CName, Balance) VALUES (?, 'bench', 0)");
    run(master, {contractorId});
    QSqlQuery entry = prepared("INSERT INTO ContAcc (CID, Dat, SNO, Details, Rate, Qty, AmtDue, AmtPaid,"
                               " Loc, InvNo) VALUES (?, ?, ?, 'bench', ?, ?, ?, ?, ?, ?)");
    // About eight entries a day: a few document lines and now and then a payment.
    for (int i = 0; i < entries; ++i) {
        // Eight entries share a day, and a charge's InvNo is the day plus one: entry 17 falls on
        // day 2 under InvNo 3.
        const int day = i / 8;
        // About one entry in eight is a payment: no rate, quantity or due, AmtPaid of 100 to 1999,
        // Loc 0 and InvNo 0. A charge has Loc 1 or 2 and AmtDue of 2.5 × qty, so qty 40 gives 100.
        const bool payment = rng.bounded(8) == 0;
        const double rate = 2.5;
        const int qty = rng.bounded(10, 200);
        run(entry, {contractorId, BenchDay(day), i + 1, payment ? 0 : rate, payment ? 0 : qty,
                    payment ? 0 : rate * qty, payment ? rng.bounded(100, 2000) : 0,
                    payment ? 0 : 1 + rng.bounded(2), payment ? 0 : day + 1});
    }
    RecalcContAcc(contractorId);
    guard.commit();
}
