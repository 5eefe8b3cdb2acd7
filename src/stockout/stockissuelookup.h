#pragma once

#include <QDate>
#include <QString>

// The issue header as the viewer shows it.
struct IssueLog
{
    bool found = false;
    int supplierId = 0;
    QString supplierName;
    QString supplierAddress;
    QString supplierContact;
    QDate date;
    QString contractorName;
    QString contractorAddress;
};

namespace StockIssueLookup {

IssueLog issueLog(int issNo);
// The number a new issue would get now.
int nextIssueNo();
// Highest issue number, 0 when there is none.
int lastIssueNo();
// The viewer's lines grid, in line order; bind the issue number.
QString viewerGridSql();
// Sum of the stored lines' rent.
double storedTotal(int issNo);

} // namespace StockIssueLookup
