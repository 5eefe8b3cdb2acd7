/*
 * Exercises the stock-in workflow end to end against a test database rebuilt before each test:
 * line edits in the work table, field, line and invoice checks, the save that posts lots and
 * contractor loading charges, reopening a saved invoice, supplier lookup and the report requests.
 * Most tests fill the work table, call StockInPosting::save, then read the posted tables with SQL
 * and compare whole rows as joined text. Saves of reopened invoices must follow
 * StockInWorkTable::reopen, since the save posts whatever the work table holds. Figures are passed
 * through wholeNumbers before comparing, so client and server number formats compare alike.
 */
#include "reports/reportbuilder.h"
#include "stock/stocktexts.h"
#include "stockin/stockinlookup.h"
#include "stockin/stockinposting.h"
#include "stockin/stockinreports.h"
#include "stockin/stockintexts.h"
#include "stockin/stockinworktable.h"
#include "stockout/lotqty.h"
#include "store/dberror.h"
#include "store/dialect.h"
#include "store/queries.h"

#include "failingtrigger.h"
#include "tablerows.h"
#include "stockinfixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {
QStringList fieldNames(const QSqlQuery &q)
{
    return Dialect::columnNames(q);
}

// Every row of the tables a save writes, to compare before and after.
QStringList postedState()
{
    // The four tables are the header, the lots, the contractor ledger and the contractor balances;
    // comparing all their rows shows whether a save left any trace.
    return tableRows({"StinM", "Stockin", "ContAcc", "Contractor"});
}

// Built the same way the screen lists contractors, so fixtureInvoice can parse the id back out.
const QString kContractor1 = ListItemText("1", "اکرم لیبر");
const QString kContractor2 = ListItemText("2", "رشید لیبر");

// Three lines of sacks, crates and boxes (loading 50, 0 and 10) saved as a
// new invoice of contractor 1.
int saveThreeLines(const QString &keyPrefix = "K")
{
    // The work table is emptied first, so each call posts exactly these three lines under fresh
    // keys; callers pass a different prefix to keep keys of two invoices apart.
    StockInWorkTable::clear();
    StockInWorkTable::writeLine(stockInLine(1, keyPrefix + "1", "بوری", "10"));
    StockInWorkTable::writeLine(stockInLine(2, keyPrefix + "2", "کریٹ", "20"));
    StockInWorkTable::writeLine(stockInLine(3, keyPrefix + "3", "ڈبہ", "4"));
    return StockInPosting::save(fixtureInvoice(kContractor1));
}

void issueFrom(const QString &key, double qty)
{
    sql("INSERT INTO StockIssue (IssNo, SNO, RNDT, QtyOut) VALUES (1, 1, ?, ?)", {key, qty});
    UpdateLotQty(key);
}
} // namespace

class TestStockInPosting : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so each test starts from an empty database holding only the
    // master rows.
    void init()
    {
        openTestDatabase();
        insertStockInMasters();
    }

    void deletedLineClosesTheGap_data();
    void deletedLineClosesTheGap();
    void changedLineKeepsNumberAndKey();
    void loadingTotalSkipsUnknownPacking();
    void fieldChecks_data();
    void fieldChecks();
    void lineChecksInOrder_data();
    void lineChecksInOrder();
    void extensionToggles_data();
    void extensionToggles();
    void packingTerms();

    void newInvoicePostsLotsAndLoading();
    void invoiceChecks_data();
    void invoiceChecks();
    void lotFiguresAreTheRefreshsOwn();
    void resaveReplacesOnlyItsOwnEntries();
    void resaveWithOtherContractorRecomputesFormer();
    void resaveBelowIssuedIsRefused_data();
    void resaveBelowIssuedIsRefused();
    void saveChecksAgainInsideItsTransaction();
    void failedSaveLeavesDatabaseAsItWas_data();
    void failedSaveLeavesDatabaseAsItWas();
    void reopenCopiesLinesAsStored();

    void supplierSearch_data();
    void supplierSearch();
    void viewerReadsHeaderAndLines();
    void reportStatements();
    void supplierStatementRefusals_data();
    void supplierStatementRefusals();
    void requestsFillTheirLayouts();
};

void TestStockInPosting::deletedLineClosesTheGap_data()
{
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QStringList>("markings");
    // Each row deletes one of three lines marked A, B and C; the other two keep their order.
    QTest::newRow("first") << 1 << QStringList{"B", "C"};
    QTest::newRow("middle") << 2 << QStringList{"A", "C"};
    QTest::newRow("last") << 3 << QStringList{"A", "B"};
}

void TestStockInPosting::deletedLineClosesTheGap()
{
    QFETCH(int, deleted);
    QFETCH(QStringList, markings);
    StockInWorkTable::writeLine(stockInLine(1, "K1", "بوری", "1", "A"));
    StockInWorkTable::writeLine(stockInLine(2, "K2", "بوری", "2", "B"));
    StockInWorkTable::writeLine(stockInLine(3, "K3", "بوری", "3", "C"));

    StockInWorkTable::deleteLine(deleted);

    QCOMPARE(column("SELECT Marka FROM TempStockIn ORDER BY SNO"), markings);
    // Remaining lines are renumbered 1 and 2 with no gap, and the next new line gets 3.
    QCOMPARE(column("SELECT SNO FROM TempStockIn ORDER BY SNO"), (QStringList{"1", "2"}));
    QCOMPARE(StockInWorkTable::nextLineNo(), 3);
}

void TestStockInPosting::changedLineKeepsNumberAndKey()
{
    StockInWorkTable::writeLine(stockInLine(1, "K1", "بوری", "10", "A"));
    StockInWorkTable::writeLine(stockInLine(2, "K2", "بوری", "20", "B"));
    StockInLine changed = StockInWorkTable::line("K1");
    QCOMPARE(changed.sno, 1);
    changed.qty = "15";
    // Writing a line whose key already exists updates that row in place, so the count stays 2 and
    // the line keeps number 1.
    changed.sno = 3; // the entry row's number is ignored for an existing line
    StockInWorkTable::writeLine(changed);

    QCOMPARE(StockInWorkTable::lineCount(), 2);
    QCOMPARE(column("SELECT Qty FROM TempStockIn WHERE RNDT='K1'"), QStringList{"15"});
    QCOMPARE(column("SELECT SNO FROM TempStockIn WHERE RNDT='K1'"), QStringList{"1"});
    QCOMPARE(StockInWorkTable::line("K1").godownId, 1);
    QCOMPARE(StockInWorkTable::line("K1").godownName, QString("ہال اے"));
    // A key with no line yields an empty line, seen as number 0.
    QCOMPARE(StockInWorkTable::line("gone").sno, 0);
}

void TestStockInPosting::loadingTotalSkipsUnknownPacking()
{
    // An empty work table totals 0.
    QCOMPARE(StockInWorkTable::loadingTotal(), 0.0);
    StockInWorkTable::writeLine(stockInLine(1, "K1", "بوری", "10"));
    StockInWorkTable::writeLine(stockInLine(2, "K2", "ڈبہ", "4"));
    StockInWorkTable::writeLine(stockInLine(3, "K3", "نامعلوم", "100"));
    // 10 sacks at 5 plus 4 boxes at 2.5 give 50 + 10 = 60; the 100 units of a packing missing from
    // the Packing table add nothing.
    QCOMPARE(StockInWorkTable::loadingTotal(), 60.0);
}

void TestStockInPosting::fieldChecks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // A blank or space-only text counts as empty; an empty title and message mean the field
    // passes.
    QTest::newRow("vehicle blank") << "Text3" << "  " << StockInTexts::vehicleTitle << StockInTexts::enterVehicle;
    QTest::newRow("vehicle") << "Text3" << "LES-1" << "" << "";
    QTest::newRow("marking") << "Text4" << "" << StockInTexts::markaTitle << StockInTexts::enterMarka;
    QTest::newRow("packing") << "Combo2" << " " << StockInTexts::packingTitle << StockInTexts::enterPacking;
    QTest::newRow("size") << "Text6" << "" << StockInTexts::sizeTitle << StockInTexts::enterSize;
    // Size is only required, not checked as a number.
    QTest::newRow("size as text") << "Text6" << "large" << "" << "";
    // Rate must be a number above zero, so both 0 and -5 fail.
    QTest::newRow("rate zero") << "Text5" << "0" << StockTexts::rateTitle << StockTexts::enterRate;
    QTest::newRow("rate negative") << "Text5" << "-5" << StockTexts::rateTitle << StockTexts::enterRate;
    QTest::newRow("rate") << "Text5" << "2.5" << "" << "";
    QTest::newRow("days not a number") << "Text7" << "abc" << StockInTexts::periodTitle << StockInTexts::enterDays;
    QTest::newRow("days") << "Text7" << "30" << "" << "";
    QTest::newRow("extension") << "Text8" << "" << StockInTexts::periodTitle << StockInTexts::enterExtension;
    // The company list field has no check on entry.
    QTest::newRow("company unchecked") << "Combo1" << "" << "" << "";
}

void TestStockInPosting::fieldChecks()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, message);
    const Refusal m = StockInChecks::fieldEnter(field, text);
    QCOMPARE(m.text, message);
    QCOMPARE(m.title, title);
    // Every refusal on entry is informational and puts focus back on the field checked.
    if (!m.passed()) {
        QCOMPARE(m.icon, Messenger::Icon::Information);
        QCOMPARE(m.focus, field);
    }
}

void TestStockInPosting::lineChecksInOrder_data()
{
    QTest::addColumn<QString>("blanked");   // fields emptied, comma separated
    QTest::addColumn<QString>("zeroed");    // fields set to 0
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    const QString incomplete = StockInTexts::incompleteTitle;
    // Blanked fields are set to a single space. Each row shows which failure wins: blank texts are
    // reported before blank lists, in field order vehicle, rate, size, quantity; blank lists come
    // before zero figures.
    QTest::newRow("texts before lists") << "qty,company,vreg" << "" << "Text3" << incomplete << StockInTexts::completeLine;
    QTest::newRow("rate before size") << "size,rate" << "" << "Text5" << incomplete << StockInTexts::completeLine;
    QTest::newRow("quantity last text") << "qty" << "" << "Text9" << incomplete << StockInTexts::completeLine;
    QTest::newRow("company") << "company,pack" << "days" << "Combo1" << incomplete << StockInTexts::completeList;
    QTest::newRow("packing") << "pack,godown" << "" << "Combo2" << incomplete << StockInTexts::completeList;
    // Once nothing is blank, zero days is reported before zero rate, a missing godown before zero
    // quantity, and zero quantity last.
    QTest::newRow("days before rate") << "" << "rate,days" << "Text7" << StockInTexts::periodTitle << StockInTexts::completePeriod;
    QTest::newRow("rate") << "" << "rate,qty" << "Text5" << StockTexts::rateTitle << StockInTexts::completeRate;
    QTest::newRow("godown") << "godown" << "qty" << "Combo3" << StockInTexts::godownTitle << StockInTexts::enterGodown;
    QTest::newRow("quantity") << "" << "qty" << "Text9" << StockTexts::quantityTitle << StockInTexts::enterQuantity;
    QTest::newRow("complete") << "" << "" << "" << "" << "";
}

void TestStockInPosting::lineChecksInOrder()
{
    QFETCH(QString, blanked);
    QFETCH(QString, zeroed);
    QFETCH(QString, focus);
    QFETCH(QString, title);
    QFETCH(QString, message);
    StockInLine l = stockInLine(1, "K1", "بوری", "10");
    // Names not matched here, such as "qty", fall through to the quantity field.
    auto field = [&l](const QString &name) -> QString & {
        if (name == "vreg") return l.vreg;
        if (name == "company") return l.company;
        if (name == "pack") return l.pack;
        if (name == "size") return l.size;
        if (name == "rate") return l.rate;
        if (name == "days") return l.days;
        return l.qty;
    };
    for (const QString &f : blanked.split(',', Qt::SkipEmptyParts)) {
        // The godown is a list choice held as an id, so blanking it means id 0.
        if (f == "godown")
            l.godownId = 0;
        else
            field(f) = " ";
    }
    for (const QString &f : zeroed.split(',', Qt::SkipEmptyParts))
        field(f) = "0";

    const Refusal m = StockInChecks::lineChecks(l);
    QCOMPARE(m.text, message);
    QCOMPARE(m.title, title);
    QCOMPARE(m.focus, focus);
    // A line refusal carries the critical icon; a line that passes carries none.
    QCOMPARE(m.icon, m.passed() ? Messenger::Icon::None : Messenger::Icon::Critical);
}

void TestStockInPosting::extensionToggles_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // 1 turns into 7; any other value, including empty, turns into 1.
    QTest::newRow("1") << "1" << "7";
    QTest::newRow("7") << "7" << "1";
    QTest::newRow("3") << "3" << "1";
    QTest::newRow("empty") << "" << "1";
}

void TestStockInPosting::extensionToggles()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QCOMPARE(StockInChecks::toggledExtension(before), after);
}

void TestStockInPosting::packingTerms()
{
    // Rate and excess come back as text read from the Packing row of that name.
    const PackingTerms sack = StockInChecks::packingTerms("بوری");
    QCOMPARE(sack.rate, QString("25"));
    QCOMPARE(sack.excess, QString("7"));
    // A packing name with a quote and no matching row yields "0" for both.
    const PackingTerms unknown = StockInChecks::packingTerms("O'Neil bag");
    QCOMPARE(unknown.rate, QString("0"));
    QCOMPARE(unknown.excess, QString("0"));
}

void TestStockInPosting::newInvoicePostsLotsAndLoading()
{
    // A payment already on the contractor's ledger and an older invoice.
    payContractor(1, "2024-01-01", 40);
    // With invoice 4 already on file, the new invoice must get number 5.
    sql("INSERT INTO StinM (InvNo, Dat, SID, CID) VALUES (4, '2024-01-01', 2, 2)");
    // Balance -40 matches the payment row, so the walk starts from the ledger's own figure.
    sql("UPDATE Contractor SET Balance=-40 WHERE CID=1");

    const int invNo = saveThreeLines();

    QCOMPARE(invNo, 5);
    // The header records today's date, not the invoice date of 5 March, while the ledger rows
    // below carry 5 March.
    QCOMPARE(column("SELECT Dat || '/' || SID || '/' || CID FROM StinM WHERE InvNo=5"),
             QStringList{isoDate(QDate::currentDate()) + "/1/1"});
    // A new lot starts with nothing issued and its balance equal to its quantity, stored in godown
    // 1.
    QCOMPARE(wholeNumbers(column("SELECT RNDT || ':' || Qty || ':' || QtyIssue || ':' || QtyBal || ':' || GID"
                                 " FROM Stockin WHERE InvNo=5 ORDER BY SNO")),
             wholeNumbers({"K1:10.0:0.0:10.0:1", "K2:20.0:0.0:20.0:1", "K3:4.0:0.0:4.0:1"}));
    // One ledger row per line, charging quantity times the packing's loading rate: 10 x 5, 20 x 0
    // and 4 x 2.5.
    QCOMPARE(column("SELECT AmtDue FROM ContAcc WHERE InvNo=5 AND Loc=1 ORDER BY SNO"),
             (QStringList{"50", "0", "10"}));
    QCOMPARE(column("SELECT DISTINCT Details || '|' || Dat FROM ContAcc WHERE Loc=1"),
             QStringList{"Load for علی زرعی فارم Inv No:5|2024-03-05"});
    QCOMPARE(column("SELECT Balance FROM Contractor WHERE CID=1"), QStringList{"20"});
    // The walk put the payment first and numbered the ledger without gaps.
    QCOMPARE(column("SELECT SNO || ':' || CAST(Balance AS INTEGER) FROM ContAcc WHERE CID=1 ORDER BY SNO"),
             (QStringList{"1:-40", "2:10", "3:10", "4:20"}));
    // Saving a stock-in invoice writes nothing to the supplier ledger.
    QCOMPARE(scalar("SELECT COUNT(*) FROM SuppAcc").toInt(), 0);
}

void TestStockInPosting::invoiceChecks_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("contractor");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("message");
    const QString c1 = ListItemText("1", "اکرم لیبر");
    // An already saved invoice is refused before its fields are looked at, with no focus.
    QTest::newRow("saved") << int(InvoiceState::Saved) << "" << "" << "" << StockTexts::alreadySaved;
    QTest::newRow("no supplier") << int(InvoiceState::Unsaved) << "  " << c1 << "Text1" << StockTexts::enterSupplier;
    // A part of a supplier's name is refused: the supplier field must hold a known supplier
    // number.
    QTest::newRow("name fragment") << int(InvoiceState::Unsaved) << "علی" << c1 << "Text1" << StockTexts::unknownSupplier;
    QTest::newRow("unknown number") << int(InvoiceState::Unsaved) << "99" << c1 << "Text1" << StockTexts::unknownSupplier;
    // Contractor is checked after supplier, with focus on the contractor list.
    QTest::newRow("no contractor") << int(InvoiceState::Clean) << "12" << "" << "Combo4" << StockTexts::chooseContractor;
    // A valid supplier number and a contractor pass even while the invoice is unsaved.
    QTest::newRow("number not confirmed") << int(InvoiceState::Unsaved) << "12" << c1 << "" << "";
}

void TestStockInPosting::invoiceChecks()
{
    QFETCH(int, state);
    QFETCH(QString, supplier);
    QFETCH(QString, contractor);
    QFETCH(QString, focus);
    QFETCH(QString, message);
    StockInInvoice inv = fixtureInvoice(contractor);
    inv.supplierText = supplier;
    const Refusal m = StockInPosting::checkInvoice(InvoiceState(state), inv);
    QCOMPARE(m.text, message);
    QCOMPARE(m.focus, focus);
}

// The figures a save writes for its lots are those the lot refresh works out:
// whole numbers, halves to even, and what issue lines already draw on a key.
void TestStockInPosting::lotFiguresAreTheRefreshsOwn()
{
    StockInWorkTable::clear();
    StockInWorkTable::writeLine(stockInLine(1, "H1", "بوری", "10.5"));
    StockInWorkTable::writeLine(stockInLine(2, "H2", "کریٹ", "11.5"));
    StockInWorkTable::writeLine(stockInLine(3, "H3", "ڈبہ", "4"));
    // The issue uses the lowercase key h3 and still draws on lot H3, so issues match lot keys
    // regardless of case.
    sql("INSERT INTO StockIssue (IssNo, SNO, RNDT, QtyOut) VALUES (9, 1, 'h3', 2)");
    const int invNo = StockInPosting::save(fixtureInvoice(kContractor1));

    const QString lots = "SELECT RNDT || ':' || QtyIssue || ':' || QtyBal FROM Stockin WHERE InvNo=? ORDER BY SNO";
    const QStringList saved = wholeNumbers(column(lots, {invNo}));
    // 10.5 rounds down to 10 and 11.5 up to 12, both to the even neighbour; H3 keeps 4 - 2 = 2.
    QCOMPARE(saved, wholeNumbers({"H1:0.0:10.0", "H2:0.0:12.0", "H3:2.0:2.0"}));
    // Refreshing each lot again must leave the figures the save wrote unchanged.
    for (const char *key : {"H1", "H2", "H3"})
        UpdateLotQty(key);
    QCOMPARE(wholeNumbers(column(lots, {invNo})), saved);
}

void TestStockInPosting::resaveReplacesOnlyItsOwnEntries()
{
    // A manual payment of 25 on the ledger with Loc 0 and no invoice, which a resave must not
    // touch.
    sql("INSERT INTO ContAcc (CID, Dat, SNO, Details, AmtDue, AmtPaid, Loc, InvNo, RNDT)"
        " VALUES (1, '2024-03-05', 1, 'paid', 0, 25, 0, 0, 'MANUAL1')");
    const int first = saveThreeLines("A");
    const int second = saveThreeLines("B");
    issueFrom("A1", 3);
    // Moving the header date shows whether a resave rewrites it.
    sql("UPDATE StinM SET Dat='2024-03-01' WHERE InvNo=?", {first});

    const ReopenedInvoice reopened = StockInWorkTable::reopen(first);
    QVERIFY(reopened.found);
    // The contractor is rebuilt from the reopened id with an empty name, since only the id is
    // parsed.
    StockInInvoice inv = fixtureInvoice(ListItemText(QString::number(reopened.contractorId), ""), true, first);
    inv.date = reopened.date;
    QVERIFY(StockInPosting::checkInvoice(InvoiceState::Clean, inv).passed());
    QCOMPARE(StockInPosting::save(inv), first);

    // The reopened invoice ends with exactly three loading rows again, not six.
    QCOMPARE(scalar("SELECT COUNT(*) FROM ContAcc WHERE InvNo=? AND Loc=1", {first}).toInt(), 3);
    QCOMPARE(column("SELECT Details FROM ContAcc WHERE Loc=0"), QStringList{"paid"});
    // The second invoice's loading rows are left as they were.
    QCOMPARE(wholeNumbers(column("SELECT Details || AmtDue FROM ContAcc WHERE InvNo=? ORDER BY SNO", {second})),
             wholeNumbers({"Load for علی زرعی فارم Inv No:2" "50.0", "Load for علی زرعی فارم Inv No:2" "0.0",
                           "Load for علی زرعی فارم Inv No:2" "10.0"}));
    // A resave keeps the header date already stored.
    QCOMPARE(column("SELECT Dat FROM StinM WHERE InvNo=?", {first}), QStringList{"2024-03-01"});
    // Lot A1 keeps the 3 issued from it, so its balance becomes 10 - 3 = 7; lot dates stay as
    // typed on the lines.
    QCOMPARE(wholeNumbers(column("SELECT RNDT || ':' || DateIn || ':' || QtyIssue || ':' || QtyBal FROM Stockin"
                                 " WHERE InvNo=? ORDER BY SNO", {first})),
             wholeNumbers({"A1:2024-03-05:3.0:7.0", "A2:2024-03-05:0.0:20.0", "A3:2024-03-05:0.0:4.0"}));
    // 2 x (50 + 0 + 10) owed, 25 paid.
    QCOMPARE(column("SELECT Balance FROM Contractor WHERE CID=1"), QStringList{"95"});
}

void TestStockInPosting::resaveWithOtherContractorRecomputesFormer()
{
    payContractor(1, "2024-02-01", 5);
    const int invNo = saveThreeLines();
    // 60 owed for the invoice less the 5 paid.
    QCOMPARE(column("SELECT Balance FROM Contractor WHERE CID=1"), QStringList{"55"});

    StockInWorkTable::reopen(invNo);
    QCOMPARE(StockInPosting::save(fixtureInvoice(kContractor2, true, invNo)), invNo);

    // Moving the invoice to contractor 2 removes its loading from contractor 1, whose ledger and
    // balance fall back to the payment alone, and charges the 60 to contractor 2.
    QCOMPARE(column("SELECT Balance FROM Contractor ORDER BY CID"), (QStringList{"-5", "60"}));
    QCOMPARE(column("SELECT SNO || ':' || CAST(Balance AS INTEGER) FROM ContAcc WHERE CID=1"), QStringList{"1:-5"});
    QCOMPARE(column("SELECT CID FROM StinM WHERE InvNo=?", {invNo}), QStringList{"2"});
}

void TestStockInPosting::resaveBelowIssuedIsRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("refused");
    // With 3 issued from K1, a quantity of 2 or dropping the lot is refused; lowering to exactly 3
    // or dropping an untouched lot passes.
    QTest::newRow("lowered below issued") << "UPDATE TempStockIn SET Qty=2 WHERE RNDT='K1'" << true;
    QTest::newRow("lot removed") << "DELETE FROM TempStockIn WHERE RNDT='K1'" << true;
    QTest::newRow("lowered to issued") << "UPDATE TempStockIn SET Qty=3 WHERE RNDT='K1'" << false;
    QTest::newRow("other lot removed") << "DELETE FROM TempStockIn WHERE RNDT='K2'" << false;
}

void TestStockInPosting::resaveBelowIssuedIsRefused()
{
    QFETCH(QString, change);
    QFETCH(bool, refused);
    const int invNo = saveThreeLines();
    issueFrom("K1", 3);
    StockInWorkTable::reopen(invNo);
    sql(change);

    const Refusal m = StockInPosting::checkInvoice(InvoiceState::Clean,
                                                          fixtureInvoice(kContractor1, true, invNo));
    if (refused) {
        QCOMPARE(m.text, StockInTexts::belowIssued);
        QCOMPARE(m.title, StockTexts::quantityTitle);
        QCOMPARE(m.icon, Messenger::Icon::Critical);
    } else {
        QVERIFY(m.passed());
    }
    // A new invoice is never held back by issues of other lots.
    QVERIFY(StockInPosting::checkInvoice(InvoiceState::Clean, fixtureInvoice(kContractor1)).passed());
}

void TestStockInPosting::saveChecksAgainInsideItsTransaction()
{
    // Lines emptied after the question: no header is written without them.
    StockInWorkTable::clear();
    Refusal refusal;
    // With no lines, save returns 0, fills the refusal and writes no header.
    QCOMPARE(StockInPosting::save(fixtureInvoice(kContractor1), &refusal), 0);
    QCOMPARE(refusal.text, StockTexts::enterItem);
    QCOMPARE(CountRows("StinM", "1=1"), 0);

    // A reopened invoice cut below what another issue drew after the check.
    const int invNo = saveThreeLines();
    StockInWorkTable::reopen(invNo);
    sql("UPDATE TempStockIn SET Qty=5 WHERE RNDT='K1'");
    // The cut to 5 passes the check because nothing has been issued yet; the issue of 6 comes only
    // afterwards.
    QVERIFY(StockInPosting::checkInvoice(InvoiceState::Unsaved, fixtureInvoice(kContractor1, true, invNo)).passed());
    issueFrom("K1", 6);
    refusal = {};
    QCOMPARE(StockInPosting::save(fixtureInvoice(kContractor1, true, invNo), &refusal), 0);
    QCOMPARE(refusal.text, StockInTexts::belowIssued);
    // The refused save leaves the stored lot at its original 10.
    QCOMPARE(scalar("SELECT Qty FROM Stockin WHERE RNDT='K1'").toInt(), 10);
}

void TestStockInPosting::failedSaveLeavesDatabaseAsItWas_data()
{
    QTest::addColumn<bool>("resave");
    QTest::newRow("new invoice") << false;
    QTest::newRow("reopened invoice") << true;
}

void TestStockInPosting::failedSaveLeavesDatabaseAsItWas()
{
    QFETCH(bool, resave);
    StockInInvoice inv = fixtureInvoice(kContractor2);
    if (resave) {
        // The reopened case first saves a real invoice, then raises every quantity so the failing
        // save would change stored rows.
        inv = fixtureInvoice(kContractor2, true, saveThreeLines());
        StockInWorkTable::reopen(inv.invNo);
        sql("UPDATE TempStockIn SET Qty=99");
    } else {
        StockInWorkTable::writeLine(stockInLine(1, "N1", "بوری", "10"));
    }
    const QStringList before = postedState();
    {
        // The trigger makes the first ledger insert fail; the braces end the trigger object's
        // scope before the tables are read again.
        const FailingTrigger fire("BEFORE INSERT ON ContAcc", {}, "disk on fire");
        // The save must throw DbError, and the comparison afterwards shows it rolled back all four
        // tables.
        QVERIFY_THROWS_EXCEPTION(DbError, StockInPosting::save(inv));
    }
    QCOMPARE(postedState(), before);
}

void TestStockInPosting::reopenCopiesLinesAsStored()
{
    // Quotes of both kinds in marking and vehicle number must survive the round trip.
    StockInLine odd = stockInLine(1, "Q1", "بوری", "10", "O'Hara \"A\"");
    // A size in words is kept as typed; a server's number column takes numbers only.
    const QString oddSize = testOnServer() ? "12.75" : "large";
    odd.size = oddSize;
    odd.vreg = "LES'12";
    StockInWorkTable::writeLine(odd);
    StockInWorkTable::writeLine(stockInLine(2, "Q2", "ڈبہ", "7.5"));
    const QString everyColumn = "SELECT SNO||'|'||RNDT||'|'||DateIn||'|'||VReg||'|'||Marka||'|'||CpName"
                                "||'|'||Pack||'|'||PSize||'|'||Qty||'|'||PRate||'|'||PDays||'|'||EDays"
                                "||'|'||GID||'|'||GName FROM TempStockIn ORDER BY SNO";
    const QStringList typed = column(everyColumn);
    const int invNo = StockInPosting::save(fixtureInvoice(kContractor2));
    // Changed after the save, so the reopened balance shows it is read from the supplier row at
    // reopen time.
    sql("UPDATE Supplier SET Balance=321 WHERE SID=1");

    StockInWorkTable::clear();
    const ReopenedInvoice inv = StockInWorkTable::reopen(invNo);

    QVERIFY(inv.found);
    QCOMPARE(inv.invNo, invNo);
    QCOMPARE(inv.supplierId, 1);
    QCOMPARE(inv.supplierName, QString("علی زرعی فارم"));
    QCOMPARE(inv.supplierAddress, QString("ملتان روڈ"));
    QCOMPARE(inv.supplierContact, QString("0300"));
    QCOMPARE(inv.supplierBalance.toInt(), 321);
    QCOMPARE(inv.contractorId, 2);
    // The reopened date is the header date, which the save set to today.
    QCOMPARE(inv.date, QDate::currentDate());
    // Every column of every line reopens exactly as it was written before the save.
    QCOMPARE(column(everyColumn), typed);
    QVERIFY(typed.first().contains("|" + oddSize + "|"));

    // Reopening a number that was never saved reports not found and leaves the work table empty,
    // even though the previous reopen had filled it.
    const ReopenedInvoice missing = StockInWorkTable::reopen(invNo + 1);
    QVERIFY(!missing.found);
    QCOMPARE(StockInWorkTable::lineCount(), 0);
}

void TestStockInPosting::supplierSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("sids");
    // Supplier 2's name holds "1", so the number 1 offers both, by name.
    QTest::newRow("number also in a name") << "1" << QList<int>{1, 2};
    // 12 appears in no name, so only the number matches.
    QTest::newRow("number only") << "12" << QList<int>{12};
    // The search ignores letter case and handles a quote in the text.
    QTest::newRow("quote in name") << "o'brien" << QList<int>{12};
    // Text typed with look-alike letters still finds supplier 1.
    QTest::newRow("look-alike letters") << "علي زرعي" << QList<int>{1};
    QTest::newRow("nothing") << "zzz" << QList<int>{};
}

void TestStockInPosting::supplierSearch()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, sids);
    QList<int> found;
    for (const SupplierMatch &m : StockInLookup::findSuppliers(text))
        found << m.sid;
    QCOMPARE(found, sids);
    // The picker query must return the same suppliers in the same order, with its fourth column
    // titled with the contact heading.
    QSqlQuery q = runQuery(StockInLookup::supplierPickerSql(), StockInLookup::supplierSearchBinds(text));
    QCOMPARE(q.record().fieldName(3), StockTexts::contactHeading);
    int rows = 0;
    while (q.next())
        QCOMPARE(q.value(0).toInt(), sids.at(rows++));
    QCOMPARE(rows, sids.size());
}

void TestStockInPosting::viewerReadsHeaderAndLines()
{
    const int invNo = saveThreeLines();
    const DocumentLog log = StockInLookup::invoiceLog(invNo);
    QVERIFY(log.found);
    QCOMPARE(log.supplierId, 1);
    QCOMPARE(log.contractorName, QString("اکرم لیبر"));
    QCOMPARE(log.date, QDate::currentDate());
    QVERIFY(!StockInLookup::invoiceLog(invNo + 1).found);
    // The latest invoice number is the one just saved.
    QCOMPARE(StockInLookup::lastInvoiceNo(), invNo);

    QSqlQuery q = runQuery(StockInLookup::viewerGridSql(), {invNo});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    // The viewer grid formats the lot date as year, short month name, day.
    QCOMPARE(q.value(2).toString(), QString("2024-Mar-05"));
    QCOMPARE(q.value(11).toString(), QString("ہال اے"));
    QSqlQuery work = runQuery(StockInWorkTable::gridSql());
    QVERIFY(work.next());
    QCOMPARE(work.value(0).toInt(), 3); // newest first
}

void TestStockInPosting::reportStatements()
{
    const int invNo = saveThreeLines();
    const ReportRequest r = StockInReports::invoice(invNo, "name\\1", "addr", "05-Mar-2024", false);
    QCOMPARE(r.layout, QString("rptInvVR"));
    QCOMPARE(r.captions.value("Label7"), QString("name\\1"));
    // The invoice caption shows the invoice number; the name with a backslash is passed through
    // unchanged.
    QCOMPARE(r.captions.value("Label14"), QString::number(invNo));
    QSqlQuery q = runQuery(r.sql, r.binds);
    QCOMPARE(fieldNames(q), (QStringList{"SNO", "VReg", "Marka", "CpName", "Pack", "PSize", "PRate", "PDays", "Qty"}));
    int rows = 0;
    // Invoice lines come back numbered 1, 2, 3 in order.
    while (q.next())
        QCOMPARE(q.value(0).toInt(), ++rows);
    QCOMPARE(rows, 3);

    ReportRequest s;
    QVERIFY(StockInReports::supplierStatement("12", "O'Brien Farms", "Lahore(042)", true, &s).passed());
    QCOMPARE(s.layout, QString("rptSuppAcc"));
    // Label2 carries the supplier's stored balance and Label14 today's date.
    QCOMPARE(s.captions.value("Label2"), QString("150"));
    QCOMPARE(s.captions.value("Label14"), showDate(QDate::currentDate()));
    QCOMPARE(fieldNames(runQuery(s.sql, s.binds)), (QStringList{"SNO", "Dat", "Details", "AmtDue", "AmtRec", "Balance"}));

    // A round balance closes the statement with all its digits, not "1e+06".
    sql("UPDATE Supplier SET Balance=1000000 WHERE SID=12");
    QVERIFY(StockInReports::supplierStatement("12", "O'Brien Farms", "Lahore(042)", true, &s).passed());
    QCOMPARE(s.captions.value("Label2"), QString("1000000"));
}

void TestStockInPosting::supplierStatementRefusals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << " " << StockTexts::enterSupplier;
    QTest::newRow("unknown") << "77" << StockTexts::unknownStatementSupplier;
    // A part of a name is refused: the statement takes only a supplier number.
    QTest::newRow("name") << "علی" << StockTexts::unknownStatementSupplier;
}

void TestStockInPosting::supplierStatementRefusals()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    ReportRequest r;
    const Refusal m = StockInReports::supplierStatement(text, "", "", true, &r);
    QCOMPARE(m.text, message);
    QCOMPARE(m.title, StockTexts::supplierTitle);
    QCOMPARE(m.focus, QString("Text1"));
    // A refused statement leaves the request untouched, so its layout stays empty.
    QVERIFY(r.layout.isEmpty());
}

// The statements must deliver the columns the layouts total by name.
void TestStockInPosting::requestsFillTheirLayouts()
{
    const int invNo = saveThreeLines();
    // Supplier 12 gets 500 due and 200 received, giving the statement totals checked below.
    sql("INSERT INTO SuppAcc (SID, SNO, Dat, Details, AmtDue, AmtRec, Balance) VALUES"
        " (12, 1, '2024-03-01', 'rent', 500, 0, 500), (12, 2, '2024-03-02', 'cash', 0, 200, 300)");
    ReportRequest statement;
    QVERIFY(StockInReports::supplierStatement("12", "O'Brien Farms", "Lahore(042)", false, &statement).passed());
    const struct
    {
        ReportRequest request;
        QString source;
        QString total;
    } cases[] = {
        {StockInReports::invoice(invNo, "name\\1", "addr", "05-Mar-2024", false), "Function2", "34"},
        {statement, "Function1", "500"},
        {statement, "Function2", "200"},
    };
    for (const auto &c : cases) {
        QString error;
        ReportLayout layout = ReportLayout::load(c.request.layout, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        PageModel model;
        error = ReportBuilder::build(layout, c.request, ReportContext{}, &model);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(model.texts(c.source).join(""), c.total);
        // Whatever caption the request carries for Label7 appears once on the built page.
        QCOMPARE(model.texts("Label7"), QStringList{c.request.captions.value("Label7")});
    }
}

QTEST_MAIN(TestStockInPosting)
#include "tst_stockinposting.moc"
