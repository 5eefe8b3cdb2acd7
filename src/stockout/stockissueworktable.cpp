#include "stockout/stockissueworktable.h"

#include "store/queries.h"
#include "store/textutil.h"
#include "store/transaction.h"

#include <QLocale>
#include <QSqlQuery>

namespace StockIssueWorkTable {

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

void clear()
{
    execSql("DELETE FROM TempStockIssue");
}

void writeLine(const StockIssueLine &l)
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

void deleteLine(const QString &key)
{
    TransactionGuard guard;
    const int sno = LookupValue("TempStockIssue", "SNO", "RNDT=?", {key}).toInt();
    execSql("DELETE FROM TempStockIssue WHERE RNDT=?", {key});
    if (sno > 0)
        execSql("UPDATE TempStockIssue SET SNO=SNO-1 WHERE SNO>?", {sno});
    guard.commit();
}

StockIssueLine line(const QString &key)
{
    StockIssueLine l;
    QSqlQuery q = runQuery("SELECT SNO, RNDT, DateIn, DateOut, Pack, PSize, Marka, PDays, EDays,"
                           " BQty, TDays, Rate, QtyOut, Total FROM TempStockIssue WHERE RNDT=?",
                           {key});
    if (!q.next())
        return l;
    l.sno = q.value(0).toInt();
    l.key = q.value(1).toString();
    l.dateIn = parseIsoDate(q.value(2));
    l.dateOut = parseIsoDate(q.value(3));
    l.pack = q.value(4).toString();
    l.size = q.value(5).toString();
    l.marka = q.value(6).toString();
    l.days = text(q.value(7));
    l.extension = text(q.value(8));
    l.balance = text(q.value(9));
    l.totalDays = text(q.value(10));
    l.rate = text(q.value(11));
    l.qty = text(q.value(12));
    l.total = text(q.value(13));
    return l;
}

bool hasLot(const QString &key)
{
    return CountRows("TempStockIssue", "RNDT=?", {key}) > 0;
}

int nextLineNo()
{
    return NextNumber("TempStockIssue", "SNO");
}

int lineCount()
{
    return CountRows("TempStockIssue", "1=1");
}

double unloadingTotal()
{
    return SumColumn("SELECT Packing.LU * TempStockIssue.QtyOut AS LUamt FROM TempStockIssue"
                     " INNER JOIN Packing ON TempStockIssue.Pack = Packing.PName");
}

double rentTotal()
{
    return SumColumn("SELECT Total FROM TempStockIssue");
}

QString newDocumentKey()
{
    return NewLotKey(20, "SuppAcc", "StockIssue");
}

QString gridSql()
{
    return "SELECT SNO, RNDT, " + showDateSql("DateIn") + " AS DateIn, Pack, PSize, Marka, PDays,"
           " EDays, BQty, " + showDateSql("DateOut") + " AS DateOut, TDays, Rate, QtyOut, Total"
           " FROM TempStockIssue ORDER BY SNO DESC";
}

QString lotPickerSql()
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

QVariantList lotPickerBinds(int supplierId, int issNo)
{
    return {issNo, supplierId, issNo, issNo, supplierId};
}

PickedLot pickLot(const QString &key, int issNo)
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

ReopenedIssue reopen(int issNo)
{
    TransactionGuard guard;
    clear();
    ReopenedIssue issue;
    // The stored rent of each line comes across unchanged; it is worked out
    // again only when the user changes that line.
    static_cast<ReopenedDocument &>(issue) = StockDocument::copyLines(
        "SELECT SNO, RNDT, DateIn, DateOut, Pack, PSize, Marka, PDays, Rate, EDays,"
        " BQty, TDays, QtyOut, Total, SID, SName, SAddress, Contact, CID, Dat"
        " FROM QStOutDetail WHERE IssNo=? ORDER BY SNO",
        14,
        "INSERT INTO TempStockIssue (SNO, RNDT, DateIn, DateOut, Pack, PSize, Marka, PDays,"
        " Rate, EDays, BQty, TDays, QtyOut, Total) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        issNo);
    if (issue.found) {
        issue.issNo = issNo;
        QSqlQuery rent = runQuery("SELECT RNDT FROM SuppAcc WHERE LOC=1 AND RefNo=? ORDER BY SNO",
                                  {issNo});
        if (rent.next())
            issue.documentKey = rent.value(0).toString();
    }
    guard.commit();
    return issue;
}

} // namespace StockIssueWorkTable
