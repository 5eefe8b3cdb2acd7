#pragma once

#include <QDate>
#include <QString>
#include <QVector>

class SessionRights;

// What the dashboard shows of where the store stands on one day.
struct StoreFigures
{
    struct GodownStock
    {
        int gid = 0;
        QString name;
        double bags = 0;
    };
    struct MonthFlow
    {
        QDate month;       // first day of the month
        double received = 0;
        double issued = 0;
    };
    struct SupplierDue
    {
        int sid = 0;
        QString name;
        double balance = 0;
    };

    // Seasons start on the first of March, when the new crop comes in.
    static constexpr int kSeasonStartMonth = 3;
    static QDate seasonStart(const QDate &day);

    // Amounts are shown only to a user who may print the supplier accounts.
    static bool moneyAllowed(const SessionRights &rights);

    // Reads every figure for the day; the amounts only when withMoney.
    // Throws DbError.
    static StoreFigures compute(const QDate &today, bool withMoney);

    QVector<GodownStock> godowns;   // every godown, by number, empty ones too
    QVector<MonthFlow> months;      // season start to today's month
    int lotsOver90 = 0;             // open lots in store more than 90 days
    int lotsOver180 = 0;

    bool withMoney = false;
    double rentThisMonth = 0;       // rent posted by the stock issues
    double rentThisSeason = 0;
    QVector<SupplierDue> largestDues; // the ten largest balances owed, largest first
};
