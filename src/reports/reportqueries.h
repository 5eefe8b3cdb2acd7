#pragma once

#include "reports/reportpresenter.h"
#include "shell/refusal.h"

#include <QDate>
#include <QString>
#include <QVariantList>

class SessionRights;

// The statements behind the pages of the reports screen. Each page's list and
// its printed report share one FROM/WHERE/ORDER, so they always hold the same
// rows; they differ only in the columns the grid or the layout needs.
namespace ReportQueries {

enum ReportsPage {
    GodownPage = 0,     // stock held in one godown
    SupplierStockPage,  // stock held for one supplier
    StockInPage,        // stock received over a period
    StockOutPage,       // stock issued over a period
    ReceivedPage,       // amounts received from suppliers
    PaidPage,           // amounts paid to contractors
    PageCount
};

// One criterion: whether it applies and the text of its list item or box.
struct Criterion
{
    bool on = false;
    QString text;
};

struct DateRange
{
    bool on = false;
    QDate from;
    QDate to;
};

// What the controls of one page hold. List criteria carry the whole item
// text ("12     name"); the code is read from it. The godown page always
// filters by its godown; the supplier-stock page always by its supplier, and
// by godown and marking when their lists are not on the blank item. The other
// pages filter by the ticked criteria only.
struct Criteria
{
    ReportsPage page = GodownPage;
    DateRange dates;
    Criterion supplier;
    Criterion godown;
    Criterion packing;
    Criterion vehicle;
    Criterion contractor;
    Criterion marking;
    QDate today = QDate::currentDate();
};

struct Statement
{
    QString sql;
    QVariantList binds;
};

// The checks of a page, in the order of its criteria; the first empty
// criterion the user asked for stops the action.
Refusal check(const Criteria &criteria);

// The grid statement of the page.
Statement listStatement(const Criteria &criteria);
// The page's report: layout, statement, run-time captions, heading printed.
ReportRequest report(const Criteria &criteria);

// Whether the session may list and print the page.
bool pageAllowed(const SessionRights &rights, ReportsPage page);

// Statements of the selection lists.
QString godownListSql();
QString supplierListSql();
QString packingListSql();
QString contractorListSql();
// Markings of a supplier's lots that still hold stock; binds the supplier code.
QString markingListSql();

// "From : dd-MMM-yyyy  To : dd-MMM-yyyy".
QString periodText(const QDate &from, const QDate &to);

} // namespace ReportQueries
