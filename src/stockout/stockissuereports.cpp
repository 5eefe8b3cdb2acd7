#include "stockout/stockissuereports.h"

namespace StockIssueReports {

ReportRequest issue(int issNo, const QString &supplierLine, const QString &address,
                    const QString &dateText, bool withHeading)
{
    ReportRequest r;
    r.layout = "rptInvIssue";
    r.sql = "SELECT SNO, DateIn, DateOut, Pack, Marka, PSize, TDays, Rate, QtyOut, Total FROM StockIssue"
            " WHERE IssNo=? ORDER BY SNO";
    r.binds = {issNo};
    r.withHeading = withHeading;
    r.captions = {{"Label7", supplierLine},
                  {"Label25", address},
                  {"Label14", QString::number(issNo)},
                  {"Label15", dateText}};
    return r;
}

} // namespace StockIssueReports
