// Check the books on a small demo store: a clean store has no differences; a
// figure changed outside the postings is found with its stored and correct
// value, repair puts it right, and the started walks agree afterwards.

#include "accounts/ledgerwalk.h"
#include "admin/bookcheck.h"
#include "admin/demostore.h"
#include "store/database.h"
#include "store/queries.h"

#include "tablerows.h"
#include "testdb.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// The same options must give the same store; changing the second value from 7 to 8 gives a
// different one, as the first test checks.
const DemoOptions kSmall{1, 7, 0.01};

// Every row of the posted tables, for comparing two stores.
QStringList storeRows()
{
    // Rows of every posted table, used to compare two builds of the demo store.
    return tableRows({"Supplier", "StinM", "Stockin", "IssM", "StockIssue", "SuppAcc", "ContAcc", "Expenses", "BStat"});
}

void buildDemo(const DemoOptions &options)
{
    // Each build starts from openTestDatabase, so two builds in one test are compared as separate
    // stores.
    openTestDatabase();
    QSqlDatabase db = Database::connection();
    QString error;
    QVERIFY2(DemoStore::build(db, options, &error), qPrintable(error));
}

} // namespace

class TestBookCheck : public QObject
{
    Q_OBJECT

private slots:
    void demoStoreIsTheSameForASeedAndAgreesWithItself()
    {
        buildDemo(kSmall);
        const QStringList first = storeRows();
        // A freshly built demo store must pass the book check with no differences.
        QVERIFY(BookCheck::run().clean());
        // A season at this scale: about 100 lots from about 20 suppliers, most
        // of it issued with rent, money received and paid.
        QCOMPARE(scalar("SELECT COUNT(*) FROM Stockin").toInt(), 100);
        QCOMPARE(scalar("SELECT COUNT(*) FROM Supplier").toInt(), 20);
        QVERIFY(scalar("SELECT SUM(Qty) FROM Stockin").toInt() > 1500);
        QVERIFY(scalar("SELECT SUM(QtyOut) FROM StockIssue").toInt() > 1000);
        // Each kind of posting must appear at least once; the label names the one that is missing.
        for (const char *posted : {"SuppAcc WHERE AmtRec > 0", "SuppAcc WHERE LOC = 1", "ContAcc WHERE AmtPaid > 0",
                                   "Expenses", "BStat"})
            QVERIFY2(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(posted)).toInt() > 0, posted);

        buildDemo(kSmall);
        QCOMPARE(storeRows(), first);
        buildDemo({1, 8, 0.01});
        QVERIFY(storeRows() != first);
    }

    void findsAndRepairsWhatWasChangedBySql_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("entry");

        // Each row holds SQL that changes a figure behind the postings' back, the account prefix
        // expected in a difference, and the entry suffix expected there.
        QTest::newRow("supplier entry balance")
            << "UPDATE SuppAcc SET Balance = Balance + 50 WHERE rowid = (SELECT MIN(rowid) FROM SuppAcc)"
            << "Supplier" << "Balance";
        QTest::newRow("supplier serial")
            << "UPDATE SuppAcc SET SNO = 99 WHERE rowid = (SELECT MIN(rowid) FROM SuppAcc WHERE SNO = 1)"
            << "Supplier" << "SNO";
        QTest::newRow("contractor amount (balances after it)")
            << "UPDATE ContAcc SET AmtDue = AmtDue + 10 WHERE rowid = (SELECT MIN(rowid) FROM ContAcc)"
            << "Contractor" << "Balance";
        QTest::newRow("master balance")
            << "UPDATE Contractor SET Balance = -1 WHERE CID = (SELECT MIN(CID) FROM Contractor)" << "Contractor"
            << "Balance";
        QTest::newRow("bank running balance")
            << "UPDATE BStat SET Bal = Bal + 1 WHERE Nbr = (SELECT MIN(Nbr) FROM BStat)" << "Bank" << "Bal";
        // A NULL issued quantity on one lot must be reported for that lot.
        QTest::newRow("lot issued") << "UPDATE Stockin SET QtyIssue = NULL WHERE rowid = 5" << "Lot" << "QtyIssue";
        // Removing an issue line by hand makes the lot's stored balance wrong.
        QTest::newRow("issue line removed by hand")
            << "DELETE FROM StockIssue WHERE rowid = (SELECT MIN(rowid) FROM StockIssue)" << "Lot" << "QtyBal";
    }

    void findsAndRepairsWhatWasChangedBySql()
    {
        QFETCH(QString, change);
        QFETCH(QString, account);
        QFETCH(QString, entry);
        buildDemo(kSmall);
        sql(change);

        const BookCheck found = BookCheck::run();
        QVERIFY(!found.clean());
        bool listed = false;
        for (const BookDifference &d : found.differences()) {
            // A listed difference always has a stored value that differs from the correct one.
            QVERIFY2(d.stored != d.correct, qPrintable(d.account + " " + d.entry));
            listed = listed || (d.account.startsWith(account) && d.entry.endsWith(entry));
        }
        // On failure, the first difference found is shown to help locate the mismatch.
        QVERIFY2(listed, qPrintable(found.differences().first().account + " " + found.differences().first().entry));

        // After repair a fresh check must find nothing.
        found.repair();
        QVERIFY(BookCheck::run().clean());

        // The started walks, from anywhere, leave the repaired figures as they are.
        QSqlQuery suppliers = runQuery("SELECT SID, MAX(SNO) FROM SuppAcc GROUP BY SID");
        while (suppliers.next())
            RecalcSuppAcc(suppliers.value(0).toInt(), std::max(1, suppliers.value(1).toInt() / 2));
        QSqlQuery contractors = runQuery("SELECT CID, MIN(Dat) FROM ContAcc GROUP BY CID");
        while (contractors.next())
            RecalcContAcc(contractors.value(0).toInt(), {contractors.value(1).toString(), 0});
        QVERIFY(BookCheck::run().clean());
    }
};

QTEST_GUILESS_MAIN(TestBookCheck)
#include "tst_bookcheck.moc"
