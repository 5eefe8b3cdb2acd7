#include "stockout/stockissueworktable.h"

#include "store/queries.h"
#include "store/textutil.h"
#include "store/transaction.h"

#include <QLocale>
#include <QSqlQuery>

namespace {
// Lots of QStInDetail d (reached through from) matching filter, each with
// what the reopened issue drew from it (Own); binds: issue number, then
// from's, then the filter's.
QString lotsWithOwn(const QString &filter, const QString &from = QStringLiteral("QStInDetail d"))
{
    return "SELECT d.*, COALESCE((SELECT SUM(i.QtyOut) FROM StockIssue i"
           " WHERE i.IssNo=? AND i.RNDT=d.RNDT), 0) AS Own FROM " + from + " WHERE " + filter;
}

// The lots of lotsWithOwn with Own counted back into the balance.
QString openLotsSql(const QString &lots)
{
    return "SELECT l.RNDT, " + showDateSql("l.DateIn")
           + " AS DateIn, l.VReg, l.Marka, l.CpName, l.Pack, l.PSize, l.Qty, l.PRate, l.PDays,"
             " l.EDays, l.GName, l.QtyIssue - l.Own AS QtyIssue, l.QtyBal + l.Own AS QtyBal"
             " FROM ("
           + lots + ") AS l";
}

// A number as a box shows it and LeadingNumber reads it back: a round REAL
// must not come out as "1e+06".
QString text(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("0") : valueText(v);
}
} // namespace

void StockIssueWorkTable::writeLine(const StockIssueLine &l)
{
    TransactionGuard guard;
    if (!hasLot(l.key)) {
        // A line number already held by another lot (a lot changed while a
        // line was loaded) gives way to the next free one.
        int sno = l.sno;
        if (sno < 1 || CountRows("TempStockIssue", "SNO=?", {sno}) > 0)
            sno = nextLineNo();
        execSql("INSERT INTO TempStockIssue (SNO, RNDT) VALUES (?, ?)", {sno, l.key});
    }
    execSql("UPDATE TempStockIssue SET DateIn=?, DateOut=?, Marka=?, Pack=?, PSize=?, BQty=?,"
            " EDays=?, Rate=?, PDays=?, TDays=?, QtyOut=?, Total=? WHERE RNDT=?",
            {isoDate(l.dateIn), isoDate(l.dateOut), l.marka, l.pack, l.size.trimmed(),
             LeadingNumber(l.balance), LeadingNumber(l.extension), LeadingNumber(l.rate),
             LeadingNumber(l.days), LeadingNumber(l.totalDays), LeadingNumber(l.qty),
             LeadingNumber(l.total), l.key});
    guard.commit();
}

StockIssueLine StockIssueWorkTable::line(const QString &key)
{
    StockIssueLine l;
    const QSqlQuery q = WorkLines::findLine("SELECT SNO, RNDT, DateIn, Marka, Pack, PSize, Rate, PDays, EDays, QtyOut,"
                                            " DateOut, BQty, TDays, Total FROM TempStockIssue WHERE RNDT=?",
                                            key, &l, text);
    if (!q.isValid())
        return l;
    l.dateOut = parseIsoDate(q.value(10));
    // BQty, TDays and Total follow in that order.
    int column = 11;
    for (QString *figure : {&l.balance, &l.totalDays, &l.total})
        *figure = text(q.value(column++));
    return l;
}

double StockIssueWorkTable::rentTotal()
{
    return SumColumn("SELECT Total FROM TempStockIssue");
}

QString StockIssueWorkTable::newDocumentKey()
{
    return NewLotKey(20, "SuppAcc", "StockIssue");
}

QString StockIssueWorkTable::gridSql()
{
    return "SELECT SNO, RNDT, " + showDateSql("DateIn") + " AS DateIn, Pack, PSize, Marka, PDays,"
           " EDays, BQty, " + showDateSql("DateOut") + " AS DateOut, TDays, Rate, QtyOut, Total"
           " FROM TempStockIssue ORDER BY SNO DESC";
}

QString StockIssueWorkTable::lotPickerSql()
{
    // Lots still holding stock come from their own small index; the lots the
    // reopened issue emptied are reached from its lines (CROSS JOIN keeps
    // that order). Reading every lot of the supplier would cost the years
    // kept, not the stock held.
    return openLotsSql(lotsWithOwn("d.SID=? AND d.QtyBal > 0") + " UNION ALL "
                       + lotsWithOwn("d.RNDT = o.RNDT AND d.SID=? AND d.QtyBal <= 0",
                                     "(SELECT DISTINCT RNDT FROM StockIssue WHERE IssNo=?) o CROSS JOIN QStInDetail d"))
           + " WHERE l.QtyBal + l.Own > 0 ORDER BY l.DateIn, l.InvNo, l.SNO";
}

QVariantList StockIssueWorkTable::lotPickerBinds(int supplierId, int issNo)
{
    return {issNo, supplierId, issNo, issNo, supplierId};
}

PickedLot StockIssueWorkTable::pickLot(const QString &key, int issNo)
{
    PickedLot lot;
    QSqlQuery q = runQuery(openLotsSql(lotsWithOwn("d.RNDT=?")), {issNo, key});
    if (!q.next())
        return lot;
    lot.found = true;
    lot.key = q.value(0).toString();
    lot.dateIn = QLocale::c().toDate(q.value(1).toString(), "dd-MMM-yyyy");
    lot.marka = q.value(3).toString();
    lot.pack = q.value(5).toString();
    lot.size = q.value(6).toString();
    lot.rate = text(q.value(8));
    lot.days = text(q.value(9));
    lot.extension = text(q.value(10));
    lot.balance = text(q.value(13));
    return lot;
}

ReopenedIssue StockIssueWorkTable::reopen(int issNo)
{
    // The stored rent of each line comes across unchanged; it is worked out
    // again only when the user changes that line.
    ReopenedIssue issue = WorkLines::reopenAs(&ReopenedIssue::issNo, kTable, "QStOutDetail", "IssNo",
                                              {"SNO", "RNDT", "DateIn", "DateOut", "Pack", "PSize", "Marka", "PDays",
                                               "Rate", "EDays", "BQty", "TDays", "QtyOut", "Total"},
                                              issNo);
    if (issue.found) {
        QSqlQuery rent = runQuery("SELECT RNDT FROM SuppAcc WHERE LOC=1 AND RefNo=? ORDER BY SNO",
                                  {issNo});
        if (rent.next())
            issue.documentKey = rent.value(0).toString();
    }
    return issue;
}
