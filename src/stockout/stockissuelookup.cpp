#include "stockout/stockissuelookup.h"

#include "stockout/stockissueworktable.h"
#include "store/queries.h"
#include "store/textutil.h"

#include <QSqlQuery>

namespace StockIssueLookup {

DocumentLog issueLog(int issNo)
{
    return StockDocument::log("QIssueLog", "IssNo", issNo);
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
