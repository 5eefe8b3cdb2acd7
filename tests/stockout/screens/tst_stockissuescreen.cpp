/*
 * Qt Test suite for the stock issue entry screen and its viewer. It drives them with simulated
 * keys, mouse clicks and direct widget setters, then checks widget texts, focus, the messages and
 * answers recorded by m_messenger, the requests caught by m_reports, and the database rows. Every
 * test runs on a database seeded by init and closes its screens in cleanup. The helpers in the
 * anonymous namespace make up the usual line entry: a supplier first, then a lot from the MSS
 * picker, a date out, and a quantity written with Enter. StockScreenTest supplies openEntry,
 * openViewer, chooseSupplier, saveWithYes and the shared row and check helpers.
 */
#include "shell/appcontext.h"
#include "stock/stocktexts.h"
#include "stockout/screens/stockissuescreen.h"
#include "stockout/screens/stockissueviewscreen.h"
#include "stockout/stockissuelookup.h"
#include "stockout/stockissuetexts.h"
#include "store/queries.h"
#include "ui/flexgrid.h"

#include "../stockissuefixture.h"
#include "stockscreentest.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTest>

namespace {
// Opens the lot picker and takes the lot with key.
void pickLot(QWidget *s, const QString &key)
{
    // Enter in the lot box opens the MSS lot list only once a supplier is chosen. Without one the
    // screen shows a message and sends focus back to Text1, as lotPickerRefusals checks.
    pressEnter(s, "Text3");
    auto *picker = child<FlexGrid>(s, "MSS");
    // Row 0 is the heading row, so the search starts at 1, and column 1 holds the lot key. With no
    // match the current row stays where the picker opened it, at row 1. With duplicate keys the
    // last match wins.
    for (int r = 1; r < picker->rows(); ++r)
        if (picker->textMatrix(r, 1) == key)
            picker->setCurrentRow(r);
    // Return takes the current row, hides the picker, fills the line boxes from the lot and moves
    // focus to the rate box Text8.
    QTest::keyClick(picker, Qt::Key_Return);
}

// Sets the date edit directly instead of typing into it; the days and rent boxes still recompute,
// as mainPath shows.
void setDateOut(QWidget *s, const QDate &date)
{
    child<QDateEdit>(s, "DTC")->setDate(date);
}

// Picks a lot, sends it out on 1 Feb 2023 and writes the line with qty.
void addLine(QWidget *s, const QString &key, const QString &qty)
{
    // The rate is left as the lot filled it in, for example 50 for LOTA, so 10 sacks sent out on 1
    // Feb give a line rent of 625.
    pickLot(s, key);
    setDateOut(s, QDate(2023, 2, 1));
    typeInto(s, "Text12", qty);
    // Enter in the quantity box writes the line, empties the rent box and returns focus to the lot
    // box for the next line.
    pressEnter(s, "Text12");
}
} // namespace

// A test class for the Qt Test runner: QObject exposes the slots, and StockScreenTest, typed on
// the entry and viewer screens, provides the screen, messenger, report and database helpers.
class TestStockIssueScreen : public QObject, public StockScreenTest<StockIssueScreen, StockIssueViewScreen>
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after every test slot below.
    void init();
    void cleanup();

    // Each private slot is one test; a slot ending in _data supplies the table rows for the test
    // of the same name.
    void newScreenStartsClean();
    void rightsGateButtons_data();
    void rightsGateButtons();
    void mainPath();
    void rentFollowsTheLineFields_data();
    void rentFollowsTheLineFields();
    void lotPickerRefusals();
    void supplierPicker();
    void lotPickerAndContractorByKeys();
    void lineRefusals_data();
    void lineRefusals();
    void dateOutWarningDoesNotBlock();
    void blankQuantityWritesNoRent();
    void roundMillionsReadInFull();
    void roundFiguresReloadInFull();
    void arrowsMoveBetweenFields_data();
    void arrowsMoveBetweenFields();
    void doubleClickedLineIsChanged();
    void deletingSecondOfThree();
    void savedIssueTakesNoMoreChanges();
    void clearAndCloseAsk_data();
    void clearAndCloseAsk();
    void noContractorRefusedAtSave();
    void statementAndLedgerButtons();
    void editAndResaveUnchanged();
    void lockedSupplierBoxIgnoresEnter();
    void faultInSaveLeavesDatabaseUnchanged();

    void viewerSteps();
    void viewerPrintsAndReopens();

    // Skipped unless an environment variable names a folder for the pictures.
    void screenshot();

private:
    // A private helper, not a test: it saves a two-line issue and returns its number.
    int twoLineIssue();
};

void TestStockIssueScreen::init()
{
    // Every test starts from the issue fixture, so the lots LOTA, LOTB and LOTC and suppliers 1, 2
    // and 12 are present.
    startTest(insertIssueFixture);
    m_reports.failWith({});
}

void TestStockIssueScreen::cleanup()
{
    // Screens left open by one test would otherwise keep focus and widgets into the next.
    m_screens.deleteAll();
}

// Supplier 1, contractor 1: 10 sacks of lot A and 4 boxes of lot B, saved.
int TestStockIssueScreen::twoLineIssue()
{
    StockIssueScreen *s = openEntry();
    // The supplier box is searched for "12" and then for the name, before any line locks the box.
    // The saved issue therefore carries supplier 1, which editAndResaveUnchanged checks.
    chooseSupplier(s, "12");
    chooseSupplier(s, "علی");
    addLine(s, "LOTA", "10");
    addLine(s, "LOTB", "4");
    // saveAndClose returns the issue number, which later tests pass to EditStockIssue or compare
    // with report binds.
    return saveAndClose(s);
}

void TestStockIssueScreen::newScreenStartsClean()
{
    // With IssNo 7 already stored, the next issue number in Label4 is 8.
    sql("INSERT INTO IssM (IssNo, Dat, SID, CID) VALUES (7, '2023-01-01', 1, 1)");
    // The contractor's balance 250 shows as the former balance in Label10. Label9, the charge of
    // the lines, is 0, so the total in Label11 is 250 + 0.
    sql("UPDATE Contractor SET Balance=250 WHERE CID=1");
    StockIssueScreen *s = openEntry();

    // Text2 is the number the next line will get, 1 on an empty issue; Label6, the supplier
    // balance, is 0 until a supplier is chosen.
    QCOMPARE(text(s, "Text2"), QString("1"));
    QCOMPARE(text(s, "Label4"), QString("8"));
    QCOMPARE(text(s, "Label5"), showDate(QDate::currentDate()));
    QCOMPARE(text(s, "Label6"), QString("0"));
    QCOMPARE(child<QDateEdit>(s, "DTC")->text(), showDate(QDate::currentDate()));
    QCOMPARE(text(s, "Label10"), QString("250"));
    QCOMPARE(text(s, "Label9"), QString("0"));
    QCOMPARE(text(s, "Label11"), QString("250"));
    // Label7 holds a 20-character value; mainPath finds the same value as the RNDT of the supplier
    // account row written at save.
    QCOMPARE(text(s, "Label7").size(), 20);
    QCOMPARE(child<QComboBox>(s, "Combo4")->currentText(), ListItemText("1", "اکرم لیبر"));
    // One row means the lines grid holds only its heading.
    QCOMPARE(child<FlexGrid>(s, "MSM")->rows(), 1);
    QVERIFY(!child<FlexGrid>(s, "MSS")->isVisible());
    QCOMPARE(s->issueState(), IssueState::Clean);
    QCOMPARE(s->pickerMode(), StockIssueScreen::PickerMode::Supplier);
    QCOMPARE(s->windowTitle(), StockIssueTexts::title);
    QCOMPARE(s->layoutDirection(), Qt::RightToLeft);
}

void TestStockIssueScreen::rightsGateButtons_data()
{
    // Builds the rows checkRightsGate reads, from the shared helper in StockScreenTest.
    rightsRows("stock-out", 3, "WanButton2", "WanButton1", "stock-in report gates nothing", 2, Right::Report);
}

void TestStockIssueScreen::rightsGateButtons()
{
    checkRightsGate();
}

void TestStockIssueScreen::mainPath()
{
    // An opening entry of 100 plus a supplier balance of 100, so choosing supplier 1 shows 100 in
    // Label6.
    sql("INSERT INTO SuppAcc (SID, SNO, Dat, Details, AmtDue, AmtRec, Balance, LOC, RNDT)"
        " VALUES (1, 1, '2023-01-01', 'opening', 100, 0, 100, 0, 'MANUAL1')");
    sql("UPDATE Supplier SET Balance=100 WHERE SID=1");
    // The contractor owes 30 before the issue; later totals add the new charges to this.
    sql("UPDATE Contractor SET Balance=30 WHERE CID=1");
    StockIssueScreen *s = openEntry();
    // A name search with one match takes supplier 1 at once without showing the picker, and focus
    // moves on to the lot box.
    chooseSupplier(s, "علی");
    QCOMPARE(text(s, "Text1"), QString("1"));
    QCOMPARE(text(s, "Label2"), QString("علی زرعی فارم"));
    QCOMPARE(text(s, "Label3"), QString("ملتان روڈ(0300)"));
    QCOMPARE(text(s, "Label6"), QString("100"));
    QCOMPARE(focusName(), QString("Text3"));

    auto *lines = child<FlexGrid>(s, "MSM");
    // The lines grid's area in screen coordinates, taken before the picker opens, so the check
    // below can tell that the picker covers it without moving anything.
    const QRect linesArea(lines->mapTo(s, QPoint(0, 0)), lines->size());
    pressEnter(s, "Text3");
    auto *picker = child<FlexGrid>(s, "MSS");
    QVERIFY(picker->isVisible());
    // The lot list lies over the lines area; nothing below it moves.
    QCOMPARE(QRect(picker->mapTo(s, QPoint(0, 0)), picker->size()), linesArea);
    QCOMPARE(QRect(lines->mapTo(s, QPoint(0, 0)), lines->size()), linesArea);
    QCOMPARE(s->pickerMode(), StockIssueScreen::PickerMode::Lot);
    QCOMPARE(focusName(), QString("MSS"));
    // The picker lists LOTC, LOTA, LOTB, so row 2 chosen below is LOTA.
    QCOMPARE((QStringList{picker->textMatrix(1, 1), picker->textMatrix(2, 1), picker->textMatrix(3, 1)}),
             (QStringList{"LOTC", "LOTA", "LOTB"}));
    picker->setCurrentRow(2);
    QTest::keyClick(picker, Qt::Key_Return);
    QVERIFY(!picker->isVisible());
    QCOMPARE(focusName(), QString("Text8"));
    // DTP takes the lot's date in, 1 Jan 2023.
    QCOMPARE(child<QDateEdit>(s, "DTP")->date(), QDate(2023, 1, 1));
    // The boxes take LOTA's values: packing, period of 30 days, extension step of 7, balance 100,
    // rate 50, and a quantity that defaults to the whole balance of 100.
    for (const auto &[box, value] : {std::pair{"Text3", "LOTA"}, {"Text4", "بوری"}, {"Text5", "40"},
                                     {"Text6", "ع ف"}, {"Text7", "30"}, {"Text9", "7"}, {"Text10", "100"},
                                     {"Text8", "50"}, {"Text12", "100"}})
        QCOMPARE(text(s, box), QString(value));

    // 1 Feb is 31 days after 1 Jan, one day past the 30-day period. 100 sacks at 50 is 5000, and
    // the started week adds a quarter, giving 6250.
    setDateOut(s, QDate(2023, 2, 1));
    QCOMPARE(text(s, "Text11"), QString("31"));
    QCOMPARE(text(s, "Text13"), QString("6250"));
    // Enter in the rate box moves on to the quantity box.
    pressEnter(s, "Text8");
    QCOMPARE(focusName(), QString("Text12"));
    typeInto(s, "Text12", "10");
    pressEnter(s, "Text12");
    QCOMPARE(focusName(), QString("Text3"));
    // Once a line is written the supplier box turns read-only, so the supplier can no longer
    // change under the issue.
    QVERIFY(child<QLineEdit>(s, "Text1")->isReadOnly());
    QVERIFY(text(s, "Text13").isEmpty());
    QCOMPARE(text(s, "Text2"), QString("2"));
    QCOMPARE(s->issueState(), IssueState::Unsaved);

    addLine(s, "LOTB", "4");
    auto *grid = child<FlexGrid>(s, "MSM");
    QCOMPARE(grid->rows(), 3);
    // Row 1 is LOTB; LOTA's line is now row 2.
    QCOMPARE(grid->textMatrix(1, 2), QString("LOTB")); // newest first
    QCOMPARE(grid->textMatrix(2, 3), QString("01-Jan-2023"));
    // 10 sacks at 50 is 500, plus a quarter for the started week: 625.
    QCOMPARE(grid->textMatrix(2, 14), QString("625"));
    // Label8 sums the line rents: 625 for LOTA plus 180 for LOTB's 4 boxes.
    QCOMPARE(text(s, "Label8"), QString("805"));
    // Label9, the contractor charge, is 50 for LOTA's 10 sacks at 5 plus 10 for LOTB. Label11 adds
    // it to the former 30, giving 90.
    QCOMPARE(text(s, "Label9"), QString("60"));
    QCOMPARE(text(s, "Label11"), QString("90"));
    QVERIFY(m_messenger.isEmpty());

    // saveWithYes answers the save question with yes. The messenger then holds that question,
    // asked with No as its default, and the saved notice.
    saveWithYes(s);
    QCOMPARE(m_messenger.entries().size(), 2);
    QCOMPARE(m_messenger.entries().first().text, StockTexts::saveQuestion);
    QCOMPARE(m_messenger.entries().first().title, StockTexts::saveTitle);
    QVERIFY(!m_messenger.entries().first().defaultYes);
    QCOMPARE(m_messenger.last().text, StockIssueTexts::saved);
    QCOMPARE(m_messenger.last().title, QString("Saved"));
    QCOMPARE(s->issueState(), IssueState::Saved);
    QCOMPARE(s->currentIssNo(), 1);
    QCOMPARE(text(s, "Label1(5)"), StockIssueTexts::currentBalance);
    // The supplier balance becomes 100 + 805 once the issue is stored.
    QCOMPARE(text(s, "Label6"), QString("905"));
    // One contractor entry per line, at Loc 2: 50 and 10.
    QCOMPARE(column("SELECT CAST(AmtDue AS INTEGER) FROM ContAcc WHERE InvNo=1 AND Loc=2 ORDER BY SNO"),
             (QStringList{"50", "10"}));
    // One supplier entry at LOC 1 for the whole issue, keyed by the value shown in Label7, due
    // 805.
    QCOMPARE(column("SELECT RNDT || ':' || CAST(AmtDue AS INTEGER) FROM SuppAcc WHERE LOC=1 ORDER BY SNO"),
             QStringList{text(s, "Label7") + ":805"});
    // The lots' balances drop by what was issued: LOTA 100 − 10 = 90 and LOTB to 36.
    QCOMPARE(column("SELECT CAST(QtyBal AS INTEGER) FROM Stockin WHERE RNDT IN ('LOTA','LOTB') ORDER BY RNDT"),
             (QStringList{"90", "36"}));

    // Printing a saved issue sends a single report request bound to its number.
    QTest::mouseClick(child<QPushButton>(s, "Command333"), Qt::LeftButton);
    QCOMPARE(m_reports.requests().size(), 1);
    const ReportRequest r = m_reports.requests().first();
    QCOMPARE(r.layout, QString("rptInvIssue"));
    QCOMPARE(r.binds, QVariantList{1});
    QCOMPARE(r.captions.value("Label7"), QString("علی زرعی فارم\\1"));
    // The phone number in the address is wrapped for left-to-right display inside the
    // right-to-left text.
    QCOMPARE(r.captions.value("Label25"), "ملتان روڈ(" + isolateLeftToRight("0300") + ")");
    QCOMPARE(r.captions.value("Label14"), QString("1"));
    QCOMPARE(r.captions.value("Label15"), showDate(QDate::currentDate()));
    QVERIFY(r.withHeading);

    // A new issue puts the balance caption back.
    QTest::mouseClick(child<QPushButton>(s, "Command444"), Qt::LeftButton);
    QCOMPARE(text(s, "Label1(5)"), StockTexts::formerBalance);
    QCOMPARE(text(s, "Label4"), QString("2"));
    QCOMPARE(focusName(), QString("Text1"));
}

void TestStockIssueScreen::rentFollowsTheLineFields_data()
{
    QTest::addColumn<QDate>("dateOut");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("rent");
    QTest::addColumn<QString>("contractorTotal");
    // Lot A: 30 days, weekly extension; unloading 5 a sack on top of 30 owed.
    QTest::newRow("within the period") << QDate(2023, 1, 31) << "50" << "10" << "30" << "500" << "30";
    // 31 days starts one week past the period: 500 + 125 = 625.
    QTest::newRow("one week over") << QDate(2023, 2, 1) << "50" << "10" << "31" << "625" << "30";
    // 45 days is 15 past the period, three started weeks: 500 + 3 × 125 = 875.
    QTest::newRow("three weeks over") << QDate(2023, 2, 15) << "50" << "10" << "45" << "875" << "30";
    // A date out equal to the date in counts 0 days and charges the base rent.
    QTest::newRow("same day") << QDate(2023, 1, 1) << "50" << "10" << "0" << "500" << "30";
    // 45 × 1 × 1.25 = 56.25, shown as 56.
    QTest::newRow("rate changed") << QDate(2023, 2, 1) << "45" << "1" << "31" << "56" << "30";
    // 50 × 1 × 1.25 = 62.5, rounded up to 63.
    QTest::newRow("halves away") << QDate(2023, 2, 1) << "50" << "1" << "31" << "63" << "30";
}

void TestStockIssueScreen::rentFollowsTheLineFields()
{
    QFETCH(QDate, dateOut);
    QFETCH(QString, rate);
    QFETCH(QString, qty);
    QFETCH(QString, days);
    QFETCH(QString, rent);
    QFETCH(QString, contractorTotal);
    sql("UPDATE Contractor SET Balance=30 WHERE CID=1");
    StockIssueScreen *s = openEntry();
    chooseSupplier(s, "علی");
    pickLot(s, "LOTA");
    setDateOut(s, dateOut);
    // The rate and quantity are typed without Enter; the days and rent follow the typing, and no
    // line is written.
    typeInto(s, "Text8", rate);
    typeInto(s, "Text12", qty);
    QCOMPARE(text(s, "Text11"), days);
    QCOMPARE(text(s, "Text13"), rent);
    QCOMPARE(text(s, "Label9"), QString("0")); // nothing written yet
    QCOMPARE(text(s, "Label11"), contractorTotal);
    QVERIFY(m_messenger.isEmpty());
    // Blanking a box leaves the rent as it was.
    typeInto(s, "Text12", "");
    QCOMPARE(text(s, "Text13"), rent);
}

void TestStockIssueScreen::lotPickerRefusals()
{
    StockIssueScreen *s = openEntry();
    auto *picker = child<FlexGrid>(s, "MSS");
    // Enter in the lot box with no supplier chosen is refused, and focus goes back to the supplier
    // box.
    child<QLineEdit>(s, "Text3")->setFocus();
    pressEnter(s, "Text3");
    QCOMPARE(m_messenger.last().text, StockTexts::enterSupplier);
    QCOMPARE(m_messenger.last().title, StockTexts::supplierTitle);
    QCOMPARE(focusName(), QString("Text1"));

    // 77 is no supplier, so the lot list is refused with a different message.
    typeInto(s, "Text1", "77");
    child<QLineEdit>(s, "Text3")->setFocus();
    pressEnter(s, "Text3");
    QCOMPARE(m_messenger.last().text, StockTexts::unknownSupplier);
    QCOMPARE(focusName(), QString("Text1"));

    // Supplier 2 has no open lots: a message, focus stays in the lot box and the picker stays
    // hidden.
    chooseSupplier(s, "2");
    pressEnter(s, "Text3");
    QCOMPARE(m_messenger.last().text, StockIssueTexts::noOpenLots);
    QCOMPARE(m_messenger.last().title, StockIssueTexts::noStockTitle);
    QCOMPARE(focusName(), QString("Text3"));
    QVERIFY(!picker->isVisible());

    chooseSupplier(s, "علی");
    addLine(s, "LOTA", "10");
    m_messenger.clear();
    // LOTA is already a line, so taking it again is refused. The picker stays open with focus and
    // the lot box stays empty.
    pickLot(s, "LOTA");
    QCOMPARE(m_messenger.last().text, StockIssueTexts::lotListed);
    QCOMPARE(m_messenger.last().title, StockIssueTexts::againTitle);
    QCOMPARE(focusName(), QString("MSS"));
    QVERIFY(text(s, "Text3").isEmpty());
    // Escape closes the picker and gives focus back to the lot box.
    QTest::keyClick(picker, Qt::Key_Escape);
    QVERIFY(!picker->isVisible());
    QCOMPARE(focusName(), QString("Text3"));

    // Typing in the lot box does nothing.
    QTest::keyClicks(child<QLineEdit>(s, "Text3"), "LOTB");
    QVERIFY(text(s, "Text3").isEmpty());
}

// The lot picker and the contractor list answer to the keys alone.
void TestStockIssueScreen::lotPickerAndContractorByKeys()
{
    StockIssueScreen *s = openEntry();
    chooseSupplier(s, "علی");
    pressEnter(s, "Text3");
    auto *picker = child<FlexGrid>(s, "MSS");
    QVERIFY(picker->isVisible());
    // At least three lots are needed so that Down, End and Home land on different rows.
    QVERIFY(picker->rows() > 2);
    const int last = picker->rows() - 1;
    // The picker opens on row 1, the first lot under the heading.
    QCOMPARE(picker->currentRow(), 1);
    QTest::keyClick(picker, Qt::Key_Down);
    QCOMPARE(picker->currentRow(), 2);
    QTest::keyClick(picker, Qt::Key_End);
    QCOMPARE(picker->currentRow(), last);
    QTest::keyClick(picker, Qt::Key_Home);
    QCOMPARE(picker->currentRow(), 1);
    // A page is what the picker shows, which depends on its height: each
    // PageDown moves on, and they end on the last lot.
    QTest::keyClick(picker, Qt::Key_PageDown);
    QVERIFY(picker->currentRow() > 1);
    // The loop is bounded by the lot count, so it ends even if PageDown stops moving.
    for (int i = 0; i < last && picker->currentRow() < last; ++i)
        QTest::keyClick(picker, Qt::Key_PageDown);
    QCOMPARE(picker->currentRow(), last);
    // Up from the last lot, then Return, takes the second-to-last lot.
    QTest::keyClick(picker, Qt::Key_Up);
    const QString key = picker->textMatrix(last - 1, 1);
    QTest::keyClick(picker, Qt::Key_Return);
    QVERIFY(!picker->isVisible());
    QCOMPARE(text(s, "Text3"), key);

    auto *contractor = child<QComboBox>(s, "Combo4");
    contractor->setFocus();
    const int before = contractor->currentIndex();
    // Down moves the contractor list by one entry; typed letters leave the selection as it is.
    QTest::keyClick(contractor, Qt::Key_Down);
    QCOMPARE(contractor->currentIndex(), before + 1);
    QTest::keyClicks(contractor, "x");
    QCOMPARE(contractor->currentIndex(), before + 1);
}

void TestStockIssueScreen::supplierPicker()
{
    StockIssueScreen *s = openEntry();
    // "1" matches more than one supplier, so the picker opens in supplier mode with a contact
    // heading in column 4.
    chooseSupplier(s, "1"); // supplier 2's name holds "1" too
    auto *picker = child<FlexGrid>(s, "MSS");
    QVERIFY(picker->isVisible());
    QCOMPARE(s->pickerMode(), StockIssueScreen::PickerMode::Supplier);
    QCOMPARE(picker->textMatrix(0, 4), StockTexts::contactHeading);
    // Down then Return takes the second row, supplier 2. His name fills Label2 and focus moves to
    // the lot box.
    QTest::keyClick(picker, Qt::Key_Down);
    QTest::keyClick(picker, Qt::Key_Return);
    QVERIFY(!picker->isVisible());
    QCOMPARE(text(s, "Text1"), QString("2"));
    QCOMPARE(text(s, "Label2"), QString("کسان 1 سٹور"));
    QCOMPARE(focusName(), QString("Text3"));

    chooseSupplier(s, "1");
    // Escape in the supplier picker sends focus back to the supplier box.
    QTest::keyClick(picker, Qt::Key_Escape);
    QCOMPARE(focusName(), QString("Text1"));

    // Nothing found: silent, and the labels stay.
    chooseSupplier(s, "zzz");
    QVERIFY(m_messenger.isEmpty());
    QVERIFY(!picker->isVisible());
    QCOMPARE(text(s, "Label2"), QString("کسان 1 سٹور"));
}

void TestStockIssueScreen::lineRefusals_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QDate>("dateOut");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("message");
    const QDate later(2023, 2, 1);
    // Each row gives one refused input and the box that should take focus: a zero rate goes to
    // Text8, a date out before the date in goes to DTC, and 101 against a balance of 100 goes to
    // Text12.
    QTest::newRow("rate zero") << "0" << later << "10" << "Text8" << StockTexts::enterRate;
    QTest::newRow("out before in") << "50" << QDate(2022, 12, 31) << "10" << "DTC"
                                   << StockIssueTexts::dateOutBeforeIn;
    QTest::newRow("one over the balance") << "50" << later << "101" << "Text12"
                                          << StockIssueTexts::aboveBalance;
}

void TestStockIssueScreen::lineRefusals()
{
    QFETCH(QString, rate);
    QFETCH(QDate, dateOut);
    QFETCH(QString, qty);
    QFETCH(QString, focus);
    QFETCH(QString, message);
    StockIssueScreen *s = openEntry();
    chooseSupplier(s, "علی");
    pickLot(s, "LOTA");
    setDateOut(s, dateOut);
    typeInto(s, "Text8", rate);
    typeInto(s, "Text12", qty);
    pressEnter(s, "Text12");
    QCOMPARE(m_messenger.last().text, message);
    QCOMPARE(focusName(), focus);
    // Nothing was written: the work table has no lines, the issue is still Clean and the supplier
    // box is still editable.
    QCOMPARE(StockIssueWorkTable::lineCount(), 0);
    QCOMPARE(s->issueState(), IssueState::Clean);
    QVERIFY(!child<QLineEdit>(s, "Text1")->isReadOnly());

    // Enter in the rate box refuses a zero rate and stays there.
    m_messenger.clear();
    // Enter in the rate box checks the rate itself; a zero rate gives an information message and
    // focus stays there.
    typeInto(s, "Text8", "0");
    pressEnter(s, "Text8");
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Information);
    QCOMPARE(focusName(), QString("Text8"));
}

void TestStockIssueScreen::dateOutWarningDoesNotBlock()
{
    StockIssueScreen *s = openEntry();
    chooseSupplier(s, "علی");
    pickLot(s, "LOTA");
    auto *dateOut = child<QDateEdit>(s, "DTC");
    // The date check runs when focus leaves the date edit, so focus is put there before the date
    // is set and moved away after.
    dateOut->setFocus();
    setDateOut(s, QDate(2023, 1, 1));
    child<QLineEdit>(s, "Text12")->setFocus();
    // A date out equal to the date in still warns with the before-in message, but it counts 0 days
    // and the full rent of 100 × 50 = 5000.
    QCOMPARE(m_messenger.last().text, StockIssueTexts::dateOutBeforeIn);
    QCOMPARE(m_messenger.last().title, StockIssueTexts::dateOutTitle);
    QCOMPARE(text(s, "Text11"), QString("0"));
    QCOMPARE(text(s, "Text13"), QString("5000"));
    // The same day is accepted when the line is written.
    m_messenger.clear();
    // Enter writes the line despite the warning, so the same day only warns.
    pressEnter(s, "Text12");
    QVERIFY(m_messenger.isEmpty());
    QCOMPARE(StockIssueWorkTable::lineCount(), 1);

    dateOut->setFocus();
    // A date out one day after the date in leaves the date edit without any message.
    setDateOut(s, QDate(2023, 1, 2));
    child<QLineEdit>(s, "Text8")->setFocus();
    QVERIFY(m_messenger.isEmpty());
}

void TestStockIssueScreen::blankQuantityWritesNoRent()
{
    StockIssueScreen *s = openEntry();
    chooseSupplier(s, "علی");
    pickLot(s, "LOTA");
    setDateOut(s, QDate(2023, 2, 1));
    // The default quantity of 100 at 50, one week over: 6250.
    QCOMPARE(text(s, "Text13"), QString("6250"));
    // An emptied quantity box sends nothing out, so it charges nothing.
    typeInto(s, "Text12", "");
    pressEnter(s, "Text12");
    QVERIFY(m_messenger.isEmpty());
    QCOMPARE(column("SELECT CAST(QtyOut AS INTEGER) || ':' || CAST(Total AS INTEGER) FROM TempStockIssue"),
             QStringList{"0:0"});
    QCOMPARE(text(s, "Label8"), QString("0"));
}

void TestStockIssueScreen::roundMillionsReadInFull()
{
    // Balances of 100000 check that six- and seven-digit figures are read and shown as whole
    // numbers.
    sql("INSERT INTO SuppAcc (SID, SNO, Dat, Details, AmtDue, AmtRec, Balance, LOC, RNDT)"
        " VALUES (1, 1, '2023-01-01', 'opening', 100000, 0, 100000, 0, 'MANUAL1')");
    sql("UPDATE Supplier SET Balance=100000 WHERE SID=1");
    sql("UPDATE Contractor SET Balance=100000 WHERE CID=1");
    StockIssueScreen *s = openEntry();
    QCOMPARE(text(s, "Label10"), QString("100000"));
    chooseSupplier(s, "علی");
    QCOMPARE(text(s, "Label6"), QString("100000"));

    // 100 sacks at 19000 within the agreed period; unloading 5 a sack.
    pickLot(s, "LOTA");
    // The quantity stays at the full balance of 100. At 19000 within the period: 100 × 19000 =
    // 1900000.
    setDateOut(s, QDate(2023, 1, 31));
    typeInto(s, "Text8", "19000");
    QCOMPARE(text(s, "Text13"), QString("1900000"));
    pressEnter(s, "Text12");
    QCOMPARE(text(s, "Label8"), QString("1900000"));
    // 100 sacks at 5 is 500; added to the former 100000 that gives 100500.
    QCOMPARE(text(s, "Label9"), QString("500"));
    QCOMPARE(text(s, "Label11"), QString("100500"));
    auto *grid = child<FlexGrid>(s, "MSM");
    // The grid's delegate must show the line total in the locale's plain integer form, with every
    // digit.
    const QModelIndex total = grid->model()->index(0, 14);
    const QString shown = static_cast<QStyledItemDelegate *>(grid->itemDelegateForIndex(total))
                              ->displayText(total.data(), grid->locale());
    QCOMPARE(shown, grid->locale().toString(1900000));

    saveWithYes(s);
    // The supplier balance becomes 100000 + 1900000 after the save.
    QCOMPARE(text(s, "Label6"), QString("2000000"));
}

void TestStockIssueScreen::roundFiguresReloadInFull()
{
    // Raises LOTA's quantity and balance to 100000, so the reload is checked on a six-digit
    // balance.
    sql("UPDATE Stockin SET Qty=100000, QtyBal=100000 WHERE RNDT='LOTA'");
    StockIssueScreen *s = openEntry();
    chooseSupplier(s, "علی");
    pickLot(s, "LOTA");
    QCOMPARE(text(s, "Text10"), QString("100000"));
    QCOMPARE(text(s, "Text12"), QString("100000"));
    // 100 sacks at 10000 within the agreed period.
    setDateOut(s, QDate(2023, 1, 31));
    typeInto(s, "Text8", "10000");
    typeInto(s, "Text12", "100");
    pressEnter(s, "Text12");

    // The line taken back and written again keeps its figures.
    auto *grid = child<FlexGrid>(s, "MSM");
    // A double-click on the newest line takes it back into the boxes for a change.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->visualRect(grid->model()->index(0, 4)).center());
    QVERIFY(s->isLineEdit());
    QCOMPARE(text(s, "Text10"), QString("100000"));
    // 100 sacks at 10000 is 1000000, reloaded unchanged.
    QCOMPARE(text(s, "Text13"), QString("1000000"));
    pressEnter(s, "Text12");
    // Written again, the line keeps the lot balance of 100000 and the total of 1000000.
    QCOMPARE(column("SELECT CAST(BQty AS INTEGER) || ':' || CAST(Total AS INTEGER) FROM TempStockIssue"),
             QStringList{"100000:1000000"});
    QCOMPARE(text(s, "Label8"), QString("1000000"));
}

void TestStockIssueScreen::arrowsMoveBetweenFields_data()
{
    // Each row gives the box that has focus, the key pressed and the box that should get focus.
    // The key is stored as an int so it fits a data column.
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("lot up") << "Text3" << int(Qt::Key_Up) << "Text1";
    QTest::newRow("lot left") << "Text3" << int(Qt::Key_Left) << "Text8";
    QTest::newRow("packing right") << "Text4" << int(Qt::Key_Right) << "Text3";
    QTest::newRow("extension right") << "Text9" << int(Qt::Key_Right) << "Text3";
    QTest::newRow("rate right") << "Text8" << int(Qt::Key_Right) << "DTC";
    QTest::newRow("quantity right") << "Text12" << int(Qt::Key_Right) << "Text8";
    QTest::newRow("days kept enter") << "Text11" << int(Qt::Key_Return) << "Text8";
}

void TestStockIssueScreen::arrowsMoveBetweenFields()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    StockIssueScreen *s = openEntry();
    // A fresh screen with no supplier, so the moves are checked on empty boxes.
    QWidget *w = s->findChild<QWidget *>(from);
    w->setFocus();
    QTest::keyClick(w, Qt::Key(key));
    QCOMPARE(focusName(), to);
}

void TestStockIssueScreen::doubleClickedLineIsChanged()
{
    StockIssueScreen *s = openEntry();
    chooseSupplier(s, "علی");
    addLine(s, "LOTA", "10");
    addLine(s, "LOTB", "4");
    auto *grid = child<FlexGrid>(s, "MSM");
    const QRect cell = grid->visualRect(grid->model()->index(1, 4)); // row 2 = line 1
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());

    QVERIFY(s->isLineEdit());
    QCOMPARE(text(s, "Text2"), QString("1"));
    QCOMPARE(text(s, "Text3"), QString("LOTA"));
    QCOMPARE(text(s, "Text12"), QString("10"));
    QCOMPARE(text(s, "Text13"), QString("625"));
    QCOMPARE(child<QDateEdit>(s, "DTC")->date(), QDate(2023, 2, 1));
    // A yellow extension box marks that a line is being changed, while the quantity box stays
    // white.
    QCOMPARE(child<QLineEdit>(s, "Text9")->palette().color(QPalette::Base), QColor(Qt::yellow));
    QCOMPARE(child<QLineEdit>(s, "Text12")->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(focusName(), QString("Text8"));

    // The line's own lot may be picked again while it is being changed.
    pickLot(s, "LOTA");
    QVERIFY(m_messenger.isEmpty());
    // 20 sacks at 50, one week over: 1000 × 1.25 = 1250. The line keeps number 1 and LOTB keeps
    // 180.
    typeInto(s, "Text12", "20");
    pressEnter(s, "Text12");
    QVERIFY(!s->isLineEdit());
    QCOMPARE(column("SELECT SNO || ':' || RNDT || ':' || CAST(QtyOut AS INTEGER) || ':' || CAST(Total AS INTEGER)"
                    " FROM TempStockIssue ORDER BY SNO"),
             (QStringList{"1:LOTA:20:1250", "2:LOTB:4:180"}));
    // After the change Text2 goes back to the next new line number, 3. Label8 is 1250 + 180 = 1430
    // and Label9 is 100 + 10 = 110.
    QCOMPARE(text(s, "Text2"), QString("3"));
    QCOMPARE(text(s, "Label8"), QString("1430"));
    QCOMPARE(text(s, "Label9"), QString("110"));
    QCOMPARE(child<QLineEdit>(s, "Text9")->palette().color(QPalette::Base), QColor(Qt::white));
}

void TestStockIssueScreen::deletingSecondOfThree()
{
    StockIssueScreen *s = openEntry();
    chooseSupplier(s, "علی");
    addLine(s, "LOTA", "10");
    addLine(s, "LOTB", "4");
    addLine(s, "LOTC", "2");
    auto *grid = child<FlexGrid>(s, "MSM");
    // Row 1 is LOTC, row 2 LOTB and row 3 LOTA, so Delete aims at LOTB.
    grid->setCurrentRow(2); // newest first: line 2
    grid->setFocus();
    // A no answer to the delete question keeps all three lines; the question is asked with No as
    // its default.
    m_messenger.answer(false);
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(StockIssueWorkTable::lineCount(), 3);
    QCOMPARE(m_messenger.last().text, StockTexts::deleteQuestion);
    QCOMPARE(m_messenger.last().title, QString("Delete"));
    QVERIFY(!m_messenger.last().defaultYes);

    m_messenger.answer(true);
    QTest::keyClick(grid, Qt::Key_Delete);
    // The remaining lines are renumbered 1 and 2, and the next line number stays 3.
    QCOMPARE(column("SELECT SNO || ':' || RNDT FROM TempStockIssue ORDER BY SNO"), (QStringList{"1:LOTA", "2:LOTC"}));
    QCOMPARE(text(s, "Text2"), QString("3"));
    QCOMPARE(text(s, "Label8"), QString(QString::number(625 + 30 + 2 * 3.75 * 2)));
    // Only LOTA's charge of 50 is left in Label9.
    QCOMPARE(text(s, "Label9"), QString("50"));
    QCOMPARE(s->issueState(), IssueState::Unsaved);
}

void TestStockIssueScreen::savedIssueTakesNoMoreChanges()
{
    StockIssueScreen *s = openEntry();
    chooseSupplier(s, "علی");
    addLine(s, "LOTA", "10");
    saveWithYes(s);
    m_messenger.clear();

    child<QLineEdit>(s, "Text3")->setFocus();
    // After the save, Enter in the lot box no longer opens the picker.
    pressEnter(s, "Text3");
    QVERIFY(!child<FlexGrid>(s, "MSS")->isVisible());
    auto *grid = child<FlexGrid>(s, "MSM");
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 4)).center());
    // A double-click still loads the line, but Enter writes nothing: the quantity stays 10, the
    // state stays Saved and no message appears.
    QVERIFY(s->isLineEdit());
    typeInto(s, "Text12", "5");
    pressEnter(s, "Text12");
    QCOMPARE(column("SELECT CAST(QtyOut AS INTEGER) FROM TempStockIssue"), QStringList{"10"});
    QCOMPARE(s->issueState(), IssueState::Saved);
    QVERIFY(m_messenger.isEmpty());

    checkSavedOnce(s, {"StockIssue", "SuppAcc"});
}

void TestStockIssueScreen::clearAndCloseAsk_data()
{
    clearAndCloseRows();
}

void TestStockIssueScreen::clearAndCloseAsk()
{
    // The rows from clearAndCloseRows give the button clicked and the answer given to its
    // question.
    QFETCH(QString, button);
    QFETCH(bool, yes);
    StockIssueScreen *s = openEntry();
    chooseSupplier(s, "علی");
    addLine(s, "LOTA", "10");
    clickAndAnswer(s);

    // Only yes on Command444 empties the issue and unlocks the supplier box. Only yes on
    // Command555 hides the screen; every other row keeps the line.
    const bool cleared = yes && button == "Command444";
    QCOMPARE(StockIssueWorkTable::lineCount(), cleared ? 0 : 1);
    QCOMPARE(s->issueState(), cleared ? IssueState::Clean : IssueState::Unsaved);
    QCOMPARE(child<QLineEdit>(s, "Text1")->isReadOnly(), !cleared);
    QCOMPARE(s->isVisible(), !(yes && button == "Command555"));
}

void TestStockIssueScreen::noContractorRefusedAtSave()
{
    // With no contractors the list has nothing to choose, so the save is refused before anything
    // is written.
    sql("DELETE FROM Contractor");
    StockIssueScreen *s = openEntry();
    chooseSupplier(s, "علی");
    addLine(s, "LOTA", "10");
    saveWithYes(s);
    QCOMPARE(m_messenger.last().text, StockTexts::chooseContractor);
    QCOMPARE(m_messenger.last().title, StockTexts::contractorTitle);
    QCOMPARE(focusName(), QString("Combo4"));
    // No issue header was stored and the state stays Unsaved.
    QCOMPARE(scalar("SELECT COUNT(*) FROM IssM").toInt(), 0);
    QCOMPARE(s->issueState(), IssueState::Unsaved);
}

void TestStockIssueScreen::statementAndLedgerButtons()
{
    int ledgerOpened = 0;
    StockIssueScreen *s = openEntry();
    // The ledger opener is replaced by a counter, so the check is that Command777 calls it exactly
    // once.
    s->setLedgerOpener([&ledgerOpened] { ++ledgerOpened; });
    QTest::mouseClick(child<QPushButton>(s, "Command777"), Qt::LeftButton);
    QCOMPARE(ledgerOpened, 1);

    checkStatementButton(s, "WanButton1");
}

void TestStockIssueScreen::lockedSupplierBoxIgnoresEnter()
{
    StockIssueScreen *s = openEntry();
    chooseSupplier(s, "12");
    chooseSupplier(s, "علی");
    addLine(s, "LOTA", "10");
    auto *picker = child<FlexGrid>(s, "MSS");
    // What the supplier box and its labels show, compared before and after each attempt to switch.
    auto supplierShown = [&] { return QStringList{text(s, "Text1"), text(s, "Label3"), text(s, "Label6")}; };
    auto tryToSwitch = [&] {
        const QStringList before = supplierShown();
        // "1" also finds supplier 12: a search would offer him.
        pressEnter(s, "Text1");
        QVERIFY(!picker->isVisible());
        // Return on the hidden picker must not pick a supplier either.
        QTest::keyClick(picker, Qt::Key_Return);
        QCOMPARE(supplierShown(), before);
    };
    tryToSwitch();
    saveWithYes(s);
    QCOMPARE(scalar("SELECT SID FROM IssM").toInt(), 1);
    const int issNo = s->currentIssNo();

    // A stored issue loaded for editing keeps the supplier box locked just the same.
    QVERIFY(s->EditStockIssue(issNo));
    tryToSwitch();
    QCOMPARE(text(s, "Text1"), QString("1"));
}

void TestStockIssueScreen::editAndResaveUnchanged()
{
    const int issNo = twoLineIssue();
    // The stored date is moved off today, so the reload must show it and an unchanged save must
    // keep it.
    sql("UPDATE IssM SET Dat='2023-02-02'");
    // One string made of the rows of the four tables a save touches, so any rewrite with different
    // values shows up.
    const QString everything = "SELECT (SELECT group_concat(SNO || RNDT || QtyOut || Total) FROM StockIssue) || '/'"
                               " || (SELECT group_concat(SNO || Dat || AmtDue || RNDT) FROM SuppAcc) || '/'"
                               " || (SELECT group_concat(SNO || AmtDue || Loc) FROM ContAcc) || '/'"
                               " || (SELECT group_concat(RNDT || QtyBal) FROM Stockin)";
    const QStringList before = column(everything);

    StockIssueScreen *s = openEntry();
    // EditStockIssue loads the stored issue and returns true; loading leaves it Clean.
    QVERIFY(s->EditStockIssue(issNo));
    QCOMPARE(s->issueState(), IssueState::Clean);
    QVERIFY(s->isExistingIssue());
    QVERIFY(child<QLineEdit>(s, "Text1")->isReadOnly());
    QCOMPARE(text(s, "Text1"), QString("1"));
    // The loaded address has a space before the bracket, unlike the one shown after choosing a
    // supplier in mainPath.
    QCOMPARE(text(s, "Label3"), QString("ملتان روڈ (0300)"));
    QCOMPARE(text(s, "Label4"), QString::number(issNo));
    QCOMPARE(text(s, "Label5"), QString("02-Feb-2023"));
    QCOMPARE(text(s, "Label6"), QString("805"));
    QCOMPARE(text(s, "Label7"), column("SELECT RNDT FROM SuppAcc").value(0));
    QCOMPARE(text(s, "Label8"), QString("805"));
    QCOMPARE(text(s, "Label9"), QString("60"));
    // Two loaded lines, so the next line number is 3.
    QCOMPARE(text(s, "Text2"), QString("3"));
    QCOMPARE(focusName(), QString("Text3"));

    // Printed before any change, the stored issue comes out.
    QTest::mouseClick(child<QPushButton>(s, "Command333"), Qt::LeftButton);
    QCOMPARE(m_reports.requests().last().binds, QVariantList{issNo});
    // The picker offers this supplier's lots only, the issue's own draw
    // counted as open.
    pressEnter(s, "Text3");
    auto *picker = child<FlexGrid>(s, "MSS");
    // The heading plus three lots; LOTA in row 2 shows 100 though this issue drew 10 of it.
    QCOMPARE(picker->rows(), 4);
    QCOMPARE(picker->textMatrix(2, 14), QString("100"));
    QTest::keyClick(picker, Qt::Key_Escape);

    saveWithYes(s);
    QCOMPARE(s->issueState(), IssueState::Saved);
    // Saving without changes leaves every listed row of all four tables as it was.
    QCOMPARE(column(everything), before);
    QCOMPARE(text(s, "Label6"), QString("805"));
}

void TestStockIssueScreen::faultInSaveLeavesDatabaseUnchanged()
{
    StockIssueScreen *s = openEntry();
    chooseSupplier(s, "علی");
    addLine(s, "LOTA", "10");
    addLine(s, "LOTB", "4");
    // saveOnFullDisk makes the save fail in the listed tables. The issue stays Unsaved and no
    // stock is marked as issued.
    saveOnFullDisk(s, {"IssM", "StockIssue", "ContAcc", "SuppAcc"});
    QCOMPARE(s->issueState(), IssueState::Unsaved);
    QCOMPARE(column("SELECT CAST(SUM(QtyIssue) AS INTEGER) FROM Stockin"), QStringList{"0"});

    // The same lines then save normally, with one contractor entry per line.
    saveWithYes(s);
    QCOMPARE(s->issueState(), IssueState::Saved);
    QCOMPARE(scalar("SELECT COUNT(*) FROM ContAcc").toInt(), 2);
}

void TestStockIssueScreen::viewerSteps()
{
    // Five issues, each with one LOTA line: issue n has quantity n and total n × 100.
    for (int n = 1; n <= 5; ++n) {
        sql("INSERT INTO IssM (IssNo, Dat, SID, CID) VALUES (?, '2023-02-01', 1, 1)", {n});
        sql("INSERT INTO StockIssue (IssNo, SNO, RNDT, DateIn, DateOut, Pack, QtyOut, Total)"
            " VALUES (?, 1, 'LOTA', '2023-01-01', '2023-02-01', 'بوری', ?, ?)",
            {n, n, n * 100});
    }
    StockIssueViewScreen *v = openViewer();
    const auto [number, grid, previous, next] = viewerControls(v);
    // The viewer opens on the highest issue, 5, and records it in the context's lastDocumentNo.
    QCOMPARE(v->currentIssNo(), 5);
    QCOMPARE(m_ctx.lastDocumentNo, 5);
    QCOMPARE(grid->textMatrix(1, 13), QString("5"));
    QCOMPARE(grid->textMatrix(1, 10), QString("01-Feb-2023"));
    QCOMPARE(text(v, "Label8"), QString("500"));
    QCOMPARE(text(v, "Label1(5)"), QString("ٹھيکدار:   اکرم لیبر   منڈی"));
    QCOMPARE(text(v, "Label3"), QString("ملتان روڈ  (0300 )"));
    QCOMPARE(text(v, "Label5"), QString("01-Feb-2023"));

    // Next on the highest issue stays on 5.
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(v->currentIssNo(), 5);
    // Four clicks reach issue 1; the fifth stays there.
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(previous, Qt::LeftButton);
    QCOMPARE(v->currentIssNo(), 1);
    QCOMPARE(number->text(), QString("1"));
    QCOMPARE(text(v, "Label8"), QString("100"));
    // Up and Down in the number box step to the next and previous issue.
    QTest::keyClick(number, Qt::Key_Up);
    QCOMPARE(v->currentIssNo(), 2);
    QTest::keyClick(number, Qt::Key_Down);
    QCOMPARE(v->currentIssNo(), 1);

    number->setFocus();
    number->clear();
    // Only the digits are taken, so the viewer goes to 9, which does not exist. The grid keeps
    // only its heading, the labels are empty, and print sends nothing and shows no message.
    QTest::keyClicks(number, "9x");
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(v->currentIssNo(), 9);
    QCOMPARE(grid->rows(), 1);
    QVERIFY(text(v, "Label2").isEmpty());
    QVERIFY(text(v, "Label8").isEmpty());
    QTest::mouseClick(child<QPushButton>(v, "Command333"), Qt::LeftButton);
    QVERIFY(m_reports.requests().isEmpty()); // nothing to print
    QVERIFY(m_messenger.isEmpty());

    number->clear();
    // Enter on an empty number box keeps the last number, 9.
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(number->text(), QString("9"));
    // An 11-digit number is held at the largest int instead of overflowing.
    QTest::keyClicks(number, "99999999999");
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(v->currentIssNo(), std::numeric_limits<int>::max());
}

void TestStockIssueScreen::viewerPrintsAndReopens()
{
    const int issNo = twoLineIssue();
    StockIssueScreen *entry = nullptr;
    // viewerOpeningInto sets entry once the viewer opens an entry screen.
    StockIssueViewScreen *v = viewerOpeningInto(entry);
    const ReportRequest r = printed(v);
    QCOMPARE(r.layout, QString("rptInvIssue"));
    QCOMPARE(r.binds, QVariantList{issNo});
    QCOMPARE(r.captions.value("Label7"), QString("علی زرعی فارم\\1"));
    QCOMPARE(r.captions.value("Label25"), "ملتان روڈ  (" + isolateLeftToRight("0300") + " )");

    // WanButton1 opens an empty entry screen; WanButton6 then loads the viewed issue into it while
    // the viewer stays open.
    QTest::mouseClick(child<QPushButton>(v, "WanButton1"), Qt::LeftButton);
    QVERIFY(entry);
    QVERIFY(!entry->isExistingIssue());
    QTest::mouseClick(child<QPushButton>(v, "WanButton6"), Qt::LeftButton);
    QVERIFY(entry->isExistingIssue());
    QCOMPARE(entry->currentIssNo(), issNo);
    QCOMPARE(child<FlexGrid>(entry, "MSM")->rows(), 3);
    QVERIFY(v->isVisible());

    // Unsaved lines on the entry screen are not dropped without a question.
    child<QDateEdit>(entry, "DTC")->setDate(QDate(2023, 2, 1));
    entry->findChild<QWidget *>("MSM")->setFocus();
    addLine(entry, "LOTC", "1");
    QCOMPARE(entry->issueState(), IssueState::Unsaved);
    m_messenger.answer(false);
    // Unsaved lines make WanButton6 ask about clearing; a no answer keeps all three lines.
    QTest::mouseClick(child<QPushButton>(v, "WanButton6"), Qt::LeftButton);
    QCOMPARE(m_messenger.last().title, StockTexts::clearTitle);
    QCOMPARE(StockIssueWorkTable::lineCount(), 3);
}

void TestStockIssueScreen::screenshot()
{
    const QString folder = qEnvironmentVariable("KESTA_SHOTS");
    if (folder.isEmpty())
        QSKIP("set KESTA_SHOTS to a folder to keep a picture of the screen");
    StockIssueScreen *s = openEntry();
    // A fixed size, so every picture has the same layout.
    s->resize(1180, 720);
    chooseSupplier(s, "علی");
    addLine(s, "LOTA", "10");
    addLine(s, "LOTB", "4");
    addLine(s, "LOTC", "20");
    pickLot(s, "LOTA");
    // The lot list is opened and closed again before the pictures are kept.
    QTest::keyClick(child<FlexGrid>(s, "MSS"), Qt::Key_Escape);
    keepPictures(s, "rptInvIssue", folder, "stockissue", 1180);
}

// QTEST_MAIN supplies main and runs every test slot. The moc include is needed because the
// Q_OBJECT class lives in this file.
QTEST_MAIN(TestStockIssueScreen)
#include "tst_stockissuescreen.moc"
#include "store/textutil.h"
