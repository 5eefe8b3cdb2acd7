#include "accounts/ledgerwalk.h"

#include "store/database.h"
#include "store/dberror.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "store/transaction.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <vector>

namespace {

// What differs between the two ledgers; names come from code only.
struct Ledger
{
    QString table;    // SuppAcc / ContAcc
    QString key;      // SID / CID, in the entries and in the master row
    QString credit;   // AmtRec / AmtPaid
    QString order;    // walk order, rowid last so ties always fall the same way
    QString master;   // Supplier / Contractor
    QString balances; // QSupBal / QContBal
};

// Nulls come first, said outright: that is SQLite's own order, and a server
// puts them last unless told.
const Ledger kSupplier{"SuppAcc", "SID", "AmtRec", "SNO NULLS FIRST, Dat NULLS FIRST, rowid", "Supplier", "QSupBal"};
const Ledger kContractor{"ContAcc", "CID", "AmtPaid", "Dat NULLS FIRST, InvNo NULLS FIRST, SNO NULLS FIRST, rowid",
                         "Contractor", "QContBal"};

// Entries of a contractor at or after a start, in walk order. Nulls sort
// first, and every comparison with a null is false here, so entries
// with a null Dat or InvNo fall before the start exactly as the order puts
// them. "Dat >= ?" alone lets the (CID, Dat, InvNo, SNO) index seek.
const QString kContFrom = "Dat >= ? AND (Dat > ? OR InvNo >= ?)";

struct WalkFrom
{
    QString condition; // extra condition on the entries walked; empty = all
    QVariantList binds;
    int serial = 1;
    double balance = 0;
};

struct Entry
{
    qint64 rowid;
    double debit;
    double credit;
    QVariant sno;
    QVariant balance;
};

// Serial and running balance along a walk. Balances are whole numbers,
// halves to even after every entry, carried forward.
struct Runner
{
    int serial = 1;
    double balance = 0;

    // Moves past e; true when e already holds the serial and balance.
    bool step(const Entry &e)
    {
        balance = roundHalfEven(balance + e.debit - e.credit);
        const bool same = !e.sno.isNull() && e.sno.toInt() == serial && !e.balance.isNull()
                          && e.balance.toDouble() == balance;
        ++serial;
        return same;
    }
};

bool hasUnnumberedEntry(const Ledger &l, int account)
{
    QSqlQuery q = runQuery("SELECT 1 FROM " + l.table + " WHERE " + l.key
                               + " = ? AND SNO IS NULL LIMIT 1",
                           {account});
    return q.next();
}

// Takes serial and balance from the last entry before the walked part; no such
// entry leaves them at 1 and 0.
void continueAfter(WalkFrom &from, const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = runQuery(sql, binds);
    if (q.next()) {
        from.serial = q.value(0).toInt() + 1;
        from.balance = q.value(1).toDouble();
    }
}

// Runs inside the caller's transaction.
void walk(const Ledger &l, int account, const WalkFrom &from)
{
    // Read the whole part first: rewriting SNO while a cursor still walks an
    // index on SNO could visit a row twice.
    std::vector<Entry> entries;
    {
        QString sql = "SELECT rowid, AmtDue, " + l.credit + ", SNO, Balance FROM " + l.table
                      + " WHERE " + l.key + " = ?";
        if (!from.condition.isEmpty())
            sql += " AND " + from.condition;
        sql += " ORDER BY " + l.order;
        QVariantList binds{account};
        binds += from.binds;
        QSqlQuery q = runQuery(sql, binds);
        while (q.next())
            entries.push_back({q.value(0).toLongLong(), q.value(1).toDouble(),
                               q.value(2).toDouble(), q.value(3), q.value(4)});
    }

    QSqlQuery update(Database::connection());
    if (!update.prepare("UPDATE " + l.table + " SET SNO = ?, Balance = ? WHERE rowid = ?"))
        throw DbError(update.lastError());

    Runner run{from.serial, from.balance};
    for (const Entry &e : entries) {
        // An entry already right is left alone: most of a walk's rows are.
        if (!run.step(e)) {
            update.bindValue(0, run.serial - 1);
            update.bindValue(1, run.balance);
            update.bindValue(2, e.rowid);
            if (!update.exec())
                throw DbError(update.lastError());
        }
    }

    execSql("UPDATE " + l.master + " SET Balance = ? WHERE " + l.key + " = ?", {run.balance, account});
}

void syncBalance(const Ledger &l, int account)
{
    const QVariant bal = LookupValue(l.balances, "Bal", l.key + " = ?", {account});
    TransactionGuard guard;
    execSql("UPDATE " + l.master + " SET Balance = ? WHERE " + l.key + " = ?",
            {bal.toDouble(), account});
    guard.commit();
}

} // namespace

void RecalcSuppAcc(int supplierId, int fromSno)
{
    TransactionGuard guard;
    WalkFrom from;
    if (fromSno > 1 && !hasUnnumberedEntry(kSupplier, supplierId)) {
        from.condition = "SNO >= ?";
        from.binds = {fromSno};
        continueAfter(from,
                      "SELECT SNO, Balance FROM SuppAcc WHERE SID = ? AND SNO < ?"
                      " ORDER BY SNO DESC NULLS LAST, Dat DESC NULLS LAST, rowid DESC LIMIT 1",
                      {supplierId, fromSno});
    }
    walk(kSupplier, supplierId, from);
    guard.commit();
}

void RecalcContAcc(int contractorId, const ContWalkStart &start)
{
    TransactionGuard guard;
    WalkFrom from;
    if (!start.dat.isEmpty() && !hasUnnumberedEntry(kContractor, contractorId)) {
        from.condition = kContFrom;
        from.binds = {start.dat, start.dat, start.invNo};
        // Entries before the start were numbered 1..k in walk order by the
        // last walk, so the highest SNO among them is the last of them.
        continueAfter(from,
                      "SELECT SNO, Balance FROM ContAcc WHERE CID = ? AND NOT COALESCE("
                          + kContFrom + ", FALSE) ORDER BY SNO DESC LIMIT 1",
                      QVariantList{contractorId} + from.binds);
    }
    walk(kContractor, contractorId, from);
    guard.commit();
}

LedgerWalkResult WalkWholeLedger(LedgerWalkKind kind)
{
    const Ledger &l = kind == LedgerWalkKind::Supplier ? kSupplier : kContractor;
    LedgerWalkResult result;
    QHash<int, double> closing;
    QSqlQuery q = runQuery("SELECT " + l.key + ", rowid, AmtDue, " + l.credit + ", SNO, Balance, RNDT, Dat FROM "
                           + l.table + " ORDER BY " + l.key + ", " + l.order);
    Runner run;
    QVariant account;
    while (q.next()) {
        if (!account.isValid() || q.value(0) != account) {
            account = q.value(0);
            run = Runner{};
        }
        const Entry e{q.value(1).toLongLong(), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4), q.value(5)};
        if (!run.step(e))
            result.entries.append({account.toInt(), e.rowid, q.value(6).toString(), q.value(7).toString(),
                                   e.sno, e.balance, run.serial - 1, run.balance});
        closing[account.toInt()] = run.balance;
    }
    QSqlQuery m = runQuery("SELECT " + l.key + ", Balance FROM " + l.master + " ORDER BY " + l.key);
    while (m.next()) {
        const double correct = closing.value(m.value(0).toInt(), 0);
        if (m.value(1).isNull() || m.value(1).toDouble() != correct)
            result.masters.append({m.value(0).toInt(), m.value(1), correct});
    }
    return result;
}

void ApplyLedgerWalk(LedgerWalkKind kind, const LedgerWalkResult &walk)
{
    const Ledger &l = kind == LedgerWalkKind::Supplier ? kSupplier : kContractor;
    TransactionGuard guard;
    for (const LedgerEntryFix &e : walk.entries)
        execSql("UPDATE " + l.table + " SET SNO = ?, Balance = ? WHERE rowid = ?", {e.sno, e.balance, e.rowid});
    for (const LedgerMasterFix &m : walk.masters)
        execSql("UPDATE " + l.master + " SET Balance = ? WHERE " + l.key + " = ?", {m.balance, m.account});
    guard.commit();
}

void SyncSupplierBalance(int supplierId)
{
    syncBalance(kSupplier, supplierId);
}

void SyncContractorBalance(int contractorId)
{
    syncBalance(kContractor, contractorId);
}
