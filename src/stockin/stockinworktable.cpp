/*
 * Keeps TempStockIn, the working lines of the invoice on screen, keyed by lot key (RNDT).
 * writeLine inserts or updates one line, reopen copies a stored invoice's detail into the table,
 * and line reads one line back for editing. gridSql lists the lines newest first for the entry
 * grid.
 */
#include "stockin/stockinworktable.h"

#include "store/queries.h"
#include "store/textutil.h"
#include "store/transaction.h"

#include <QSqlQuery>

void StockInWorkTable::writeLine(const StockInLine &l)
{
    // A row is inserted with only SNO and RNDT, then every row is updated, inside one transaction.
    // An existing key therefore keeps its first serial number and ignores l.sno.
    TransactionGuard guard;
    // Numbers keep their leading numeric part; the size is kept as typed, so a
    // size that is not a number survives a reopening.
    if (!WorkLines::hasLine(kTable, l.key))
        execSql("INSERT INTO TempStockIn (SNO, RNDT) VALUES (?, ?)", {l.sno, l.key});
    // Rows are matched by RNDT alone, so two lines can never share a lot key.
    execSql("UPDATE TempStockIn SET DateIn=?, VReg=?, Marka=?, CpName=?, Pack=?, PSize=?, Qty=?,"
            " PRate=?, PDays=?, EDays=?, GID=?, GName=? WHERE RNDT=?",
            {isoDate(l.dateIn), l.vreg, l.marka, l.company, l.pack, l.size.trimmed(),
             LeadingNumber(l.qty), LeadingNumber(l.rate), LeadingNumber(l.days),
             LeadingNumber(l.extension), l.godownId, l.godownName.trimmed(), l.key});
    guard.commit();
}

QString StockInWorkTable::newLotKey()
{
    return NewLotKey(20, kTable, "Stockin");
}

QString StockInWorkTable::gridSql()
{
    // Sorting by SNO descending puts the latest line at the top, unlike the viewer's oldest-first
    // grid.
    return "SELECT SNO, RNDT, " + yearMonthDaySql("DateIn")
           + " AS Dated, VReg, CpName, Marka, Pack, PSize, PRate, PDays, EDays, GID, GName, Qty"
             " FROM TempStockIn ORDER BY SNO DESC";
}

ReopenedInvoice StockInWorkTable::reopen(int invNo)
{
    // Values go across as stored, so numbers, keys and a size held as text
    // come back unchanged.
    return WorkLines::reopenAs(&ReopenedInvoice::invNo, kTable, "QStInDetail", "InvNo",
                               {"SNO", "RNDT", "DateIn", "VReg", "Marka", "CpName", "Pack", "PSize", "Qty", "PRate",
                                "PDays", "EDays", "GID", "GName"},
                               invNo);
}

StockInLine StockInWorkTable::line(const QString &key)
{
    StockInLine l;
    const QSqlQuery q = WorkLines::findLine("SELECT SNO, RNDT, DateIn, Marka, Pack, PSize, PRate, PDays, EDays, Qty,"
                                            " VReg, CpName, GID, GName FROM TempStockIn WHERE RNDT=?",
                                            key, &l, valueText);
    // Columns 10 to 13 are copied only when the query sits on a row. For an unknown key the
    // vehicle, company and godown fields keep their defaults.
    if (q.isValid()) {
        l.vreg = q.value(10).toString();
        l.company = q.value(11).toString();
        l.godownId = q.value(12).toInt();
        l.godownName = q.value(13).toString();
    }
    return l;
}
