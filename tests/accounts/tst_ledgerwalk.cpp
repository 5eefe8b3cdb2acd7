/*
 * Tests the ledger walk that recomputes running balances for the supplier (SuppAcc) and contractor
 * (ContAcc) ledgers. Before each test, init calls openTestDatabase; the test then builds master
 * rows and entries through the helpers in the anonymous namespace, runs RecalcSuppAcc or
 * RecalcContAcc, and reads back balances, serials or snapshots. The expected values fix several
 * rules: each entry's balance is rounded half to even and carried forward, SNOs are renumbered
 * 1..n in the walk's order, the master Balance takes the last running balance, and a failed walk
 * changes nothing. Started walks take a first SNO for suppliers or a ContWalkStart for
 * contractors, and are checked against a full walk after random edits.
 */
#include "accounts/ledgerwalk.h"

#include "store/dberror.h"
#include "store/queries.h"
#include "testdb.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

namespace {

// Chooses which ledger table, key column and master table the helpers below address.
enum Kind { Supp, Cont };

// One ledger entry as a test writes it. Dat and InvNo only matter to the
// contractor ledger's order; SuppAcc has no InvNo.
struct Entry
{
    // Written to AmtDue.
    double due = 0;
    // Written to AmtRec for suppliers and AmtPaid for contractors.
    double credit = 0;
    QString dat = "2023-01-01";
    int invNo = 0;
};

const char *table(Kind k) { return k == Supp ? "SuppAcc" : "ContAcc"; }
const char *keyCol(Kind k) { return k == Supp ? "SID" : "CID"; }
const char *master(Kind k) { return k == Supp ? "Supplier" : "Contractor"; }

void addAccount(Kind k, int id)
{
    // Every master Balance starts at 12345, so a test can see whether a walk or sync overwrote it.
    sql(QString("INSERT INTO %1 (%2, Balance) VALUES (?, 12345)").arg(master(k), keyCol(k)), {id});
}

// Appends an entry with the next SNO, the way the ledger screens and postings
// number them, and returns that SNO. Posted contractor rows carry no RNDT.
int add(Kind k, int id, const Entry &e, const QString &details = {})
{
    const int sno = NextNumberWhere(table(k), "SNO", QString(keyCol(k)) + " = ?", {id});
    if (k == Supp)
        sql("INSERT INTO SuppAcc (SID, SNO, Dat, Details, AmtDue, AmtRec) VALUES (?, ?, ?, ?, ?, ?)",
            {id, sno, e.dat, details, e.due, e.credit});
    else
        sql("INSERT INTO ContAcc (CID, SNO, Dat, Details, AmtDue, AmtPaid, InvNo) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {id, sno, e.dat, details, e.due, e.credit, e.invNo});
    // Callers use the returned SNO as the start of a supplier walk or to find the first line of a
    // posting.
    return sno;
}

// Called with the key alone, this runs the full walk over the account.
void recalc(Kind k, int id)
{
    if (k == Supp)
        RecalcSuppAcc(id);
    else
        RecalcContAcc(id);
}

double masterBalance(Kind k, int id)
{
    return scalar(QString("SELECT Balance FROM %1 WHERE %2 = ?").arg(master(k), keyCol(k)), {id}).toDouble();
}

// Balances in SNO order.
QList<double> balances(Kind k, int id)
{
    QList<double> out;
    // The walk renumbers SNO, so ordering by SNO lists balances in the walk's order.
    QSqlQuery q = runQuery(QString("SELECT Balance FROM %1 WHERE %2 = ? ORDER BY SNO").arg(table(k), keyCol(k)), {id});
    while (q.next())
        out << q.value(0).toDouble();
    return out;
}

// Details in SNO order, with the SNOs checked to run 1..n.
QStringList detailsInOrder(Kind k, int id)
{
    QStringList out;
    QSqlQuery q = runQuery(QString("SELECT SNO, Details FROM %1 WHERE %2 = ? ORDER BY SNO").arg(table(k), keyCol(k)), {id});
    while (q.next()) {
        // The first row must have SNO 1 and each next row one more. On a gap the result becomes a
        // single string naming that SNO, so the QCOMPARE failure shows where the gap is.
        if (q.value(0).toInt() != out.size() + 1)
            return {"SNO gap at " + q.value(0).toString()};
        out << q.value(1).toString();
    }
    return out;
}

// Every entry's serial and balance by row identity, and the master balance.
QString snapshot(Kind k, int id)
{
    QString out;
    // Ordering by rowid rather than SNO lets two snapshots differ when a row's SNO changes, not
    // only when its balance does.
    QSqlQuery q = runQuery(QString("SELECT rowid, SNO, Balance FROM %1 WHERE %2 = ? ORDER BY rowid").arg(table(k), keyCol(k)), {id});
    while (q.next())
        out += QString("%1:%2:%3 ").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return out + "| " + QString::number(masterBalance(k, id));
}

} // namespace

// Lets QTest data columns carry Kind and Entry values.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Entry)

class TestLedgerWalk : public QObject
{
    Q_OBJECT

private slots:
    void init() { openTestDatabase(); }

    void runningBalances_data();
    void runningBalances();
    void order_data();
    void order();
    void deletionRenumbers_data();
    void deletionRenumbers();
    void emptyAccountEndsAtZero_data();
    void emptyAccountEndsAtZero();
    void identicalPostedRowsAreTwoEntries();
    void otherAccountsUntouched();
    void syncCopiesLedgerBalance();
    void failedWalkLeavesAccount();
    void startedWalkMatchesFullWalk_data();
    void startedWalkMatchesFullWalk();
    void startedWalkPastEntriesWithoutDateOrDocument();
};

void TestLedgerWalk::runningBalances_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<QList<double>>("expected");

    for (Kind k : {Supp, Cont}) {
        const char *n = k == Supp ? "supplier" : "contractor";
        // Each expected balance is the previous rounded balance plus due minus credit, rounded
        // half to even: 500, 500 - 200 = 300, 300 + 300 = 600.
        QTest::addRow("%s: due, received, due", n)
            << k << QList<Entry>{{500, 0}, {0, 200}, {300, 0}} << QList<double>{500, 300, 600};
        // -100, then -100 + 50 = -50, then -50.4 rounds back to -50.
        QTest::addRow("%s: negative", n)
            << k << QList<Entry>{{0, 100}, {50, 0}, {0, 0.4}} << QList<double>{-100, -50, -50};
        // 10.5 rounds to 10; 10 + 0.5 = 10.5 rounds to 10 again, so halves never build up. In the
        // next row 11.5 gives 12, 12.5 gives 12 and 13.5 gives 14.
        QTest::addRow("%s: 10.5 -> 10, carried", n)
            << k << QList<Entry>{{10.5, 0}, {0.5, 0}, {0.5, 0}} << QList<double>{10, 10, 10};
        QTest::addRow("%s: 11.5 -> 12, carried", n)
            << k << QList<Entry>{{11.5, 0}, {0.5, 0}, {1.5, 0}} << QList<double>{12, 12, 14};
        QTest::addRow("%s: negative halves to even", n)
            << k << QList<Entry>{{0, 2.5}, {0, 1}} << QList<double>{-2, -3};
    }
}

void TestLedgerWalk::runningBalances()
{
    QFETCH(Kind, kind);
    QFETCH(QList<Entry>, entries);
    QFETCH(QList<double>, expected);

    addAccount(kind, 7);
    for (const Entry &e : entries)
        add(kind, 7, e);
    recalc(kind, 7);
    QCOMPARE(balances(kind, 7), expected);
    // The master row must end at the last running balance.
    QCOMPARE(masterBalance(kind, 7), expected.last());
}

void TestLedgerWalk::order_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QList<Entry>>("entries"); // added in this order, SNO 1..n
    QTest::addColumn<QStringList>("expected");  // entry numbers (1-based, as added) in SNO order after the walk

    // The supplier walk does not sort by date, so reversed dates keep their SNOs.
    QTest::newRow("supplier keeps SNO order over dates")
        << Supp << QList<Entry>{{1, 0, "2023-03-01"}, {1, 0, "2023-02-01"}, {1, 0, "2023-01-01"}}
        << QStringList{"1", "2", "3"};
    // On the same date InvNo 0 sorts before 12, so the payment takes SNO 1.
    QTest::newRow("contractor: payment before unloading on the same day")
        << Cont << QList<Entry>{{40, 0, "2023-05-01", 12}, {0, 15, "2023-05-01", 0}}
        << QStringList{"2", "1"};
    // Sorted: 2023-04-30 (entry 5), then 05-01 with InvNo 4 (entries 3 and 4, tied, in old SNO
    // order), then InvNo 9 (entry 2), then 05-02 (entry 1).
    QTest::newRow("contractor: dates first, then InvNo across series, then SNO")
        << Cont
        << QList<Entry>{{1, 0, "2023-05-02", 3}, {1, 0, "2023-05-01", 9}, {1, 0, "2023-05-01", 4},
                        {1, 0, "2023-05-01", 4}, {0, 1, "2023-04-30", 0}}
        << QStringList{"5", "3", "4", "2", "1"};
}

void TestLedgerWalk::order()
{
    QFETCH(Kind, kind);
    QFETCH(QList<Entry>, entries);
    QFETCH(QStringList, expected);

    addAccount(kind, 3);
    for (int i = 0; i < entries.size(); ++i)
        add(kind, 3, entries[i], QString::number(i + 1));
    recalc(kind, 3);
    QCOMPARE(detailsInOrder(kind, 3), expected);
}

void TestLedgerWalk::deletionRenumbers_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("supplier") << Supp;
    QTest::newRow("contractor") << Cont;
}

void TestLedgerWalk::deletionRenumbers()
{
    QFETCH(Kind, kind);
    addAccount(kind, 1);
    add(kind, 1, {100, 0}, "a");
    add(kind, 1, {50, 0}, "b");
    add(kind, 1, {0, 30}, "c");
    add(kind, 1, {10, 0}, "d");
    recalc(kind, 1);

    // Deleting SNO 2 leaves a gap that the walk must close. a, c and d become SNO 1 to 3 with
    // balances 100, 100 - 30 = 70 and 70 + 10 = 80.
    sql(QString("DELETE FROM %1 WHERE %2 = 1 AND SNO = 2").arg(table(kind), keyCol(kind)));
    recalc(kind, 1);
    QCOMPARE(detailsInOrder(kind, 1), (QStringList{"a", "c", "d"}));
    QCOMPARE(balances(kind, 1), (QList<double>{100, 70, 80}));
    QCOMPARE(masterBalance(kind, 1), 80.0);
}

void TestLedgerWalk::emptyAccountEndsAtZero_data()
{
    deletionRenumbers_data();
}

void TestLedgerWalk::emptyAccountEndsAtZero()
{
    QFETCH(Kind, kind);
    addAccount(kind, 4); // master balance starts stale
    recalc(kind, 4);
    // With no entries the walk must write 0 instead of leaving 12345.
    QCOMPARE(masterBalance(kind, 4), 0.0);
}

void TestLedgerWalk::identicalPostedRowsAreTwoEntries()
{
    // Two unloading lines of one issue, alike in every column and without a key.
    addAccount(Cont, 2);
    for (int i = 0; i < 2; ++i)
        sql("INSERT INTO ContAcc (CID, Dat, SNO, AmtDue, AmtPaid, Loc, InvNo) VALUES (2, '2023-01-05', 1, 25, 0, 2, 8)");
    // A zero-amount row with a NULL SNO; the expected 0, 25, 50 puts it first.
    sql("INSERT INTO ContAcc (CID, Dat, SNO, AmtDue, AmtPaid) VALUES (2, '2023-01-05', NULL, 0, 0)");
    RecalcContAcc(2);
    QCOMPARE(balances(Cont, 2), (QList<double>{0, 25, 50}));
    // Three distinct SNOs show that the identical rows received separate serials.
    QCOMPARE(scalar("SELECT COUNT(DISTINCT SNO) FROM ContAcc WHERE CID = 2").toInt(), 3);
}

void TestLedgerWalk::otherAccountsUntouched()
{
    addAccount(Supp, 1);
    addAccount(Supp, 2);
    add(Supp, 1, {100, 0});
    add(Supp, 2, {70, 0});
    // Gives account 2 a serial and balance that a walk reaching its rows would overwrite.
    sql("UPDATE SuppAcc SET SNO = 9, Balance = 5 WHERE SID = 2");
    RecalcSuppAcc(1);
    QCOMPARE(scalar("SELECT SNO FROM SuppAcc WHERE SID = 2").toInt(), 9);
    QCOMPARE(scalar("SELECT Balance FROM SuppAcc WHERE SID = 2").toDouble(), 5.0);
    QCOMPARE(masterBalance(Supp, 2), 12345.0);
}

void TestLedgerWalk::syncCopiesLedgerBalance()
{
    for (Kind k : {Supp, Cont}) {
        addAccount(k, 5);
        addAccount(k, 6);
        add(k, 5, {300, 0});
        add(k, 5, {0, 120.5});
        recalc(k, 5);
        // Clears every master Balance of this kind, so the sync must write it back.
        sql(QString("UPDATE %1 SET Balance = 0").arg(master(k)));
        if (k == Supp) {
            SyncSupplierBalance(5);
            SyncSupplierBalance(6);
        } else {
            SyncContractorBalance(5);
            SyncContractorBalance(6);
        }
        // 300 - 120.5 = 179.5 rounds half to even to 180. Account 6 has no entries and must stay
        // 0.
        QCOMPARE(masterBalance(k, 5), 180.0);
        QCOMPARE(masterBalance(k, 6), 0.0);
    }
}

void TestLedgerWalk::failedWalkLeavesAccount()
{
    addAccount(Supp, 1);
    add(Supp, 1, {100, 0}, "a");
    add(Supp, 1, {50, 0}, "b");
    add(Supp, 1, {0, 30}, "c");
    // Removing SNO 1 without a walk leaves b and c at SNO 2 and 3, so the walk has to rewrite both
    // of them.
    sql("DELETE FROM SuppAcc WHERE SNO = 1");
    const QString before = snapshot(Supp, 1);
    // The last row's write fails after the first has been renumbered.
    refuseWrites("refuse", "UPDATE", "SuppAcc", "refused", "OLD.Details = 'c'");

    QVERIFY_THROWS_EXCEPTION(DbError, RecalcSuppAcc(1));
    // The snapshot includes rowids, SNOs and the master balance, so b's renumbering must not
    // survive the thrown DbError.
    QCOMPARE(snapshot(Supp, 1), before);
}

void TestLedgerWalk::startedWalkMatchesFullWalk_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u, 4u}) {
        QTest::addRow("supplier, seed %u", seed) << Supp << seed;
        QTest::addRow("contractor, seed %u", seed) << Cont << seed;
    }
}

// Random appends, changes and deletions, each followed by a walk started where
// the change begins; a full walk afterwards must find nothing to change.
void TestLedgerWalk::startedWalkMatchesFullWalk()
{
    QFETCH(Kind, kind);
    QFETCH(quint32, seed);
    // A fixed seed per data row repeats the same sequence of edits on every run.
    QRandomGenerator rng(seed);
    const QString tbl = table(kind);
    const QString key = keyCol(kind);
    addAccount(kind, 1);
    addAccount(kind, 2);
    // This single 999 entry is checked at the end to show that walks on account 1 never reach
    // account 2.
    add(kind, 2, {999, 0});
    recalc(kind, 2);

    // Halves and quarters so per-entry rounding shows.
    auto amount = [&] { return rng.bounded(0, 400) / 4.0; };
    auto randomEntry = [&] {
        // One entry in three is a credit and the rest are dues. Dates fall within 12 days of
        // 2023-01-01, and one in three has InvNo 0 (the rest 1 to 5), so ties on Dat and InvNo are
        // frequent.
        Entry e;
        (rng.bounded(3) == 0 ? e.credit : e.due) = amount();
        e.dat = QDate(2023, 1, 1).addDays(rng.bounded(12)).toString(Qt::ISODate);
        e.invNo = rng.bounded(3) == 0 ? 0 : rng.bounded(1, 6);
        return e;
    };
    struct Row { qint64 rowid; int sno; QString dat; int invNo; };
    auto pick = [&]() -> std::optional<Row> {
        // Returns a random row of account 1, chosen by rowid offset, or nothing when the account
        // is empty.
        const int n = CountRows(tbl, key + " = 1");
        if (n == 0)
            return std::nullopt;
        QSqlQuery q = runQuery("SELECT rowid, SNO, Dat, " + QString(kind == Cont ? "InvNo" : "0") + " FROM " + tbl
                                   + " WHERE " + key + " = 1 ORDER BY rowid LIMIT 1 OFFSET ?",
                               {rng.bounded(n)});
        q.next();
        return Row{q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toInt()};
    };
    // ISO dates compare correctly as strings, so the pair order is Dat first, then InvNo, the same
    // order the contractor walk uses.
    auto earlier = [](const ContWalkStart &a, const ContWalkStart &b) {
        return std::make_pair(a.dat, a.invNo) < std::make_pair(b.dat, b.invNo) ? a : b;
    };

    for (int step = 0; step < 120; ++step) {
        int fromSno = 1;
        ContWalkStart from;
        const int op = rng.bounded(10);
        // op 0–3 appends, 4–6 changes and 7–9 deletes. A change or deletion on an empty account
        // falls back to an append.
        std::optional<Row> row = op < 4 ? std::nullopt : pick();
        if (!row) {
            // Append one entry, or a posted document of several lines.
            const int lines = kind == Cont && rng.bounded(4) == 0 ? 3 : 1;
            Entry e = randomEntry();
            for (int i = 0; i < lines; ++i) {
                const int sno = add(kind, 1, e);
                if (i == 0)
                    fromSno = sno;
                e.due = amount();
            }
            from = {e.dat, e.invNo};
        } else if (op < 7) {
            const Entry e = randomEntry();
            fromSno = row->sno;
            from = {row->dat, row->invNo};
            if (kind == Cont && op == 6) {
                // The entry moves: walk from the earlier of its two places.
                sql("UPDATE ContAcc SET Dat = ?, InvNo = ? WHERE rowid = ?", {e.dat, e.invNo, row->rowid});
                from = earlier(from, {e.dat, e.invNo});
            } else {
                sql("UPDATE " + tbl + " SET AmtDue = ?, " + (kind == Supp ? "AmtRec" : "AmtPaid")
                        + " = ? WHERE rowid = ?",
                    {e.due, e.credit, row->rowid});
            }
        } else {
            sql("DELETE FROM " + tbl + " WHERE rowid = ?", {row->rowid});
            // Starting at the deleted entry's SNO or position covers every row that followed it.
            fromSno = row->sno;
            from = {row->dat, row->invNo};
        }

        if (kind == Supp)
            RecalcSuppAcc(1, fromSno);
        else
            RecalcContAcc(1, from);
        // The full walk that follows must leave this snapshot unchanged, so any SNO or balance the
        // started walk missed shows up as a difference.
        const QString started = snapshot(kind, 1);
        recalc(kind, 1);
        QCOMPARE(started, snapshot(kind, 1));
    }
    QCOMPARE(scalar("SELECT Balance FROM " + tbl + " WHERE " + key + " = 2").toDouble(), 999.0);
}

// Rows written outside the program may lack Dat or InvNo; they sort first and
// must count as entries before a start, never be skipped.
void TestLedgerWalk::startedWalkPastEntriesWithoutDateOrDocument()
{
    addAccount(Cont, 1);
    // The row with a NULL Dat sorts first, and the NULL-InvNo row sorts before InvNo 1 on the same
    // date. Balances: 5.5 rounds to 6, then 6 + 7 = 13, then 13 + 3 = 16.
    sql("INSERT INTO ContAcc (CID, Dat, SNO, AmtDue, AmtPaid, InvNo) VALUES (1, NULL, 1, 5.5, 0, 4)");
    sql("INSERT INTO ContAcc (CID, Dat, SNO, AmtDue, AmtPaid, InvNo) VALUES (1, '2023-01-02', 2, 7, 0, NULL)");
    sql("INSERT INTO ContAcc (CID, Dat, SNO, AmtDue, AmtPaid, InvNo) VALUES (1, '2023-01-02', 3, 3, 0, 1)");
    RecalcContAcc(1);
    QCOMPARE(balances(Cont, 1), (QList<double>{6, 13, 16}));

    // This credit ties with SNO 3 on Dat and InvNo and follows it by SNO: 16 - 2.5 = 13.5, which
    // rounds half to even to 14.
    add(Cont, 1, {0, 2.5, "2023-01-02", 1});
    // The started walk must carry in the balance of 13 from the NULL-Dat and NULL-InvNo rows that
    // sort before its start.
    RecalcContAcc(1, {"2023-01-02", 1});
    const QString started = snapshot(Cont, 1);
    RecalcContAcc(1);
    QCOMPARE(snapshot(Cont, 1), started);
    QCOMPARE(balances(Cont, 1), (QList<double>{6, 13, 16, 14}));
}

// Runs the test class without creating a GUI application.
QTEST_GUILESS_MAIN(TestLedgerWalk)
#include "tst_ledgerwalk.moc"
