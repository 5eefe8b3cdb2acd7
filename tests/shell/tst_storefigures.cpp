/*
 * Checks StoreFigures, the summary computed for one day from the stock and account tables: bags
 * held per godown, monthly flow since the season began, lot ages, rent and the largest supplier
 * dues. Each test opens a fresh test database, and the fixture fills it with rows placed on each
 * boundary the figures use, so every expected number below can be traced by hand from the inserted
 * rows. Money figures are filled only when compute is told the right is held, and moneyAllowed
 * decides that right from a session's rights.
 */
#include "shell/storefigures.h"

#include "shell/session.h"
#include "testdb.h"

#include <QTest>

namespace {

// A fixed day keeps lot ages and months independent of when the tests run; its season starts on 1
// March 2024.
const QDate kToday(2024, 8, 20);

// The issued quantity is derived as qty minus balance, so a lot of 100 with 40 left reads as 60
// issued.
void lot(const QString &key, int gid, const QString &dateIn, double qty, double bal)
{
    sql("INSERT INTO Stockin (InvNo, SNO, RNDT, DateIn, Qty, QtyIssue, QtyBal, GID) VALUES (1, 1, ?, ?, ?, ?, ?, ?)",
        {key, dateIn, qty, qty - bal, bal, gid});
}

void issued(const QString &dateOut, double qty)
{
    sql("INSERT INTO StockIssue (IssNo, SNO, DateOut, QtyOut) VALUES (1, 1, ?, ?)", {dateOut, qty});
}

// origin goes into LOC; rent entries use the default 1, and the fixture's single entry with 0 is
// the one the rent figures must leave out.
void rent(const QString &date, double amount, int origin = 1)
{
    sql("INSERT INTO SuppAcc (SID, SNO, Dat, AmtDue, LOC) VALUES (1, 1, ?, ?, ?)", {date, amount, origin});
}

// Four godowns (the last empty), lots of this season and the last,
// issues and rent entries on both sides of 1 March, thirteen suppliers.
void fixture()
{
    sql("INSERT INTO Godown (GID, GName) VALUES (1, 'الف'), (2, 'ب'), (3, 'ج'), (4, 'خالي')");
    lot("A", 1, "2024-01-10", 100, 40); // 223 days
    lot("B", 2, "2024-05-01", 50, 50);  // 111 days
    lot("C", 1, "2024-07-05", 30, 30);
    lot("D", 2, "2024-08-02", 20, 5);
    lot("E", 2, "2024-06-30", 70, 0);   // last season, gone
    lot("G", 3, "2024-05-22", 1, 1);    // exactly 90 days
    lot("H", 3, "2024-02-21", 2, 2);    // 181 days
    issued("2024-02-25", 5);
    issued("2024-06-15", 70);
    issued("2024-07-20", 60);
    // Carries a time of day, so this August issue must still be counted when DateOut is not a bare
    // date.
    issued("2024-08-10 09:30:00", 15);
    rent("2024-02-10", 300);
    rent("2024-06-15", 700);
    rent("2024-07-20", 400);
    rent("2024-08-10", 250);
    rent("2024-08-12", 999, 0); // typed by hand, not rent
    for (int sid = 1; sid <= 13; ++sid) {
        // Balances are sid times 100 except supplier 3 at -50 and supplier 5 at 0, giving eleven
        // positive balances for a list of ten.
        const double balance = sid == 3 ? -50 : sid == 5 ? 0 : sid * 100;
        sql("INSERT INTO Supplier (SID, SName, Balance) VALUES (?, ?, ?)", {sid, QString("S%1").arg(sid), balance});
    }
}

} // namespace

class TestStoreFigures : public QObject
{
    Q_OBJECT

private slots:
    void init() { openTestDatabase(); }

    void seasonStartsInMarch_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("start");
        // Days in January and February belong to the season that began the March before; 1 March
        // itself starts a new one.
        QTest::newRow("leap day") << QDate(2024, 2, 29) << QDate(2023, 3, 1);
        QTest::newRow("1 March") << QDate(2024, 3, 1) << QDate(2024, 3, 1);
        QTest::newRow("December") << QDate(2024, 12, 31) << QDate(2024, 3, 1);
        QTest::newRow("new year") << QDate(2025, 1, 1) << QDate(2024, 3, 1);
    }

    void seasonStartsInMarch()
    {
        QFETCH(QDate, day);
        QFETCH(QDate, start);
        QCOMPARE(StoreFigures::seasonStart(day), start);
    }

    void figuresOfTheDay()
    {
        fixture();
        const StoreFigures f = StoreFigures::compute(kToday, true);

        QCOMPARE(f.godowns.size(), 4);
        // Bags are the summed balances per godown: 40 + 30 = 70, 50 + 5 + 0 = 55, 1 + 2 = 3, and 0
        // for the godown with no lots, which must still be listed.
        const QList<double> bags{70, 55, 3, 0};
        for (int i = 0; i < bags.size(); ++i) {
            QCOMPARE(f.godowns[i].gid, i + 1);
            QCOMPARE(f.godowns[i].bags, bags[i]);
        }
        QCOMPARE(f.godowns[3].name, QString("خالي"));

        // March to August: what arrived and left each month.
        QList<QPair<double, double>> flow;
        for (const StoreFigures::MonthFlow &m : f.months)
            flow << qMakePair(m.received, m.issued);
        // Lots A and H arrived before 1 March and the February issue left before it, so none of
        // them shows; May is 50 + 1 = 51, and the issue with a time part counts for August.
        QCOMPARE(flow, (QList<QPair<double, double>>{{0, 0}, {0, 0}, {51, 0}, {70, 70}, {30, 60}, {20, 15}}));
        QCOMPARE(f.months[0].month, QDate(2024, 3, 1));
        QCOMPARE(f.months.last().month, QDate(2024, 8, 1));

        // Ages run from DateIn to kToday: A at 223, B at 111 and H at 181 are over 90, while G at
        // exactly 90 is not, so the bound is strict; over 180 leaves A and H.
        QCOMPARE(f.lotsOver90, 3);
        QCOMPARE(f.lotsOver180, 2);

        // Rent counts LOC 1 entries only: August gives 250 without the 999 typed by hand, and the
        // season 700 + 400 + 250 = 1350 without February's 300.
        QCOMPARE(f.rentThisMonth, 250.0);
        QCOMPARE(f.rentThisSeason, 1350.0);
        QList<int> sids;
        for (const StoreFigures::SupplierDue &d : f.largestDues)
            sids << d.sid;
        // Highest balance first, ten at most: the eleventh positive balance, supplier 1 at 100,
        // falls off, and suppliers 3 and 5 are not reached.
        QCOMPARE(sids, (QList<int>{13, 12, 11, 10, 9, 8, 7, 6, 4, 2}));
        QCOMPARE(f.largestDues[0].balance, 1300.0);
        QCOMPARE(f.largestDues[0].name, QString("S13"));
    }

    void amountsStayUnreadWithoutTheRight()
    {
        fixture();
        // Without the right the money fields stay empty while the stock figures are still
        // computed.
        const StoreFigures f = StoreFigures::compute(kToday, false);
        QVERIFY(!f.withMoney);
        QCOMPARE(f.rentThisSeason, 0.0);
        QVERIFY(f.largestDues.isEmpty());
        QCOMPARE(f.lotsOver90, 3);
    }

    void moneyNeedsSupplierAccountReports_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("allowed");
        // Only the Report right on section 4 allows money; the Save right on the same section, or
        // Report on another section, does not.
        QTest::newRow("supplier accounts, report") << 4 << int(Right::Report) << true;
        QTest::newRow("supplier accounts, save") << 4 << int(Right::Save) << false;
        QTest::newRow("stock out, report") << 3 << int(Right::Report) << false;
        QTest::newRow("contractor accounts, report") << 5 << int(Right::Report) << false;
    }

    void moneyNeedsSupplierAccountReports()
    {
        QFETCH(int, section);
        QFETCH(int, right);
        QFETCH(bool, allowed);
        SessionRights rights;
        rights.set(section, Right(right), true);
        QCOMPARE(StoreFigures::moneyAllowed(rights), allowed);
    }
};

QTEST_GUILESS_MAIN(TestStoreFigures)
#include "tst_storefigures.moc"
