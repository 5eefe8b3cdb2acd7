/*
 * Checks StorageRent over a table of cases, each giving the agreed period in days, the extension
 * basis, the dates in and out, the rate and the quantity, together with the days held and the line
 * rent expected back. The cases cover weekly extension past the period, charging by whole periods,
 * the minimum of one period, rounding of the agreed days and of the total, and a zero or negative
 * period. rent() makes one call per row and compares both fields of the RentResult.
 */
#include "stockout/rent.h"

#include <QTest>

class TestRent : public QObject
{
    Q_OBJECT

private slots:
    void rent_data();
    void rent();
};

void TestRent::rent_data()
{
    QTest::addColumn<double>("pdays");
    QTest::addColumn<double>("edays");
    QTest::addColumn<QDate>("in");
    QTest::addColumn<QDate>("out");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("qty");
    QTest::addColumn<int>("days");
    QTest::addColumn<double>("total");

    const QDate jan1(2023, 1, 1);
    // Weekly extension: one period, then a quarter of the rate per started week.
    QTest::newRow("weekly inside period") << 30.0 << 7.0 << jan1 << QDate(2023, 1, 20) << 50.0 << 10.0 << 19 << 500.0;
    QTest::newRow("weekly period exactly") << 30.0 << 7.0 << jan1 << QDate(2023, 1, 31) << 50.0 << 10.0 << 30 << 500.0;
    // 31 days is one day past the 30: one period of 10 x 50 = 500, plus one started week at a
    // quarter of the rate, 10 x 12.5 = 125, gives 625.
    QTest::newRow("weekly one day over") << 30.0 << 7.0 << jan1 << QDate(2023, 2, 1) << 50.0 << 10.0 << 31 << 625.0;
    // 45 days is 15 past the period, which makes three started weeks: 500 + 3 x 125 = 875.
    QTest::newRow("weekly three weeks") << 30.0 << 7.0 << jan1 << QDate(2023, 2, 15) << 50.0 << 10.0 << 45 << 875.0;
    // 37 days is 7 past the period, exactly one week; at 38 days the eighth day starts a second
    // week.
    QTest::newRow("weekly 37 days: 1 week") << 30.0 << 7.0 << jan1 << jan1.addDays(37) << 50.0 << 10.0 << 37 << 625.0;
    QTest::newRow("weekly 38 days: 2 weeks") << 30.0 << 7.0 << jan1 << jan1.addDays(38) << 50.0 << 10.0 << 38 << 750.0;
    // Any basis other than exactly 1 is weekly.
    QTest::newRow("basis 0 is weekly") << 30.0 << 0.0 << jan1 << QDate(2023, 2, 1) << 50.0 << 10.0 << 31 << 625.0;
    // Whole periods.
    QTest::newRow("periods two") << 30.0 << 1.0 << jan1 << QDate(2023, 2, 1) << 50.0 << 10.0 << 31 << 1000.0;
    // 89 days needs three periods, so 1500.
    QTest::newRow("periods three") << 30.0 << 1.0 << jan1 << QDate(2023, 3, 31) << 50.0 << 10.0 << 89 << 1500.0;
    QTest::newRow("periods exactly two") << 30.0 << 1.0 << jan1 << jan1.addDays(60) << 50.0 << 10.0 << 60 << 1000.0;
    // 61 days is one day into a third period.
    QTest::newRow("periods one day past two") << 30.0 << 1.0 << jan1 << jan1.addDays(61) << 50.0 << 10.0 << 61 << 1500.0;
    // At least one period, whatever the days.
    QTest::newRow("same day weekly") << 30.0 << 7.0 << jan1 << jan1 << 50.0 << 10.0 << 0 << 500.0;
    QTest::newRow("same day periods") << 30.0 << 1.0 << jan1 << jan1 << 50.0 << 10.0 << 0 << 500.0;
    // The days come back negative (-12), yet the rent is still one full period.
    QTest::newRow("out before in weekly") << 30.0 << 7.0 << jan1 << QDate(2022, 12, 20) << 50.0 << 10.0 << -12 << 500.0;
    QTest::newRow("out before in periods") << 30.0 << 1.0 << jan1 << QDate(2022, 12, 20) << 50.0 << 10.0 << -12 << 500.0;
    // The line rent is rounded halves away from zero.
    QTest::newRow("56.25 -> 56") << 30.0 << 7.0 << jan1 << QDate(2023, 2, 1) << 45.0 << 1.0 << 31 << 56.0;
    QTest::newRow("62.5 -> 63") << 30.0 << 7.0 << jan1 << QDate(2023, 2, 1) << 50.0 << 1.0 << 31 << 63.0;
    QTest::newRow("quantity 0") << 30.0 << 7.0 << jan1 << QDate(2023, 2, 15) << 50.0 << 0.0 << 45 << 0.0;
    QTest::newRow("rate 0") << 30.0 << 1.0 << jan1 << QDate(2023, 3, 31) << 0.0 << 10.0 << 89 << 0.0;
    // Agreed days are rounded halves to even before comparing: 30.5 -> 30, 31.5 -> 32.
    QTest::newRow("pdays 30.5 rounds down") << 30.5 << 7.0 << jan1 << QDate(2023, 2, 1) << 50.0 << 10.0 << 31 << 625.0;
    QTest::newRow("pdays 31.5 rounds up") << 31.5 << 7.0 << jan1 << QDate(2023, 2, 1) << 50.0 << 10.0 << 31 << 500.0;
    // No agreed period: whole periods charge one, weekly counts every started week.
    QTest::newRow("period 0, periods") << 0.0 << 1.0 << jan1 << QDate(2023, 2, 15) << 50.0 << 10.0 << 45 << 500.0;
    QTest::newRow("period 0, same day") << 0.0 << 1.0 << jan1 << jan1 << 50.0 << 10.0 << 0 << 500.0;
    // Weekly with no period: 8 days makes two started weeks, so 500 + 2 x 125 = 750.
    QTest::newRow("period 0, weekly") << 0.0 << 7.0 << jan1 << QDate(2023, 1, 9) << 50.0 << 10.0 << 8 << 750.0;
    QTest::newRow("negative period, periods") << -5.0 << 1.0 << jan1 << QDate(2023, 2, 15) << 50.0 << 10.0 << 45 << 500.0;
}

void TestRent::rent()
{
    QFETCH(double, pdays);
    QFETCH(double, edays);
    QFETCH(QDate, in);
    QFETCH(QDate, out);
    QFETCH(double, rate);
    QFETCH(double, qty);
    QFETCH(int, days);
    QFETCH(double, total);

    // StorageRent takes the dates first, then period, basis, rate and quantity.
    const RentResult r = StorageRent(in, out, pdays, edays, rate, qty);
    QCOMPARE(r.days, days);
    QCOMPARE(r.total, total);
}

QTEST_GUILESS_MAIN(TestRent)
#include "tst_rent.moc"
