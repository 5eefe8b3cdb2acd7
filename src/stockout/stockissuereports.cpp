/*
 * Builds the print request for a stored issue, passing the screen's supplier line, address and
 * date to the shared unloading-document printer.
 */
#include "stockout/stockissuereports.h"

#include "stock/stockdocument.h"

namespace StockIssueReports {

ReportRequest issue(int issNo, const QString &supplierLine, const QString &address,
                    const QString &dateText, bool withHeading)
{
    return StockDocument::printRequest(StockDocument::kUnloading, issNo, {supplierLine, address, dateText},
                                       withHeading);
}

} // namespace StockIssueReports
