/*
 * Tests the two routines that refresh a lot's issued and remaining figures in Stockin from its
 * StockIssue lines: UpdateLotQty for one lot key and RebuildLotQuantities for every lot. Each test
 * starts on a newly opened test database, inserts lots and issue lines through small SQL helpers,
 * runs a routine and reads QtyIssue and QtyBal back. Most cases run through both routines via the
 * Path data column, so the two are held to the same figures except where rounding and a null
 * received quantity are treated differently. The rebuild is also checked against the QtyNet view,
 * its KKTemp scratch table, repeated runs and a refused write.
 */
#include "stockout/lotqty.h"

#include "store/dberror.h"
#include "store/dialect.h"
#include "testdb.h"

#include <QTest>

namespace {

void addLot(const QString &key, const QVariant &qty)
{
    sql("INSERT INTO Stockin (InvNo, SNO, RNDT, Qty, QtyIssue, QtyBal) VALUES (1, 1, ?, ?, 0, ?)",
        {key, qty, qty});
}

// Tests that give one lot several lines pass a different issNo for each, so every line sits under
// its own issue number.
void issue(const QString &key, double qtyOut, int issNo = 1)
{
    sql("INSERT INTO StockIssue (IssNo, SNO, RNDT, QtyOut) VALUES (?, 1, ?, ?)", {issNo, key, qtyOut});
}

QVariant issued(const QString &key)
{
    return scalar("SELECT QtyIssue FROM Stockin WHERE RNDT = ?", {key});
}

QVariant balance(const QString &key)
{
    return scalar("SELECT QtyBal FROM Stockin WHERE RNDT = ?", {key});
}

// Lets one data table drive both routines through refresh.
enum Path { PerLot, Rebuild };

void refresh(Path path, const QString &key)
{
    // The rebuild ignores the key and refreshes all lots, which is why the neighbour checks in
    // figures matter for both paths.
    if (path == PerLot)
        UpdateLotQty(key);
    else
        RebuildLotQuantities();
}

} // namespace

// Needed so Path can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Path)

class TestLotQty : public QObject
{
    Q_OBJECT

private slots:
    void init() { openTestDatabase(); }

    void figures_data();
    void figures();
    void staleBalanceIsRewritten_data();
    void staleBalanceIsRewritten();
    void issueThenRemoveLine();
    void rebuildIsRepeatable();
    void rebuildAgreesWithTheLotView();
    void rebuildOnEmptyDatabase();
    void unknownKeyChangesNothing();
    void failedRebuildLeavesEverything();
};

void TestLotQty::figures_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<QVariant>("qty");
    QTest::addColumn<QList<double>>("lines");
    QTest::addColumn<double>("expIssued");
    QTest::addColumn<double>("expBalance");

    // These three cases are added once per path, with the path in the row name, so both routines
    // must reach the same figures; 8 + 7 = 15 drawn from 10 leaves -5, showing neither routine
    // clamps at zero.
    for (Path p : {PerLot, Rebuild}) {
        const char *name = p == PerLot ? "per lot" : "rebuild";
        QTest::addRow("%s: never issued", name) << p << QVariant(100) << QList<double>{} << 0.0 << 100.0;
        QTest::addRow("%s: two lines", name) << p << QVariant(100) << QList<double>{30, 45} << 75.0 << 25.0;
        QTest::addRow("%s: over-issued stays negative", name)
            << p << QVariant(10) << QList<double>{8, 7} << 15.0 << -5.0;
    }
    // Only the per-lot routine brings the figures to whole numbers (halves to
    // even, each figure by itself) and counts a missing received quantity as 0.
    QTest::newRow("per lot: 30.5 issued -> 30, 69.5 left -> 70")
        << PerLot << QVariant(100) << QList<double>{30.5} << 30.0 << 70.0;
    // Halves go to even, so issued and balance can round in opposite directions: 31.5 rounds up to
    // 32 while 68.5 rounds down to 68.
    QTest::newRow("per lot: 31.5 issued -> 32, 68.5 left -> 68")
        << PerLot << QVariant(100) << QList<double>{31.5} << 32.0 << 68.0;
    // The received quantity is null, so per lot it counts as 0 and the balance is 0 - 10 = -10.
    QTest::newRow("per lot: null received")
        << PerLot << QVariant(QMetaType(QMetaType::Double)) << QList<double>{10} << 10.0 << -10.0;
    QTest::newRow("rebuild: fractions copied as they are")
        << Rebuild << QVariant(100) << QList<double>{30.5} << 30.5 << 69.5;
}

// A balance edited by hand is set right even when the issued figure already is.
void TestLotQty::staleBalanceIsRewritten_data()
{
    QTest::addColumn<Path>("path");
    QTest::newRow("per lot") << PerLot;
    QTest::newRow("rebuild") << Rebuild;
}

void TestLotQty::staleBalanceIsRewritten()
{
    QFETCH(Path, path);
    const QString key = "AKEY0000000000000001";
    // The issued figure already matches the one line of 30, but the balance of 99 does not, so a
    // routine that skipped lots whose issued figure is right would fail here.
    sql("INSERT INTO Stockin (InvNo, SNO, RNDT, Qty, QtyIssue, QtyBal) VALUES (1, 1, ?, 100, 30, 99)", {key});
    issue(key, 30);
    refresh(path, key);
    QCOMPARE(issued(key).toDouble(), 30.0);
    QCOMPARE(balance(key).toDouble(), 70.0);
}

void TestLotQty::figures()
{
    QFETCH(Path, path);
    QFETCH(QVariant, qty);
    QFETCH(QList<double>, lines);
    QFETCH(double, expIssued);
    QFETCH(double, expBalance);

    const QString key = "AKEY0000000000000001";
    addLot(key, qty);
    addLot("BKEY0000000000000002", 50); // a neighbour the refresh must not disturb
    // Each line of the lot gets the next issue number.
    int issNo = 1;
    for (double line : lines)
        issue(key, line, issNo++);

    refresh(path, key);
    QCOMPARE(issued(key).toDouble(), expIssued);
    QCOMPARE(balance(key).toDouble(), expBalance);
    // The per-lot refresh must leave the other key alone, and the rebuild must give that
    // never-issued lot 0 issued and its full 50.
    QCOMPARE(issued("BKEY0000000000000002").toDouble(), 0.0);
    QCOMPARE(balance("BKEY0000000000000002").toDouble(), 50.0);
}

void TestLotQty::issueThenRemoveLine()
{
    const QString key = "AKEY0000000000000001";
    addLot(key, 100);
    issue(key, 30);
    UpdateLotQty(key);
    QCOMPARE(issued(key).toDouble(), 30.0);
    QCOMPARE(balance(key).toDouble(), 70.0);

    sql("DELETE FROM StockIssue WHERE RNDT = ?", {key});
    // With the lot's only line deleted, the rebuild must reset it to 0 issued and 100 left rather
    // than skip a lot that has no lines.
    RebuildLotQuantities();
    QCOMPARE(issued(key).toDouble(), 0.0);
    QCOMPARE(balance(key).toDouble(), 100.0);
}

void TestLotQty::rebuildAgreesWithTheLotView()
{
    // Keys typed in another case, a lot never issued, a null received
    // quantity, and issue lines whose lot is gone.
    addLot("AKEY0000000000000001", 100);
    addLot("BKEY0000000000000002", 40);
    addLot("CKEY0000000000000003", QVariant(QMetaType(QMetaType::Double)));
    // A lowercase key; the Expected table matches it to AKEY through COLLATE NOCASE, giving that
    // lot 30 + 12.5 = 42.5 issued.
    issue("akey0000000000000001", 30);
    issue("AKEY0000000000000001", 12.5, 2);
    issue("CKEY0000000000000003", 4, 3);
    issue("GONE0000000000000009", 7, 4);
    RebuildLotQuantities();
    // What summing lot by lot through the lot view gives, in a table shaped
    // like the scratch table.
    sql(Dialect::definition("CREATE TEMP TABLE Expected (RNDT TEXT COLLATE NOCASE, Qty REAL, QtyO1 REAL, QtyBal REAL)"));
    // Never-issued lots get 0 issued through COALESCE, while a null received quantity keeps a null
    // balance, since Qty - 0 stays null.
    sql("INSERT INTO Expected SELECT RNDT, Qty, COALESCE(QtyO, 0), Qty - COALESCE(QtyO, 0) FROM QtyNet");
    // Concatenating a null in SQL yields null, so Qty and QtyBal are wrapped to print 'null' and
    // keep such rows comparable.
    const QString rows = "SELECT RNDT || ':' || COALESCE(Qty || '', 'null') || ':' || QtyO1 || ':' || COALESCE(QtyBal || '', 'null')"
                         " FROM %1 ORDER BY RNDT";
    const QStringList expected = column(rows.arg("Expected"));
    // Three lots, so the line drawn on the missing GONE lot adds no row of its own.
    QCOMPARE(expected.size(), 3);
    QCOMPARE(column(rows.arg("KKTemp")), expected);
}

void TestLotQty::rebuildIsRepeatable()
{
    addLot("AKEY0000000000000001", 100);
    addLot("BKEY0000000000000002", 40);
    issue("AKEY0000000000000001", 30);
    issue("BKEY0000000000000002", 40, 2);
    // Stale figures, as left by an edited issue document; on the second lot
    // only the issued figure is missing.
    sql("UPDATE Stockin SET QtyIssue = 99, QtyBal = 99 WHERE RNDT = 'AKEY0000000000000001'");
    // This lot's balance is already right at 0; only the null issued figure shows whether the
    // rebuild fills it in with 40.
    sql("UPDATE Stockin SET QtyIssue = NULL, QtyBal = 0 WHERE RNDT = 'BKEY0000000000000002'");

    // The second run starts from the first run's KKTemp; still finding two rows shows the scratch
    // table is emptied before it is refilled.
    for (int run = 0; run < 2; ++run) {
        RebuildLotQuantities();
        QCOMPARE(issued("AKEY0000000000000001").toDouble(), 30.0);
        QCOMPARE(balance("AKEY0000000000000001").toDouble(), 70.0);
        QCOMPARE(issued("BKEY0000000000000002").toDouble(), 40.0);
        QCOMPARE(balance("BKEY0000000000000002").toDouble(), 0.0);
        QCOMPARE(scalar("SELECT COUNT(*) FROM KKTemp").toInt(), 2);
    }
}

void TestLotQty::rebuildOnEmptyDatabase()
{
    // Also the first run on a database whose scratch table is missing.
    sql("DROP TABLE KKTemp");
    // The first run must create KKTemp again after the drop; the second finds it present and
    // empty.
    RebuildLotQuantities();
    QCOMPARE(scalar("SELECT COUNT(*) FROM KKTemp").toInt(), 0);
    RebuildLotQuantities();
    QCOMPARE(scalar("SELECT COUNT(*) FROM KKTemp").toInt(), 0);
}

void TestLotQty::unknownKeyChangesNothing()
{
    addLot("AKEY0000000000000001", 100);
    // With no issue lines at all, a full refresh would give 0 and 100; the stale 7 and 93
    // surviving shows only rows with the given key are touched.
    sql("UPDATE Stockin SET QtyIssue = 7, QtyBal = 93");
    UpdateLotQty("ZZZZ0000000000000009");
    QCOMPARE(issued("AKEY0000000000000001").toDouble(), 7.0);
    QCOMPARE(balance("AKEY0000000000000001").toDouble(), 93.0);
}

void TestLotQty::failedRebuildLeavesEverything()
{
    addLot("AKEY0000000000000001", 100);
    issue("AKEY0000000000000001", 30);
    // An old row left in the scratch table, to see whether a failed rebuild replaces it.
    sql("INSERT INTO KKTemp (RNDT, Qty, QtyO1, QtyBal) VALUES ('OLD', 1, 1, 0)");
    refuseWrites("refuse", "UPDATE", "Stockin", "refused");

    // The rebuild throws DbError when its update of Stockin is refused; afterwards the lot is
    // unchanged and KKTemp still holds only the old row, so the refill of the scratch table is
    // undone along with it.
    QVERIFY_THROWS_EXCEPTION(DbError, RebuildLotQuantities());
    QCOMPARE(issued("AKEY0000000000000001").toDouble(), 0.0);
    QCOMPARE(balance("AKEY0000000000000001").toDouble(), 100.0);
    QCOMPARE(scalar("SELECT RNDT FROM KKTemp").toString(), QString("OLD"));
    QCOMPARE(scalar("SELECT COUNT(*) FROM KKTemp").toInt(), 1);
}

QTEST_GUILESS_MAIN(TestLotQty)
#include "tst_lotqty.moc"
