#pragma once

#include "reports/reportpresenter.h"
#include "stockin/stockinchecks.h"

#include <QString>

namespace StockInReports {

// The stock-in invoice printed from its stored lots.
ReportRequest invoice(int invNo, const QString &supplierLine, const QString &address,
                      const QString &dateText, bool withHeading);


// The statement of the supplier in the supplier box. Returns a refusal when
// the box is empty or names no supplier; otherwise fills *request.
Refusal supplierStatement(const QString &supplierText, const QString &name, const QString &address,
                          bool withHeading, ReportRequest *request);

} // namespace StockInReports
