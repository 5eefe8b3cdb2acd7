/*
 * Works out both aging reports from the database and turns their rows into report data, screen
 * cells and print requests. duesAging replays each supplier's ledger, in date order, through a
 * DuesWalk, which keeps a first-in-first-out queue of unpaid charges and a running advance.
 * lotAging reads the open lots and prices each one with StorageRent as of the report day. duesData
 * and lotData fix the column order that cells, the headings and the printed layouts share.
 */
#include "reports/agingreports.h"

#include "shell/storefigures.h"
#include "stockout/rent.h"
#include "store/queries.h"
#include "store/textutil.h"

#include <QSqlQuery>

#include <deque>

namespace AgingReports {

namespace {

// Upper ends of the first three brackets; the last is open.
constexpr std::array<int, kBuckets - 1> kUpTo{30, 90, 180};

QString dateLine(const QDate &asOf)
{
    return showDate(asOf);
}

// The part of one charge still unpaid, kept with the charge's date for aging.
struct OpenCharge
{
    QDate date;
    double left;
};

// One supplier's ledger walked oldest first: charges queue up, receipts take
// from the front of the queue.
class DuesWalk
{
public:
    // An advance is used up before anything is queued. For example, with an advance of 50, a
    // charge of 80 leaves no advance and 30 open.
    void charge(const QDate &date, double amount)
    {
        const double fromAdvance = qMin(amount, m_advance);
        m_advance -= fromAdvance;
        if (amount > fromAdvance)
            m_open.push_back({date, amount - fromAdvance});
    }

    // Receipts settle the oldest charges first, and whatever is left over becomes advance. For
    // example, with open charges of 100 and 40, a receipt of 120 clears the first and leaves 20 of
    // the second.
    void receive(double amount)
    {
        while (amount > 0 && !m_open.empty()) {
            OpenCharge &oldest = m_open.front();
            const double taken = qMin(amount, oldest.left);
            oldest.left -= taken;
            amount -= taken;
            if (oldest.left <= 0)
                m_open.pop_front();
        }
        m_advance += amount;
    }

    // Each open charge is aged by the days from its date to asOf. The balance is the open charges
    // less the advance. charge spends the advance before queueing, and receive adds to the advance
    // only once the queue is empty, so a credit shows a negative balance with empty brackets.
    DuesRow close(int sid, const QString &name, const QDate &asOf) const
    {
        DuesRow row;
        row.sid = sid;
        row.name = name;
        for (const OpenCharge &c : m_open) {
            row.buckets[bucketOf(int(c.date.daysTo(asOf)))] += c.left;
            row.balance += c.left;
        }
        row.balance -= m_advance;
        return row;
    }

private:
    std::deque<OpenCharge> m_open;
    double m_advance = 0;
};

} // namespace

// For example, 30 days falls in bracket 0, 45 in bracket 1 and 200 in bracket 3. Negative ages,
// for charges dated after asOf, fall in bracket 0.
int bucketOf(int days)
{
    for (int i = 0; i < int(kUpTo.size()); ++i)
        if (days <= kUpTo[i])
            return i;
    return kBuckets - 1;
}

QVector<DuesRow> duesAging(const QDate &asOf)
{
    // Comparing the first ten characters of the stored date includes the whole of asOf. Ordering
    // by SID gives one run per supplier, and SNO keeps a stable order within a day.
    QSqlQuery q = runQuery("SELECT a.SID, s.SName, a.Dat, a.AmtDue, a.AmtRec FROM SuppAcc a"
                           " LEFT JOIN Supplier s ON s.SID = a.SID"
                           " WHERE substr(a.Dat, 1, 10) <= ? ORDER BY a.SID, a.Dat, a.SNO",
                           {isoDate(asOf)});
    QVector<DuesRow> rows;
    DuesWalk walk;
    int sid = 0;
    QString name;
    bool any = false;
    // Closes the current supplier's walk. It does nothing before the first row, and it leaves out
    // suppliers whose balance rounds to zero.
    auto finish = [&] {
        if (!any)
            return;
        const DuesRow row = walk.close(sid, name, asOf);
        if (roundHalfAway(row.balance) != 0)
            rows.append(row);
    };
    while (q.next()) {
        const int rowSid = q.value(0).toInt();
        // A new SID ends the previous supplier and starts a fresh walk, so advances never carry
        // between suppliers.
        if (!any || rowSid != sid) {
            finish();
            walk = DuesWalk();
            sid = rowSid;
            name = q.value(1).toString();
            any = true;
        }
        const QDate date = parseIsoDate(q.value(2));
        const double due = q.value(3).toDouble();
        const double received = q.value(4).toDouble();
        // A negative amount is a correction: it works as the other side.
        if (due > 0)
            walk.charge(date, due);
        else if (due < 0)
            walk.receive(-due);
        if (received > 0)
            walk.receive(received);
        else if (received < 0)
            walk.charge(date, -received);
    }
    // The last supplier has no following SID to end its run.
    finish();
    return rows;
}

QVector<LotRow> lotAging(const QDate &asOf, int gid)
{
    // Only lots with a balance left, arrived by the end of asOf. The optional godown filter is
    // appended before the ordering.
    QString sql = "SELECT GID, GName, DateIn, SID, SName, Marka, Pack, QtyBal, PDays, EDays, PRate"
                  " FROM QStInDetail WHERE QtyBal > 0 AND substr(DateIn, 1, 10) <= ?";
    QVariantList binds{isoDate(asOf)};
    if (gid != 0) {
        sql += " AND GID = ?";
        binds << gid;
    }
    sql += " ORDER BY GID, DateIn, InvNo, SNO";
    QSqlQuery q = runQuery(sql, binds);
    QVector<LotRow> rows;
    while (q.next()) {
        LotRow row;
        row.gid = q.value(0).toInt();
        row.godown = q.value(1).toString();
        row.dateIn = parseIsoDate(q.value(2));
        row.sid = q.value(3).toInt();
        row.supplier = q.value(4).toString();
        row.marking = q.value(5).toString();
        row.packing = q.value(6).toString();
        row.bags = q.value(7).toDouble();
        // Prices the whole remaining balance with the lot's rate fields as of the report day.
        const RentResult rent = StorageRent(row.dateIn, asOf, q.value(8).toDouble(), q.value(9).toDouble(),
                                            q.value(10).toDouble(), row.bags);
        row.days = rent.days;
        row.rent = rent.total;
        rows.append(row);
    }
    return rows;
}

ReportData duesData(const QVector<DuesRow> &rows)
{
    ReportData data;
    // The four bracket columns follow the balance in bracket order.
    data.columns = {"SID", "SName", "Balance", "Age30", "Age90", "Age180", "AgeOver"};
    data.rows.reserve(rows.size());
    for (const DuesRow &r : rows) {
        QVariantList row{r.sid, r.name, r.balance};
        for (double b : r.buckets)
            row << b;
        data.rows.append(row);
    }
    return data;
}

ReportData lotData(const QVector<LotRow> &rows)
{
    ReportData data;
    data.columns = {"GName", "DateIn", "SName", "Marka", "Pack", "Days", "QtyBal", "Rent"};
    data.rows.reserve(rows.size());
    for (const LotRow &r : rows)
        data.rows.append({r.godown, isoDate(r.dateIn), r.supplier, r.marking, r.packing, r.days, r.bags, r.rent});
    return data;
}

QList<QStringList> cells(const ReportData &data)
{
    // The date column is written with showDate and every other value with valueText.
    const int dateColumn = data.columnIndex("DateIn");
    QList<QStringList> out;
    out.reserve(data.rows.size());
    int serial = 0;
    for (const QVariantList &row : data.rows) {
        // The serial number starts at 1 and comes before the data, so data column c shows at
        // screen column c + 1.
        QStringList texts{QString::number(++serial)};
        for (int c = 0; c < row.size(); ++c)
            texts << (c == dateColumn ? showDate(row[c]) : valueText(row[c]));
        out.append(texts);
    }
    return out;
}

bool duesAllowed(const SessionRights &rights)
{
    // The same right that shows the amounts on the dashboard.
    return StoreFigures::moneyAllowed(rights);
}

bool lotsAllowed(const SessionRights &rights)
{
    return rights.allows(3, Right::Report);
}

QStringList duesHeadings()
{
    return {"کوڈ", "سپلائير", "بقايا", "0-30", "31-90", "91-180", "180 سے زيادہ"};
}

QStringList lotHeadings()
{
    return {"گودام", "تاريخ داخلہ", "سپلائير", "مارکہ", "پيکنگ", "دن", "تعداد", "کرايہ"};
}

ReportRequest duesReport(const QVector<DuesRow> &rows, const QDate &asOf)
{
    ReportRequest request;
    request.layout = "rptDuesAging";
    request.rows = std::make_shared<const ReportData>(duesData(rows));
    // Label14 carries the as-of date on the printed layout.
    request.captions = {{"Label14", dateLine(asOf)}};
    return request;
}

ReportRequest lotReport(const QVector<LotRow> &rows, const QDate &asOf, const QString &godownText)
{
    ReportRequest request;
    request.layout = "rptLotAging";
    request.rows = std::make_shared<const ReportData>(lotData(rows));
    // Label7 carries the godown text given by the caller.
    request.captions = {{"Label7", godownText}, {"Label14", dateLine(asOf)}};
    return request;
}

} // namespace AgingReports
