/*
 * Tests the stock-out issue flow over the data of insertIssueFixture: the line and whole-issue
 * checks, the TempStockIssue working table the screen edits, and the save that writes IssM and
 * StockIssue, refreshes the lot figures, posts unloading charges to the contractor ledger ContAcc
 * and one rent entry to the supplier ledger SuppAcc. Before each test, init opens a fresh database
 * and loads the fixture. A test builds lines with issueLine, writes them to the working table and
 * saves them with StockIssuePosting::save and a document from issueFor; a re-save first reopens
 * the issue into the working table through reopened. Several tests take postedState snapshots to
 * show that a save which is refused or fails leaves every posted table as it was.
 */
#include "accounts/ledgerwalk.h"
#include "reports/reportbuilder.h"
#include "stock/stocktexts.h"
#include "stockout/lotqty.h"
#include "stockout/stockissuelookup.h"
#include "stockout/stockissueposting.h"
#include "stockout/stockissuereports.h"
#include "stockout/stockissuetexts.h"
#include "store/dberror.h"
#include "store/queries.h"

#include "failingtrigger.h"
#include "tablerows.h"
#include "stockissuefixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {
// Every row of the tables a save writes, to compare before and after.
QStringList postedState()
{
    // Each row of every listed table as text, so one comparison covers the header, lines, lots,
    // both ledgers and both party balances.
    QStringList rows = tableRows({"IssM", "StockIssue", "Stockin", "ContAcc", "SuppAcc", "Contractor", "Supplier"});
    // A re-save writes its rows anew: their order on disk does not matter.
    rows.sort();
    return rows;
}

// Contractor choices as the combo lists them; issueFor turns them back into ids with ListItemKey,
// and an empty string stands for no contractor chosen.
const QString kContractor1 = ListItemText("1", "اکرم لیبر");
const QString kContractor2 = ListItemText("2", "رشید لیبر");

// existing and issNo mark a re-save of that issue number; a new issue passes false and 0.
StockIssueDocument issueFor(const QString &contractor, const QString &key, bool existing = false, int issNo = 0)
{
    StockIssueDocument d;
    d.existing = existing;
    d.issNo = issNo;
    d.supplierText = "1";
    d.date = QDate::currentDate(); // the screen shows today for a new issue
    d.contractorId = ListItemKey(contractor);
    d.documentKey = key;
    return d;
}

// 10 sacks of lot A (rent 625, unloading 50) and 4 boxes of lot B (rent 180,
// unloading 10), saved as a new issue of supplier 1 and contractor 1.
int saveTwoLines(const QString &key = "RENTKEY1")
{
    // Clearing first keeps lines from an earlier save out of this one. The two rents come to 625 +
    // 180 = 805.
    StockIssueWorkTable::clear();
    StockIssueWorkTable::writeLine(issueLine(1, "LOTA", "10"));
    StockIssueWorkTable::writeLine(issueLine(2, "LOTB", "4"));
    return StockIssuePosting::save(issueFor(kContractor1, key));
}

// Reopens issNo into the working table and returns the document the screen
// would then save.
StockIssueDocument reopened(int issNo, const QString &contractor = kContractor1)
{
    // The date comes from the stored issue rather than today, so a re-save with nothing changed
    // keeps its date.
    const ReopenedIssue r = StockIssueWorkTable::reopen(issNo);
    StockIssueDocument d = issueFor(contractor, r.documentKey, true, issNo);
    d.date = r.date;
    return d;
}

// Each lot as key:issued:balance, cast to whole numbers so stored reals compare as plain text.
const QString kLots = "SELECT RNDT || ':' || CAST(QtyIssue AS INTEGER) || ':' || CAST(QtyBal AS INTEGER)"
                      " FROM Stockin ORDER BY RNDT";
} // namespace

class TestStockIssuePosting : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        openTestDatabase();
        insertIssueFixture();
    }

    void lineChecksInOrder_data();
    void lineChecksInOrder();
    void workingLinesKeepTheirNumbers();
    void deletedLineClosesTheGap_data();
    void deletedLineClosesTheGap();
    void lotPickerOffersOpenLotsOldestFirst();

    void newIssuePostsLinesUnloadingAndRent();
    void issueChecks_data();
    void issueChecks();
    void issuesAreNumberedInTurn();
    void unchangedResaveLeavesEverythingAsItWas();
    void resaveFollowsTheChanges();
    void resaveWithOtherContractorWalksTheFormer();
    void saveChecksAgainInsideItsTransaction_data();
    void saveChecksAgainInsideItsTransaction();
    void savesLeaveLedgersAsAFullWalkWould();
    void failedSaveLeavesDatabaseAsItWas_data();
    void failedSaveLeavesDatabaseAsItWas();
    void reopenCopiesLinesAsStored();

    void viewerReadsHeaderAndLines();
    void issueReportFillsItsLayout();
};

// Several rows break more than one rule at once, such as a blank rate together with no lot, an
// early date and 999, to fix which refusal comes first: rate, then lot, then date out, then
// quantity. Empty focus, title and message mean the line passes. Leaving the supplier box empty
// makes even LOTA count as another supplier's lot.
void TestStockIssuePosting::lineChecksInOrder_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QDate>("dateOut");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    const QDate later(2023, 2, 1);
    const QDate before(2022, 12, 31);
    const QString rate = StockTexts::enterRate;
    const QString lot = StockIssueTexts::enterStock;
    const QString date = StockIssueTexts::dateOutBeforeIn;
    const QString qty = StockIssueTexts::aboveBalance;
    QTest::newRow("rate blank before all") << "" << "" << before << "999" << "1" << "Text8" << StockTexts::rateTitle << rate;
    QTest::newRow("rate zero") << "0" << "LOTA" << later << "1" << "1" << "Text8" << StockTexts::rateTitle << rate;
    QTest::newRow("no lot") << "50" << " " << before << "999" << "1" << "Text3" << StockIssueTexts::stockTitle << lot;
    QTest::newRow("unknown lot") << "50" << "NOLOT" << later << "1" << "1" << "Text3" << StockIssueTexts::stockTitle << lot;
    QTest::newRow("out before in") << "50" << "LOTA" << before << "999" << "1" << "DTC" << StockIssueTexts::dateOutTitle << date;
    QTest::newRow("out on day in") << "50" << "LOTA" << QDate(2023, 1, 1) << "100" << "1" << "" << "" << "";
    QTest::newRow("one over balance") << "50" << "LOTA" << later << "101" << "1" << "Text12" << StockTexts::quantityTitle << qty;
    QTest::newRow("whole balance") << "50" << "LOTA" << later << "100" << "1" << "" << "" << "";
    QTest::newRow("another supplier's lot") << "50" << "LOTD" << later << "1" << "1" << "Text3" << StockIssueTexts::stockTitle
                                            << StockIssueTexts::otherSuppliersLot;
    QTest::newRow("the supplier's own lot") << "50" << "LOTD" << later << "1" << "12" << "" << "" << "";
    QTest::newRow("supplier box emptied") << "50" << "LOTA" << later << "1" << "" << "Text3" << StockIssueTexts::stockTitle
                                          << StockIssueTexts::otherSuppliersLot;
    QTest::newRow("nothing") << "50" << "LOTA" << later << "0" << "1" << "" << "" << "";
}

void TestStockIssuePosting::lineChecksInOrder()
{
    QFETCH(QString, rate);
    QFETCH(QString, key);
    QFETCH(QDate, dateOut);
    QFETCH(QString, qty);
    QFETCH(QString, supplier);
    QFETCH(QString, focus);
    QFETCH(QString, title);
    QFETCH(QString, message);
    // The line keeps LOTA's other fields; only the rate and key are replaced, so the checks must
    // go by the key itself to refuse a blank or unknown lot.
    StockIssueLine l = issueLine(1, "LOTA", qty, dateOut);
    l.rate = rate;
    l.key = key;
    const Refusal m = StockIssueChecks::lineChecks(l, supplier);
    QCOMPARE(m.text, message);
    QCOMPARE(m.title, title);
    QCOMPARE(m.focus, focus);
}

void TestStockIssuePosting::workingLinesKeepTheirNumbers()
{
    StockIssueWorkTable::writeLine(issueLine(1, "LOTA", "10"));
    StockIssueWorkTable::writeLine(issueLine(2, "LOTB", "4"));
    // A changed line keeps its number; a new lot given a taken number gets
    // the next free one.
    StockIssueLine changed = StockIssueWorkTable::line("LOTA");
    changed.qty = "20";
    // LOTA is already in the table, so writing its line updates that row under number 1 and the
    // requested 2 is ignored.
    changed.sno = 2;
    StockIssueWorkTable::writeLine(changed);
    // Number 1 is taken, so LOTC receives the next free number, 3.
    StockIssueWorkTable::writeLine(issueLine(1, "LOTC", "5"));

    QCOMPARE(column("SELECT SNO || ':' || RNDT || ':' || CAST(QtyOut AS INTEGER) FROM TempStockIssue ORDER BY SNO"),
             (QStringList{"1:LOTA:20", "2:LOTB:4", "3:LOTC:5"}));
    QCOMPARE(StockIssueWorkTable::line("LOTB").total, QString("180"));
    QCOMPARE(StockIssueWorkTable::line("LOTB").dateOut, QDate(2023, 2, 1));
    // Asking for a lot that has no line returns a line numbered 0.
    QCOMPARE(StockIssueWorkTable::line("gone").sno, 0);
    // Crates carry no unloading charge: 20 x 5 + 4 x 2.5.
    QCOMPARE(StockIssueWorkTable::unloadingTotal(), 110.0);
    QSqlQuery grid = runQuery(StockIssueWorkTable::gridSql());
    QVERIFY(grid.next());
    QCOMPARE(grid.value(0).toInt(), 3); // newest first
    // Column 2 shows the lot's date in and column 9 the date out, both as dd-MMM-yyyy.
    QCOMPARE(grid.value(2).toString(), QString("20-Dec-2022"));
    QCOMPARE(grid.value(9).toString(), QString("01-Feb-2023"));
}

void TestStockIssuePosting::deletedLineClosesTheGap_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("first") << "LOTA" << QStringList{"1:LOTB", "2:LOTC"};
    QTest::newRow("middle") << "LOTB" << QStringList{"1:LOTA", "2:LOTC"};
    QTest::newRow("last") << "LOTC" << QStringList{"1:LOTA", "2:LOTB"};
}

// Whichever line goes, the rest are renumbered from 1 in their old order, and the next number
// becomes the count plus one.
void TestStockIssuePosting::deletedLineClosesTheGap()
{
    QFETCH(QString, deleted);
    QFETCH(QStringList, left);
    StockIssueWorkTable::writeLine(issueLine(1, "LOTA", "1"));
    StockIssueWorkTable::writeLine(issueLine(2, "LOTB", "2"));
    StockIssueWorkTable::writeLine(issueLine(3, "LOTC", "3"));
    StockIssueWorkTable::deleteLine(deleted);
    QCOMPARE(column("SELECT SNO || ':' || RNDT FROM TempStockIssue ORDER BY SNO"), left);
    QCOMPARE(StockIssueWorkTable::nextLineNo(), 3);
}

void TestStockIssuePosting::lotPickerOffersOpenLotsOldestFirst()
{
    auto offered = [](int issNo) {
        QStringList lots;
        // Column 0 is the lot key and column 13 its balance.
        QSqlQuery q = runQuery(StockIssueWorkTable::lotPickerSql(), StockIssueWorkTable::lotPickerBinds(1, issNo));
        while (q.next())
            lots << q.value(0).toString() + ":" + q.value(13).toString();
        return lots;
    };
    // Supplier 1's open lots in order of date in: crates from December come before sacks A and
    // boxes B; LOTD belongs to supplier 12.
    QCOMPARE(offered(0), (QStringList{"LOTC:20", "LOTA:100", "LOTB:40"}));

    StockIssueWorkTable::writeLine(issueLine(1, "LOTC", "20"));
    const int issNo = StockIssuePosting::save(issueFor(kContractor1, "RENTKEY1"));
    // LOTC was drawn in full, so a new issue is no longer offered it.
    QCOMPARE(offered(0), (QStringList{"LOTA:100", "LOTB:40"}));
    // The issue reopened may draw again what it drew before.
    QCOMPARE(offered(issNo), (QStringList{"LOTC:20", "LOTA:100", "LOTB:40"}));
    // Picking with the issue's own number counts that issue's 20 back into the balance; picking
    // for a new issue sees 0 left.
    QCOMPARE(StockIssueWorkTable::pickLot("LOTC", issNo).balance, QString("20"));
    QCOMPARE(StockIssueWorkTable::pickLot("LOTC", 0).balance, QString("0"));
    QVERIFY(!StockIssueWorkTable::pickLot("NOLOT", 0).found);
}

void TestStockIssuePosting::newIssuePostsLinesUnloadingAndRent()
{
    // Earlier entries on both ledgers: a payment to the contractor and an
    // opening charge to the supplier.
    payContractor(1, "2023-01-10", 40);
    sql("INSERT INTO SuppAcc (SID, SNO, Dat, Details, AmtDue, AmtRec, Balance, LOC, RNDT)"
        " VALUES (1, 1, '2023-01-01', 'opening', 100, 0, 100, 0, 'MANUAL2')");
    // An existing issue number 6 means the new issue must be numbered 7.
    sql("INSERT INTO IssM (IssNo, Dat, SID, CID) VALUES (6, '2023-01-01', 12, 2)");

    const int issNo = saveTwoLines();

    QCOMPARE(issNo, 7);
    QCOMPARE(column("SELECT Dat || '/' || SID || '/' || CID FROM IssM WHERE IssNo=7"),
             QStringList{isoDate(QDate::currentDate()) + "/1/1"});
    QCOMPARE(column("SELECT SNO || ':' || RNDT || ':' || DateOut || ':' || CAST(QtyOut AS INTEGER) || ':' ||"
                    " CAST(Total AS INTEGER) FROM StockIssue WHERE IssNo=7 ORDER BY SNO"),
             (QStringList{"1:LOTA:2023-02-01:10:625", "2:LOTB:2023-02-01:4:180"}));
    QCOMPARE(column(kLots), (QStringList{"LOTA:10:90", "LOTB:4:36", "LOTC:0:20", "LOTD:0:50"}));
    // Unloading is 5 per sack and 2.5 per box: 10 x 5 = 50 and 4 x 2.5 = 10.
    QCOMPARE(wholeNumbers(column("SELECT AmtDue || '|' || Rate || '|' || Details || '|' || Dat FROM ContAcc WHERE Loc=2"
                                 " ORDER BY SNO")),
             wholeNumbers({"50.0|5.0|Unload for علی زرعی فارم Inv No:7|" + isoDate(QDate::currentDate()),
                           "10.0|2.5|Unload for علی زرعی فارم Inv No:7|" + isoDate(QDate::currentDate())}));
    // The walk put the payment first and numbered the ledger without gaps.
    QCOMPARE(column("SELECT SNO || ':' || CAST(Balance AS INTEGER) FROM ContAcc WHERE CID=1 ORDER BY SNO"),
             (QStringList{"1:-40", "2:10", "3:20"}));
    QCOMPARE(column("SELECT Balance FROM Contractor WHERE CID=1"), QStringList{"20"});
    // The rent entry follows the opening charge as SNO 2: 100 + 805 = 905.
    QCOMPARE(wholeNumbers(column("SELECT SNO || '|' || RNDT || '|' || Dat || '|' || RefNo || '|' || LOC || '|' || Details"
                                 " || '|' || AmtDue || '|' || Balance FROM SuppAcc WHERE LOC=1")),
             wholeNumbers({"2|RENTKEY1|" + isoDate(QDate::currentDate()) + "|7|1|Stock Rent for RefNo : 7|805.0|905.0"}));
    QCOMPARE(column("SELECT Balance FROM Supplier WHERE SID=1"), QStringList{"905"});
}

void TestStockIssuePosting::issueChecks_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("contractor");
    QTest::addColumn<QString>("change");   // applied before the check
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("message");
    // A saved issue is refused before anything else, even with no supplier or contractor. Without
    // lines the refusal is about the lines, although no contractor is set either, so lines are
    // checked before the contractor.
    const int unsaved = int(IssueState::Unsaved);
    QTest::newRow("saved") << int(IssueState::Saved) << "" << "" << "" << "" << StockTexts::alreadySaved;
    QTest::newRow("no supplier") << unsaved << " " << kContractor1 << "" << "Text1" << StockTexts::enterSupplier;
    QTest::newRow("name fragment") << unsaved << "علی" << kContractor1 << "" << "Text1" << StockTexts::unknownSupplier;
    QTest::newRow("no lines") << unsaved << "1" << "" << "DELETE FROM TempStockIssue" << "Text3" << StockTexts::enterItem;
    QTest::newRow("no contractor") << unsaved << "1" << "" << "" << "Combo4" << StockTexts::chooseContractor;
    QTest::newRow("lot gone") << unsaved << "1" << kContractor1 << "DELETE FROM Stockin WHERE RNDT='LOTB'"
                              << "Text3" << StockIssueTexts::enterStock;
    // The insert goes straight into StockIssue without refreshing Stockin, so refusing it shows
    // the check counts issued lines rather than trusting QtyBal: 40 - 37 = 3 left against the 4
    // asked.
    QTest::newRow("lot drawn meanwhile")
        << unsaved << "1" << kContractor1
        << "INSERT INTO StockIssue (IssNo, SNO, RNDT, QtyOut) VALUES (9, 1, 'LOTB', 37)" << "MSM"
        << StockIssueTexts::aboveBalance;
    QTest::newRow("another supplier's lot")
        << unsaved << "1" << kContractor1
        << "INSERT INTO TempStockIssue (SNO, RNDT, QtyOut, Total) VALUES (3, 'LOTD', 1, 50)" << "Text3"
        << StockIssueTexts::otherSuppliersLot;
    // 40 - 36 leaves exactly the 4 asked, which passes.
    QTest::newRow("balance left exactly") << unsaved << "1" << kContractor1
                                          << "INSERT INTO StockIssue (IssNo, SNO, RNDT, QtyOut) VALUES (9, 1, 'LOTB', 36)"
                                          << "" << "";
}

void TestStockIssuePosting::issueChecks()
{
    QFETCH(int, state);
    QFETCH(QString, supplier);
    QFETCH(QString, contractor);
    QFETCH(QString, change);
    QFETCH(QString, focus);
    QFETCH(QString, message);
    StockIssueWorkTable::writeLine(issueLine(1, "LOTA", "10"));
    StockIssueWorkTable::writeLine(issueLine(2, "LOTB", "4"));
    if (!change.isEmpty())
        sql(change);
    StockIssueDocument d = issueFor(contractor, "K");
    d.supplierText = supplier;
    const Refusal m = StockIssuePosting::checkIssue(IssueState(state), d);
    QCOMPARE(m.text, message);
    QCOMPARE(m.focus, focus);
}

void TestStockIssuePosting::issuesAreNumberedInTurn()
{
    QCOMPARE(saveTwoLines("KEY1"), 1);
    StockIssueWorkTable::clear();
    StockIssueWorkTable::writeLine(issueLine(1, "LOTC", "5"));
    QCOMPARE(StockIssuePosting::save(issueFor(kContractor1, "KEY2")), 2);
    // The unloading entries of one issue took consecutive serials in line order.
    QCOMPARE(column("SELECT InvNo || ':' || SNO FROM ContAcc ORDER BY SNO"), (QStringList{"1:1", "1:2", "2:3"}));
    // One rent entry per issue, carrying the issue number as RefNo.
    QCOMPARE(column("SELECT RefNo || ':' || SNO FROM SuppAcc ORDER BY SNO"), (QStringList{"1:1", "2:2"}));
}

void TestStockIssuePosting::unchangedResaveLeavesEverythingAsItWas()
{
    saveTwoLines("KEY1");
    const int issNo = saveTwoLines("KEY2");
    StockIssueWorkTable::clear();
    // A third issue for supplier 12, whose rows must stay untouched by the re-save.
    StockIssueWorkTable::writeLine(issueLine(1, "LOTD", "5"));
    StockIssueDocument other = issueFor(kContractor1, "KEY3");
    other.supplierText = "12";
    StockIssuePosting::save(other);
    // The rent entry's date is moved off the issue's date; an unchanged re-save must leave even
    // that as it was.
    sql("UPDATE SuppAcc SET Dat='2023-02-03' WHERE RNDT='KEY2'");
    const QStringList before = postedState();

    QCOMPARE(StockIssuePosting::save(reopened(issNo)), issNo);

    QCOMPARE(postedState(), before);
}

void TestStockIssuePosting::resaveFollowsTheChanges()
{
    const int issNo = saveTwoLines();
    StockIssueDocument d = reopened(issNo);
    QCOMPARE(d.documentKey, QString("RENTKEY1"));
    // Lot A now goes out a week later in full, lot B is dropped, lot C joins.
    StockIssueWorkTable::writeLine(issueLine(1, "LOTA", "100", QDate(2023, 2, 8)));
    StockIssueWorkTable::deleteLine("LOTB");
    StockIssueWorkTable::writeLine(issueLine(2, "LOTC", "20"));
    QVERIFY(StockIssuePosting::checkIssue(IssueState::Unsaved, d).passed());

    QCOMPARE(StockIssuePosting::save(d), issNo);

    // A: 38 days, 100 x 50 + 2 weeks x 100 x 12.5; C: 43 days, 20 x 15 + 2
    // weeks x 20 x 3.75.
    QCOMPARE(column("SELECT RefNo || ':' || CAST(AmtDue AS INTEGER) || ':' || Dat FROM SuppAcc"),
             QStringList{QString::number(issNo) + ":7950:" + isoDate(QDate::currentDate())});
    // Now 100 sacks at 5 give 500, and crates add a 0 entry.
    QCOMPARE(column("SELECT Pack || ':' || CAST(AmtDue AS INTEGER) FROM ContAcc WHERE InvNo=? AND Loc=2 ORDER BY SNO",
                    {issNo}),
             (QStringList{"بوری:500", "کریٹ:0"}));
    // LOTB is dropped, so it goes back to 0 issued and 40 left.
    QCOMPARE(column(kLots), (QStringList{"LOTA:100:0", "LOTB:0:40", "LOTC:20:0", "LOTD:0:50"}));
    QCOMPARE(column("SELECT Balance FROM Supplier WHERE SID=1"), QStringList{"7950"});
    QCOMPARE(column("SELECT Balance FROM Contractor WHERE CID=1"), QStringList{"500"});
}

void TestStockIssuePosting::resaveWithOtherContractorWalksTheFormer()
{
    payContractor(1, "2023-01-10", 5);
    const int issNo = saveTwoLines();
    // Payment of 5 then charges of 50 and 10: -5 + 60 = 55.
    QCOMPARE(column("SELECT Balance FROM Contractor WHERE CID=1"), QStringList{"55"});

    QCOMPARE(StockIssuePosting::save(reopened(issNo, kContractor2)), issNo);

    // Contractor 1 keeps only the payment (-5) and contractor 2 takes the full 60 in unloading.
    QCOMPARE(column("SELECT Balance FROM Contractor ORDER BY CID"), (QStringList{"-5", "60"}));
    QCOMPARE(column("SELECT SNO || ':' || CAST(Balance AS INTEGER) FROM ContAcc WHERE CID=1"), QStringList{"1:-5"});
    QCOMPARE(column("SELECT CID FROM IssM WHERE IssNo=?", {issNo}), QStringList{"2"});
}

void TestStockIssuePosting::saveChecksAgainInsideItsTransaction_data()
{
    // Each change makes the earlier check out of date, so only the check repeated inside the save
    // catches it.
    QTest::addColumn<QString>("meanwhile"); // what happens between the question and Yes
    QTest::addColumn<QString>("message");
    QTest::newRow("another issue drew the lot down")
        << "INSERT INTO StockIssue (IssNo, SNO, RNDT, QtyOut) VALUES (9, 1, 'LOTB', 37)"
        << StockIssueTexts::aboveBalance;
    QTest::newRow("the lines are gone") << "DELETE FROM TempStockIssue" << StockTexts::enterItem;
    QTest::newRow("a line on another supplier's lot")
        << "UPDATE TempStockIssue SET RNDT='LOTD' WHERE RNDT='LOTB'" << StockIssueTexts::otherSuppliersLot;
    QTest::newRow("the lot's invoice was removed") << "DELETE FROM Stockin WHERE RNDT='LOTA'"
                                                   << StockIssueTexts::enterStock;
}

void TestStockIssuePosting::saveChecksAgainInsideItsTransaction()
{
    QFETCH(QString, meanwhile);
    QFETCH(QString, message);
    StockIssueWorkTable::writeLine(issueLine(1, "LOTA", "10"));
    StockIssueWorkTable::writeLine(issueLine(2, "LOTB", "4"));
    const StockIssueDocument d = issueFor(kContractor1, "K");
    QVERIFY(StockIssuePosting::checkIssue(IssueState::Unsaved, d).passed());
    sql(meanwhile);
    const QStringList before = postedState();

    Refusal refusal;
    // A refused save returns 0 and hands back the reason.
    QCOMPARE(StockIssuePosting::save(d, &refusal), 0);
    QCOMPARE(refusal.text, message);
    QCOMPARE(postedState(), before); // no header without its lines, no lot below zero
    QCOMPARE(CountRows("Stockin", "QtyBal < 0"), 0);
}

void TestStockIssuePosting::savesLeaveLedgersAsAFullWalkWould()
{
    // Entries around the issue's: a payment the same day (InvNo 0), a loading
    // charge the same day under a higher number, one the day before and one
    // the day after.
    const QString today = isoDate(QDate::currentDate());
    const QString before = isoDate(QDate::currentDate().addDays(-1));
    const QString after = isoDate(QDate::currentDate().addDays(1));
    // Each contractor gets four entries around today: a payment today, a loading charge today
    // under InvNo 9, one yesterday and one tomorrow.
    for (int cid : {1, 2})
        sql("INSERT INTO ContAcc (CID, Dat, SNO, Details, AmtDue, AmtPaid, Balance, Loc, InvNo) VALUES"
            " (?, ?, 1, 'paid', 0, 7, 0, 0, 0), (?, ?, 2, 'load', 30, 0, 0, 1, 9),"
            " (?, ?, 3, 'load', 11, 0, 0, 1, 4), (?, ?, 4, 'load', 5, 0, 0, 1, 2)",
            {cid, today, cid, today, cid, before, cid, after});
    // Walk both ledgers first so the starting balances are the walked ones.
    RecalcContAcc(1);
    RecalcContAcc(2);
    const QString ledger = "SELECT CID || ':' || Dat || ':' || InvNo || ':' || SNO || ':' || Balance"
                           " FROM ContAcc ORDER BY CID, SNO";
    // After each step, running a full walk and balance sync must change nothing, so whatever the
    // save does to the ledgers matches a full walk.
    const auto checkAgainstFullWalks = [&](const char *step) {
        const QStringList started = column(ledger);
        const QStringList balances = column("SELECT Balance FROM Contractor ORDER BY CID");
        RecalcContAcc(1);
        RecalcContAcc(2);
        SyncContractorBalance(1);
        SyncContractorBalance(2);
        QVERIFY2(column(ledger) == started, step);
        QVERIFY2(column("SELECT Balance FROM Contractor ORDER BY CID") == balances, step);
    };

    const int first = saveTwoLines("K1");
    checkAgainstFullWalks("new issue");
    saveTwoLines("K2");
    checkAgainstFullWalks("second issue the same day");
    StockIssueDocument d = reopened(first);
    // Two days back moves the issue's entries before yesterday's charge in the walk.
    d.date = QDate::currentDate().addDays(-2);
    StockIssuePosting::save(d);
    checkAgainstFullWalks("re-saved two days earlier");
    StockIssuePosting::save(reopened(first, kContractor2));
    checkAgainstFullWalks("re-saved under the other contractor");
}

void TestStockIssuePosting::failedSaveLeavesDatabaseAsItWas_data()
{
    QTest::addColumn<bool>("resave");
    QTest::addColumn<QString>("failingTable");
    QTest::newRow("new issue, unloading") << false << "ContAcc";
    QTest::newRow("new issue, rent") << false << "SuppAcc";
    QTest::newRow("reopened issue, unloading") << true << "ContAcc";
    QTest::newRow("reopened issue, rent") << true << "SuppAcc";
}

void TestStockIssuePosting::failedSaveLeavesDatabaseAsItWas()
{
    QFETCH(bool, resave);
    QFETCH(QString, failingTable);
    StockIssueDocument d = issueFor(kContractor2, "NEWKEY");
    if (resave) {
        d = reopened(saveTwoLines());
        // Changing the reopened lines makes the re-save rewrite its rows.
        sql("UPDATE TempStockIssue SET QtyOut=1, Total=50");
    } else {
        StockIssueWorkTable::writeLine(issueLine(1, "LOTA", "10"));
        StockIssueWorkTable::writeLine(issueLine(2, "LOTC", "3"));
    }
    const QStringList before = postedState();
    {
        // Lets the first row through, so the save fails halfway.
        const FailingTrigger fire(
            QStringLiteral("BEFORE %1 ON %2").arg(failingTable == "SuppAcc" && resave ? "UPDATE" : "INSERT", failingTable),
            "(SELECT COUNT(*) FROM ContAcc WHERE Loc=2) >= 1", "disk on fire");
        QVERIFY_THROWS_EXCEPTION(DbError, StockIssuePosting::save(d));
    }
    // After the thrown DbError, every row written before the failure has been undone.
    QCOMPARE(postedState(), before);
}

void TestStockIssuePosting::reopenCopiesLinesAsStored()
{
    StockIssueLine odd = issueLine(1, "LOTA", "10");
    // Quotes of both kinds, to show values are copied back without damage.
    odd.marka = "O'Hara \"A\"";
    odd.total = "999"; // a stored rent stays as stored
    StockIssueWorkTable::writeLine(odd);
    StockIssueWorkTable::writeLine(issueLine(2, "LOTB", "4"));
    const QString everyColumn = "SELECT SNO||'|'||RNDT||'|'||DateIn||'|'||DateOut||'|'||Pack||'|'||PSize||'|'"
                                "||Marka||'|'||PDays||'|'||EDays||'|'||BQty||'|'||TDays||'|'||Rate||'|'"
                                "||QtyOut||'|'||Total FROM TempStockIssue ORDER BY SNO";
    const QStringList typed = column(everyColumn);
    const int issNo = StockIssuePosting::save(issueFor(kContractor2, "DOCKEY"));
    // Changed after the save, so reopen must read the current supplier balance and issue date.
    sql("UPDATE Supplier SET Balance=321 WHERE SID=1");
    sql("UPDATE IssM SET Dat='2023-02-02'");

    StockIssueWorkTable::clear();
    const ReopenedIssue r = StockIssueWorkTable::reopen(issNo);

    QVERIFY(r.found);
    QCOMPARE(r.supplierId, 1);
    QCOMPARE(r.supplierName, QString("علی زرعی فارم"));
    QCOMPARE(r.supplierContact, QString("0300"));
    QCOMPARE(r.supplierBalance.toInt(), 321);
    QCOMPARE(r.contractorId, 2);
    QCOMPARE(r.date, QDate(2023, 2, 2));
    QCOMPARE(r.documentKey, QString("DOCKEY"));
    QCOMPARE(column(everyColumn), typed);

    // Reopening a number with no issue reports not found and leaves the working table empty, even
    // though the previous reopen had loaded lines.
    const ReopenedIssue missing = StockIssueWorkTable::reopen(issNo + 1);
    QVERIFY(!missing.found);
    QCOMPARE(StockIssueWorkTable::lineCount(), 0);
}

void TestStockIssuePosting::viewerReadsHeaderAndLines()
{
    QCOMPARE(StockIssueLookup::lastIssueNo(), 0);
    const int issNo = saveTwoLines();
    const DocumentLog log = StockIssueLookup::issueLog(issNo);
    QVERIFY(log.found);
    QCOMPARE(log.supplierName, QString("علی زرعی فارم"));
    QCOMPARE(log.contractorName, QString("اکرم لیبر"));
    QVERIFY(!StockIssueLookup::issueLog(issNo + 1).found);
    QCOMPARE(StockIssueLookup::lastIssueNo(), issNo);
    // The stored total is the two rents, 625 + 180.
    QCOMPARE(StockIssueLookup::storedTotal(issNo), 805.0);
    QSqlQuery q = runQuery(StockIssueLookup::viewerGridSql(), {issNo});
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), QString("LOTA")); // oldest line first
    // Column 2 holds the line's date in.
    QCOMPARE(q.value(2).toString(), QString("01-Jan-2023"));
}

// The statement must deliver the columns the layout totals by name.
void TestStockIssuePosting::issueReportFillsItsLayout()
{
    const int issNo = saveTwoLines();
    const ReportRequest r = StockIssueReports::issue(issNo, "name\\1", "addr", "01-Feb-2023", false);
    QCOMPARE(r.layout, QString("rptInvIssue"));
    QString error;
    ReportLayout layout = ReportLayout::load(r.layout, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    PageModel model;
    error = ReportBuilder::build(layout, r, ReportContext{}, &model);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Function1 counts the 2 lines, Function2 sums 10 + 4 = 14 items, and Function3 totals the 805
    // rent once thousands separators are removed.
    QCOMPARE(model.texts("Function1").join(""), QString("2"));
    QCOMPARE(model.texts("Function2").join(""), QString("14"));
    QCOMPARE(model.texts("Function3").join("").remove(','), QString("805"));
    QCOMPARE(model.texts("Text3"), (QStringList{"01-Feb-2023", "01-Feb-2023"}));
    // The name passed in reaches its label as given, backslash included.
    QCOMPARE(model.texts("Label7"), QStringList{"name\\1"});
    QCOMPARE(model.texts("Label14"), QStringList{QString::number(issNo)});
}

QTEST_MAIN(TestStockIssuePosting)
#include "tst_stockissueposting.moc"
