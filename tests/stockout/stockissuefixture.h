#pragma once

#include "stockout/stockissuechecks.h"
#include "stockout/stockissueworktable.h"

#include "../stockin/stockinfixture.h"

// Masters of the stock-in tests plus four lots. Supplier 1 holds sacks A
// (100, rate 50, 30 days weekly), boxes B (40, rate 45, whole periods) and an
// older lot of crates C (20); supplier 12 holds sacks D (50).
inline void insertIssueFixture()
{
    insertStockInMasters();
    sql("INSERT INTO StinM (InvNo, Dat, SID, CID) VALUES (1, '2023-01-01', 1, 1), (2, '2023-01-05', 12, 1)");
    sql("INSERT INTO Stockin (InvNo, SNO, RNDT, DateIn, VReg, Marka, CpName, Pack, PSize, Qty, PRate,"
        " PDays, EDays, QtyIssue, QtyBal, GID) VALUES"
        " (1, 1, 'LOTA', '2023-01-01', 'LES-1', 'ع ف', 'گرین ویلی', 'بوری', 40, 100, 50, 30, 7, 0, 100, 1),"
        " (1, 2, 'LOTB', '2023-01-02', 'LES-1', 'ب ب', 'گرین ویلی', 'ڈبہ', 10, 40, 45, 30, 1, 0, 40, 1),"
        " (1, 3, 'LOTC', '2022-12-20', 'LES-2', 'خ', 'سن رائز', 'کریٹ', 5, 20, 15, 30, 7, 0, 20, 2),"
        " (2, 1, 'LOTD', '2023-01-05', 'LES-3', 'م', 'سن رائز', 'بوری', 40, 50, 50, 30, 7, 0, 50, 1)");
}

// A line drawing qty from a fixture lot with its own terms, the rent worked
// out as the screen does.
inline StockIssueLine issueLine(int sno, const QString &key, const QString &qty,
                                const QDate &dateOut = QDate(2023, 2, 1))
{
    return StockIssueChecks::lineFromLot(StockIssueWorkTable::pickLot(key, 0), sno, dateOut, qty);
}
