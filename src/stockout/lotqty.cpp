#include "stockout/lotqty.h"

#include "store/dialect.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "store/transaction.h"

#include <QSqlQuery>

void UpdateLotQty(const QString &key)
{
    TransactionGuard guard;
    double issued = 0;
    double balance = 0;
    QSqlQuery q = runQuery("SELECT Qty, QtyO FROM QtyNet WHERE RNDT = ?", {key});
    if (q.next()) {
        const double received = q.value(0).toDouble(); // null reads as 0
        const double issuedTotal = q.value(1).toDouble();
        balance = roundHalfEven(received - issuedTotal);
        issued = roundHalfEven(issuedTotal);
    }
    q.finish();
    execSql("UPDATE Stockin SET QtyIssue = ?, QtyBal = ? WHERE RNDT = ?",
            {qint64(issued), qint64(balance), key});
    guard.commit();
}

void ApplyKKTempToStockin()
{
    // Lots already right are not rewritten: on a store kept in line by the
    // postings that is nearly all of them.
    execSql("UPDATE Stockin SET QtyIssue = KKTemp.QtyO1, QtyBal = KKTemp.QtyBal"
            " FROM KKTemp WHERE Stockin.RNDT = KKTemp.RNDT"
            " AND (Stockin.QtyIssue IS DISTINCT FROM KKTemp.QtyO1 OR Stockin.QtyBal IS DISTINCT FROM KKTemp.QtyBal)");
}

void RebuildLotQuantities()
{
    TransactionGuard guard;
    // The scratch table is re-created every run so a copy changed by hand
    // (or an older shape of it) never leaks into the figures.
    execSql("DROP TABLE IF EXISTS KKTemp");
    execSql(Dialect::definition("CREATE TABLE KKTemp (RNDT TEXT COLLATE NOCASE, Qty REAL, QtyO1 REAL, QtyBal REAL)"));
    // Never-issued lots (null QtyO) count 0 issued. A null received quantity
    // stays null, and so does its balance.
    // The issued totals come from one pass over the issue lines in key order
    // and are joined to the lots, not summed lot by lot: a sum per lot jumps
    // about the issue lines' index and costs more per lot as the store grows.
    execSql("INSERT INTO KKTemp (RNDT, Qty, QtyO1, QtyBal)"
            " SELECT s.RNDT, s.Qty, COALESCE(o.QtyO, 0), s.Qty - COALESCE(o.QtyO, 0) FROM Stockin s"
            " LEFT JOIN (SELECT RNDT, SUM(QtyOut) AS QtyO FROM StockIssue GROUP BY RNDT) o"
            " ON o.RNDT = s.RNDT");
    ApplyKKTempToStockin();
    guard.commit();
}
