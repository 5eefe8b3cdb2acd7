/*
 * Tests the aging calculations on their own, without the screen, against a fresh database filled
 * row by row for each test. The helpers write suppliers, supplier account entries and stock-in
 * lots; every test then reads ages as of 30 June 2024. The tests cover the day buckets, dues
 * settled oldest first, lots with their rent so far, the report data built from both, and which
 * Report rights open each report.
 */
#include "reports/agingreports.h"

#include "testdb.h"

#include <QTest>

using namespace AgingReports;

namespace {

// The fixed day every age, bucket and rent in these tests is counted to.
const QDate kAsOf(2024, 6, 30);

void supplier(int sid, const QString &name)
{
    sql("INSERT INTO Supplier (SID, SName) VALUES (?, ?)", {sid, name});
}

void entry(int sid, int sno, const QString &date, double due, double received)
{
    sql("INSERT INTO SuppAcc (SID, SNO, Dat, AmtDue, AmtRec) VALUES (?, ?, ?, ?, ?)", {sid, sno, date, due, received});
}

void lot(int inv, int sno, int gid, const QString &dateIn, double qty, double bal, double rate, double pdays,
         double edays)
{
    // The invoice header is written once per invoice; ON CONFLICT DO NOTHING lets several lots
    // share an invoice.
    sql("INSERT INTO StinM (InvNo, Dat, SID) VALUES (?, ?, 1) ON CONFLICT DO NOTHING", {inv, dateIn});
    // The issued quantity is derived from quantity and balance: lot(1, 3, ..., 5, 0, ...) stores
    // QtyIssue 5 and QtyBal 0, a lot issued in full. RNDT is made unique from invoice and line,
    // for example "L2x1".
    sql("INSERT INTO Stockin (InvNo, SNO, RNDT, DateIn, Marka, Pack, Qty, QtyIssue, QtyBal, PRate, PDays, EDays, GID)"
        " VALUES (?, ?, ?, ?, 'M', 'Bori', ?, ?, ?, ?, ?, ?, ?)",
        {inv, sno, QString("L%1x%2").arg(inv).arg(sno), dateIn, qty, qty - bal, bal, rate, pdays, edays, gid});
}

} // namespace

class TestAgingReports : public QObject
{
    Q_OBJECT

private slots:
    void init() { openTestDatabase(); }

    void bucketEdges_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("bucket");
        // Buckets run 0 to 30 days, 31 to 90, 91 to 180 and 181 on; a date after the day counts in
        // the first.
        QTest::newRow("dated after the day") << -5 << 0;
        QTest::newRow("same day") << 0 << 0;
        QTest::newRow("30") << 30 << 0;
        QTest::newRow("31") << 31 << 1;
        QTest::newRow("90") << 90 << 1;
        QTest::newRow("91") << 91 << 2;
        QTest::newRow("180") << 180 << 2;
        QTest::newRow("181") << 181 << 3;
        QTest::newRow("years") << 1000 << 3;
    }

    void bucketEdges()
    {
        QFETCH(int, days);
        QFETCH(int, bucket);
        QCOMPARE(bucketOf(days), bucket);
    }

    // Worked by hand on 30-Jun-2024.
    void duesSettleOldestFirst()
    {
        supplier(1, "علي");
        entry(1, 1, "2023-12-01", 500, 0);  // 212 days
        entry(1, 2, "2024-03-01", 300, 0);  // 121 days
        entry(1, 3, "2024-05-15", 200, 0);  // 46 days
        entry(1, 4, "2024-06-20", 100, 0);  // 10 days
        entry(1, 5, "2024-06-25", 0, 600);  // pays the 500 and 100 of the 300
        entry(1, 6, "2024-07-05", 999, 0);  // after the day
        supplier(2, "بشير");
        entry(2, 1, "2024-01-10", 0, 400);  // paid in advance
        entry(2, 2, "2024-02-01", 250, 0);  // covered by the advance
        entry(2, 3, "2024-06-01", 300, 0);  // 150 left of the advance
        supplier(3, "نقد");
        entry(3, 1, "2024-06-01", 100, 0);
        entry(3, 2, "2024-06-02", 0, 300);  // in credit
        supplier(4, "برابر");
        entry(4, 1, "2024-01-01", 100, 0);
        entry(4, 2, "2024-02-01", 0, 100);
        supplier(5, "درستي");
        entry(5, 1, "2024-01-01 10:15:00", 400, 0); // 181 days
        entry(5, 2, "2024-06-29", -100, 0);          // a correction takes from the oldest

        // Supplier 4 nets to zero and is left out, so four rows remain, in supplier key order.
        // Supplier 1 keeps 200 at 121 days, 200 at 46 days and 100 at 10 days, with the 999 after
        // the day ignored. Supplier 3 is in credit, so it shows a balance of -200 with empty
        // buckets. Supplier 5's entry with a time of day still counts 181 days.
        const QVector<DuesRow> rows = duesAging(kAsOf);
        QCOMPARE(rows.size(), 4);
        using B = std::array<double, kBuckets>;
        struct Want
        {
            int sid;
            double balance;
            B buckets;
        };
        const QList<Want> want{{1, 500, B{100, 200, 200, 0}},
                               {2, 150, B{150, 0, 0, 0}},
                               {3, -200, B{0, 0, 0, 0}},
                               {5, 300, B{0, 0, 0, 300}}};
        for (int i = 0; i < want.size(); ++i) {
            QCOMPARE(rows[i].sid, want[i].sid);
            QCOMPARE(rows[i].balance, want[i].balance);
            QCOMPARE(rows[i].buckets, want[i].buckets);
        }
        QCOMPARE(rows[0].name, QString("علي"));

        const ReportData data = duesData(rows);
        QCOMPARE(data.columns.size(), duesHeadings().size());
        // The report row is supplier key, name, balance and the four buckets in order.
        QCOMPARE(data.rows[0], (QVariantList{1, "علي", 500.0, 100.0, 200.0, 200.0, 0.0}));
    }

    void lotsWithTheirRentToday()
    {
        sql("INSERT INTO Godown (GID, GName) VALUES (1, 'الف'), (2, 'ب')");
        supplier(1, "علي");
        lot(1, 1, 2, "2024-01-01", 10, 10, 50, 30, 7);  // 181 days: one period + 22 weeks
        lot(1, 2, 1, "2024-06-01", 4, 4, 45, 30, 1);    // 29 days: one period
        lot(1, 3, 1, "2024-03-01", 5, 0, 45, 30, 1);    // issued in full
        lot(2, 1, 1, "2024-04-01", 8, 6, 40, 30, 1);    // 90 days: three periods of the balance
        lot(3, 1, 1, "2024-07-02", 3, 3, 40, 30, 1);    // arrives after the day

        const QVector<LotRow> rows = lotAging(kAsOf);
        // Of the five lots, the one issued in full and the one arriving after the day are left
        // out. The expected order puts godown 1's lots by date in, then godown 2's. Rent is on the
        // balance only: 6 bags at 40 for three periods gives 720, and 4 bags at 45 for one period
        // gives 180.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].dateIn, QDate(2024, 4, 1));
        QCOMPARE(rows[0].days, 90);
        QCOMPARE(rows[0].bags, 6.0);
        QCOMPARE(rows[0].rent, 720.0);
        QCOMPARE(rows[1].dateIn, QDate(2024, 6, 1));
        QCOMPARE(rows[1].rent, 180.0);
        QCOMPARE(rows[2].godown, QString("ب"));
        QCOMPARE(rows[2].days, 181);
        QCOMPARE(rows[2].rent, 3250.0);
        QCOMPARE(rows[2].supplier, QString("علي"));

        const QList<QStringList> shown = cells(lotData(rows));
        QCOMPARE(shown[0], (QStringList{"1", "الف", "01-Apr-2024", "علي", "M", "Bori", "90", "6", "720"}));

        // Passing a godown key keeps only that godown's lots.
        const QVector<LotRow> second = lotAging(kAsOf, 2);
        QCOMPARE(second.size(), 1);
        QCOMPARE(second[0].gid, 2);

        const ReportRequest request = lotReport(rows, kAsOf, "سب");
        QCOMPARE(request.layout, QString("rptLotAging"));
        QVERIFY(request.rows);
        QCOMPARE(request.rows->rows.size(), 3);
        QCOMPARE(request.rows->rows[0].last().toDouble(), 720.0);
        // The report captions the day in dd-MMM-yyyy form.
        QCOMPARE(request.captions.value("Label14"), QString("30-Jun-2024"));
    }

    void rights_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("dues");
        QTest::addColumn<bool>("lots");
        QTest::newRow("supplier accounts") << 4 << true << false;
        QTest::newRow("stock out") << 3 << false << true;
        QTest::newRow("master tables") << 1 << false << false;
    }

    void rights()
    {
        QFETCH(int, section);
        QFETCH(bool, dues);
        QFETCH(bool, lots);
        SessionRights r;
        r.set(section, Right::Report, true);
        // A Save right on the supplier accounts section must not open the dues report by itself.
        r.set(4, Right::Save, true); // saving is no right to read
        QCOMPARE(duesAllowed(r), dues);
        QCOMPARE(lotsAllowed(r), lots);
    }
};

QTEST_GUILESS_MAIN(TestAgingReports)
#include "tst_agingreports.moc"
