#include "stockout/stockissuelookup.h"

#include "stockout/stockissueworktable.h"
#include "store/queries.h"
#include "store/textutil.h"

#include <QSqlQuery>

namespace StockIssueLookup {

IssueLog issueLog(int issNo)
{
    IssueLog log;
    QSqlQuery q = runQuery("SELECT SID, SName, SAddress, Contact, Dat, CName, CAddress FROM QIssueLog"
                           " WHERE IssNo=?",
                           {issNo});
    if (!q.next())
        return log;
    log.found = true;
    log.supplierId = q.value(0).toInt();
    log.supplierName = q.value(1).toString();
    log.supplierAddress = q.value(2).toString();
    log.supplierContact = q.value(3).toString();
    log.date = parseIsoDate(q.value(4));
    log.contractorName = q.value(5).toString();
    log.contractorAddress = q.value(6).toString();
    return log;
}

int nextIssueNo()
{
    return NextNumber("IssM", "IssNo");
}

int lastIssueNo()
{
    return LookupLastValue("IssM", "IssNo", "1=1", "IssNo").toInt();
}

QString viewerGridSql()
{
    return "SELECT SNO, RNDT, " + showDateSql("DateIn") + " AS DateIn, Pack, PSize, Marka, PDays,"
           " EDays, BQty, " + showDateSql("DateOut") + " AS DateOut, TDays, Rate, QtyOut, Total"
           " FROM StockIssue WHERE IssNo=? ORDER BY SNO";
}

double storedTotal(int issNo)
{
    return SumColumn("SELECT Total FROM StockIssue WHERE IssNo=?", {issNo});
}

} // namespace StockIssueLookup
