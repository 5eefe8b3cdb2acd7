/*
 * Reads stored issues for the stock-issue screens: the next and last issue numbers, the viewer
 * grid's query and the stored rent total. Each is one query through the store's helpers.
 */
#include "stockout/stockissuelookup.h"

#include "stockout/stockissueworktable.h"
#include "store/queries.h"
#include "store/textutil.h"

#include <QSqlQuery>

#include <algorithm>

namespace StockIssueLookup {

DocumentLog issueLog(int issNo)
{
    return StockDocument::log(StockDocument::kUnloading, issNo);
}

int nextIssueNo()
{
    // As for invoices: unloading and rent entries (LOC 1) that outlived their
    // issue keep their number from being given again.
    return std::max({NextNumber("IssM", "IssNo"),
                     NextNumberWhere("ContAcc", "InvNo", "Loc=?", {StockDocument::kUnloading}),
                     NextNumberWhere("SuppAcc", "RefNo", "LOC=?", {1})});
}

int lastIssueNo()
{
    return LookupLastValue("IssM", "IssNo", "1=1", "IssNo").toInt();
}

QString viewerGridSql()
{
    // Same columns as the working table's grid, but read from stored lines in ascending line
    // order; the one placeholder takes the issue number.
    return "SELECT SNO, RNDT, " + showDateSql("DateIn") + " AS DateIn, Pack, PSize, Marka, PDays,"
           " EDays, BQty, " + showDateSql("DateOut") + " AS DateOut, TDays, Rate, QtyOut, Total"
           " FROM StockIssue WHERE IssNo=? ORDER BY SNO";
}

double storedTotal(int issNo)
{
    return SumColumn("SELECT Total FROM StockIssue WHERE IssNo=?", {issNo});
}

} // namespace StockIssueLookup
