#include "stockout/stockissuereports.h"

#include "stockin/stockdocument.h"
#include "stockout/stockissuelookup.h"

namespace StockIssueReports {

ReportRequest issue(int issNo, const QString &supplierLine, const QString &address,
                    const QString &dateText, bool withHeading)
{
    return StockDocument::printRequest(StockDocument::kUnloading, issNo, {supplierLine, address, dateText},
                                       withHeading);
}

ReportRequest storedIssue(int issNo, bool withHeading)
{
    return StockDocument::storedPrintRequest(StockDocument::kUnloading, issNo,
                                             StockIssueLookup::issueLog(issNo), withHeading);
}

} // namespace StockIssueReports
