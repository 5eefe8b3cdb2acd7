#pragma once

#include "reports/reportpresenter.h"

#include <QString>

namespace StockIssueReports {

// The stock-issue document printed from its stored lines.
ReportRequest issue(int issNo, const QString &supplierLine, const QString &address,
                    const QString &dateText, bool withHeading);

} // namespace StockIssueReports
