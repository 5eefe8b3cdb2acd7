/*
 * Gathers the dashboard figures in one compute call. It reads stock by godown and the aged open
 * lots from Stockin, then the bags received and issued each month from the season start. Only when
 * money may be shown does it also read rent and the largest supplier balances. Every date range
 * ends with an exclusive bound on the next day, so rows dated today count, even those stored with
 * a time.
 */
#include "shell/storefigures.h"

#include "shell/session.h"
#include "store/queries.h"
#include "store/textutil.h"

#include <QHash>
#include <QSqlQuery>

namespace {

// Used as the LIMIT of the dues query.
constexpr int kLargestDues = 10;

// Sums by "yyyy-MM" of a date column over [from, to].
QHash<QString, double> monthlySums(const QString &sql, const QDate &from, const QDate &to)
{
    // The upper bound is the day after, so a date stored with its time is
    // still inside the range.
    QSqlQuery q = runQuery(sql, {isoDate(from), isoDate(to.addDays(1))});
    // Months without rows are absent from the hash, and compute reads them with value(), which
    // gives 0.
    QHash<QString, double> sums;
    while (q.next())
        sums.insert(q.value(0).toString(), q.value(1).toDouble());
    return sums;
}

double rentBetween(const QDate &from, const QDate &to)
{
    // The range runs from from to to inclusive, through the next-day bound. Only rows with LOC = 1
    // are summed.
    return SumColumn("SELECT SUM(AmtDue) FROM SuppAcc WHERE LOC = 1 AND Dat >= ? AND Dat < ?",
                     {isoDate(from), isoDate(to.addDays(1))});
}

} // namespace

QDate StoreFigures::seasonStart(const QDate &day)
{
    // A day in February of year Y gives 1 March of Y-1. Any day from March onwards gives 1 March
    // of Y.
    const int year = day.month() >= kSeasonStartMonth ? day.year() : day.year() - 1;
    return QDate(year, kSeasonStartMonth, 1);
}

bool StoreFigures::moneyAllowed(const SessionRights &rights)
{
    // Section 4 is the supplier accounts. Its Report right gates every amount on the dashboard.
    return rights.allows(4, Right::Report);
}

StoreFigures StoreFigures::compute(const QDate &today, bool withMoney)
{
    StoreFigures f;
    // One pass over the open lots gives the bags of every godown and how
    // many lots have waited past 90 and 180 days.
    QSqlQuery open = runQuery("SELECT GID, SUM(QtyBal),"
                              " SUM(CASE WHEN DateIn < ? THEN 1 ELSE 0 END),"
                              " SUM(CASE WHEN DateIn < ? THEN 1 ELSE 0 END)"
                              " FROM Stockin WHERE QtyBal > 0 GROUP BY GID",
                              {isoDate(today.addDays(-90)), isoDate(today.addDays(-180))});
    // Keyed by godown id. The loop over Godown below lists every godown, so one with no open lots
    // shows 0 bags.
    QHash<int, double> bags;
    while (open.next()) {
        bags.insert(open.value(0).toInt(), open.value(1).toDouble());
        // A lot older than 180 days is also older than 90, so lotsOver180 never exceeds
        // lotsOver90.
        f.lotsOver90 += open.value(2).toInt();
        f.lotsOver180 += open.value(3).toInt();
    }
    QSqlQuery godowns = runQuery("SELECT GID, GName FROM Godown ORDER BY GID");
    while (godowns.next()) {
        const int gid = godowns.value(0).toInt();
        f.godowns.append({gid, godowns.value(1).toString(), bags.value(gid)});
    }

    const QDate season = seasonStart(today);
    const QHash<QString, double> received = monthlySums(
        "SELECT substr(DateIn, 1, 7), SUM(Qty) FROM Stockin WHERE DateIn >= ? AND DateIn < ?"
        " GROUP BY substr(DateIn, 1, 7)",
        season, today);
    const QHash<QString, double> issued = monthlySums(
        "SELECT substr(DateOut, 1, 7), SUM(QtyOut) FROM StockIssue WHERE DateOut >= ? AND DateOut < ?"
        " GROUP BY substr(DateOut, 1, 7)",
        season, today);
    // m stays on the first of each month, so today's month is still included. For example, a day
    // in May gives March, April and May.
    for (QDate m = season; m <= today; m = m.addMonths(1)) {
        const QString key = m.toString("yyyy-MM");
        f.months.append({m, received.value(key), issued.value(key)});
    }

    f.withMoney = withMoney;
    // Without money, the amount fields keep 0 and largestDues stays empty.
    if (!withMoney)
        return f;
    f.rentThisMonth = rentBetween(QDate(today.year(), today.month(), 1), today);
    f.rentThisSeason = rentBetween(season, today);
    // Ties in balance are ordered by SID, so the ten rows shown do not change between calls.
    QSqlQuery dues = runQuery("SELECT SID, SName, Balance FROM Supplier WHERE Balance > 0"
                              " ORDER BY Balance DESC, SID LIMIT ?",
                              {kLargestDues});
    while (dues.next())
        f.largestDues.append({dues.value(0).toInt(), dues.value(1).toString(), dues.value(2).toDouble()});
    return f;
}
