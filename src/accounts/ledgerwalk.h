#pragma once

#include <QString>

// Where a contractor walk may start: the first entry in (Dat, InvNo, SNO)
// order at or after (dat, invNo). An empty dat walks the whole account.
struct ContWalkStart
{
    QString dat;   // ISO date
    int invNo = 0;
};

// Renumbers SNO 1..n and rewrites every running balance of one supplier's
// ledger (order SNO, Dat), then Supplier.Balance. fromSno > 1 starts the walk at
// the first entry with SNO >= fromSno: entries before it are unchanged by any
// walk, so the result equals the full walk's. One transaction; throws DbError.
void RecalcSuppAcc(int supplierId, int fromSno = 1);

// The same for a contractor's ledger (order Dat, InvNo, SNO).
void RecalcContAcc(int contractorId, const ContWalkStart &from = {});

// Copies QSupBal.Bal / QContBal.Bal into the master row's Balance.
void SyncSupplierBalance(int supplierId);
void SyncContractorBalance(int contractorId);
