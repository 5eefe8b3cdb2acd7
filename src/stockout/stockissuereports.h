#pragma once

#include "reports/reportpresenter.h"

#include <QString>

namespace StockIssueReports {

// The stock-issue document printed from its stored lines.
ReportRequest issue(int issNo, const QString &supplierLine, const QString &address,
                    const QString &dateText, bool withHeading);
// The same for saved issue issNo, with the supplier and date it is stored
// with; an empty request (no layout) when there is no such issue.
ReportRequest storedIssue(int issNo, bool withHeading);

} // namespace StockIssueReports
