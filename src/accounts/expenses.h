#pragma once

#include "accounts/bankbook.h"
#include "reports/reportpresenter.h"

#include <QDate>
#include <QString>

// Daily expenses, each under an expense head whose code and name are copied
// into the expense when it is saved.
namespace Expenses {

// The entry page's boxes as typed; headItem is the head list's text
// ("code     name", or "code    name" for an expense loaded for change).
struct Entry
{
    QString number;
    QDate date;
    QString headItem;
    QString details;
    QString amount;
};

// Head code and name read back from a head list item.
int headCode(const QString &headItem);
QString headName(const QString &headItem);

int nextNumber();
// The checks before saving, in order. A refusal whose focus is "DGEx" means
// there are no heads yet: the screen shows the heads page.
Refusal check(const Entry &entry);
// Upsert keyed by the number. Throws DbError.
void save(const Entry &entry);
bool exists(int sno);
// Throws DbError.
void remove(int sno);

// The expenses dated from start on, by number, and the sum of their amounts
// as "0.00".
AccountsQuery listSince(const QDate &start);
QString totalSince(const QDate &start);

// The search page's criteria: a date range and a head, each only when ticked.
struct Search
{
    bool byDate = false;
    QDate from;
    QDate to;
    bool byHead = false;
    QString headItem;
};

AccountsQuery searchList(const Search &search);
QString searchTotal(const Search &search);
// The listed expenses as the expense report (rptExp), with the criteria in
// its captions.
ReportRequest report(const Search &search, bool withHeading);

// The head lists of the entry and search pages, as two-column lists.
QString headListSql();

} // namespace Expenses
