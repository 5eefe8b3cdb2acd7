#pragma once

#include "stock/stockdocument.h"

#include <QDate>
#include <QString>


namespace StockIssueLookup {

DocumentLog issueLog(int issNo);
// The number a new issue would get now.
int nextIssueNo();
// Highest issue number, 0 when there is none.
int lastIssueNo();
// The viewer's lines grid, in line order; bind the issue number.
QString viewerGridSql();
// Sum of the stored lines' rent.
double storedTotal(int issNo);

} // namespace StockIssueLookup
