#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Where a contractor walk may start: the first entry in (Dat, InvNo, SNO)
// order at or after (dat, invNo). An empty dat walks the whole account.
struct ContWalkStart
{
    QString dat;   // ISO date
    int invNo = 0;
};

// Renumbers SNO 1..n and rewrites every running balance of one supplier's
// ledger (order SNO, Dat), then Supplier.Balance. Running balances are whole
// numbers, rounded halves to even after every entry and carried forward.
//
// fromSno > 1 starts the walk at the first entry with SNO >= fromSno and takes
// serial and balance from the entry before it: pass the lowest SNO the change
// touched (a deleted entry's old SNO, a changed entry's SNO, or the new
// entry's SNO for an append). Entries before it must be as the last walk left
// them; then the result equals the full walk's. An account holding an entry
// without SNO is always walked whole. One transaction; throws DbError.
void RecalcSuppAcc(int supplierId, int fromSno = 1);

// The same for a contractor's ledger (order Dat, InvNo, SNO). The start must
// not lie after the old or the new place of any entry the change touched
// (for an entry whose date or InvNo changed, the earlier of the two).
void RecalcContAcc(int contractorId, const ContWalkStart &from = {});

// Copies QSupBal.Bal / QContBal.Bal into the master row's Balance.
void SyncSupplierBalance(int supplierId);
void SyncContractorBalance(int contractorId);

// The whole walk of every account of one ledger, computed without writing:
// the entries whose stored serial or balance differ from it, and the master
// rows whose balance differs from their account's last balance (0 without
// entries). The started walks must always agree with it.
enum class LedgerWalkKind { Supplier, Contractor };

struct LedgerEntryFix
{
    int account = 0;
    qint64 rowid = 0;
    QString key;   // RNDT
    QString dat;
    QVariant storedSno;
    QVariant storedBalance;
    int sno = 0;
    double balance = 0;
};

struct LedgerMasterFix
{
    int account = 0;
    QVariant stored;
    double balance = 0;
};

struct LedgerWalkResult
{
    QList<LedgerEntryFix> entries;
    QList<LedgerMasterFix> masters;
};

LedgerWalkResult WalkWholeLedger(LedgerWalkKind kind);
// Writes the walk's figures in one transaction. Throws DbError.
void ApplyLedgerWalk(LedgerWalkKind kind, const LedgerWalkResult &walk);
