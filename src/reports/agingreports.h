#pragma once

#include "reports/reportdata.h"
#include "reports/reportpresenter.h"
#include "shell/session.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <array>

// Two views of what has been waiting longest: what each supplier still owes,
// split by the age of the unpaid charges, and the lots still in store with
// the rent they would owe if issued today.
namespace AgingReports {

// Age brackets in days: 0-30, 31-90, 91-180, over 180.
inline constexpr int kBuckets = 4;
// The bracket of an age in days; charges dated after the day of the report
// count as new.
int bucketOf(int days);

struct DuesRow
{
    int sid = 0;
    QString name;
    double balance = 0;                       // charges less receipts
    std::array<double, kBuckets> buckets{};   // unpaid charges by age
};

// Every supplier whose ledger up to asOf does not balance, by number.
// Receipts settle the oldest charges first; a receipt beyond every charge
// so far settles the next charges. A supplier in credit shows his balance
// below zero and nothing in the brackets. Throws DbError.
QVector<DuesRow> duesAging(const QDate &asOf);

struct LotRow
{
    int gid = 0;
    QString godown;
    QDate dateIn;
    int sid = 0;
    QString supplier;
    QString marking;
    QString packing;
    double bags = 0;   // balance still in store
    int days = 0;      // days in store on asOf
    double rent = 0;   // rent of the whole balance if issued on asOf
};

// Open lots that had arrived by asOf, by godown and then oldest first; gid
// 0 means every godown. Throws DbError.
QVector<LotRow> lotAging(const QDate &asOf, int gid = 0);

// The rows in the column order of the printed layouts.
ReportData duesData(const QVector<DuesRow> &rows);
ReportData lotData(const QVector<LotRow> &rows);

// Screen headings for the same columns, in the same order.
QStringList duesHeadings();
QStringList lotHeadings();

// The rows as the screen and the workbook show them: numbers with every
// digit, dates as dd-MMM-yyyy; a serial number first.
QList<QStringList> cells(const ReportData &data);

// Dues need the supplier accounts' report right; the lots, whose rent is
// worked out as a stock issue would, the stock-out report right.
bool duesAllowed(const SessionRights &rights);
bool lotsAllowed(const SessionRights &rights);

// The printed reports of the rows, with the date line set.
ReportRequest duesReport(const QVector<DuesRow> &rows, const QDate &asOf);
ReportRequest lotReport(const QVector<LotRow> &rows, const QDate &asOf, const QString &godownText);

} // namespace AgingReports
