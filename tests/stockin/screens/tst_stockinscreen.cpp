/*
 * Drives the stock-in entry screen and its viewer through keys, clicks and the database as a clerk
 * would, then checks labels, focus, messages, the work table and the rows saved. Helpers from
 * StockScreenTest open the screens, type into widgets by object name and record messages and
 * report requests, with m_messenger answering questions in the user's place. Each test starts from
 * the stock-in master rows and deletes its screens afterwards. ProgramScreens stands in for the
 * main window so the entry screen and viewer can open each other through the real screen registry.
 */
#include "shell/appcontext.h"
#include "shell/screenopener.h"
#include "shell/screens/screenregistry.h"
#include "stock/stocktexts.h"
#include "stockin/screens/stockinscreen.h"
#include "stockin/screens/stockinviewscreen.h"
#include "stockin/stockintexts.h"
#include "stockout/lotqty.h"
#include "store/queries.h"
#include "ui/flexgrid.h"
#include "ui/keyfilter.h"

#include "../stockinfixture.h"
#include "stockscreentest.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QWheelEvent>

namespace {
// Types one line through the entry row the way a clerk does, Enter after
// every field; rate and extension come from the packing.
void typeLine(QWidget *s, const QString &pack, const QString &qty)
{
    // Enter on Combo1 accepts the company shown without typing, as Enter on Text5 and Text8
    // further down keeps the rate and extension the packing filled in.
    typeInto(s, "Text3", "LES-4412");
    pressEnter(s, "Text3");
    QCOMPARE(focusName(), QString("Combo1"));
    pressEnter(s, "Combo1");
    typeInto(s, "Text4", "ع ف");
    pressEnter(s, "Text4");
    QCOMPARE(focusName(), QString("Combo2"));
    typeInto(s, "Combo2", pack);
    pressEnter(s, "Combo2");
    QCOMPARE(focusName(), QString("Text6"));
    typeInto(s, "Text6", "40");
    pressEnter(s, "Text6");
    pressEnter(s, "Text5");
    typeInto(s, "Text7", "30");
    pressEnter(s, "Text7");
    pressEnter(s, "Text8");
    QCOMPARE(focusName(), QString("Combo3"));
    pressEnter(s, "Combo3");
    // Enter on the quantity adds the line, and focus is expected to stay on Text9 afterwards.
    typeInto(s, "Text9", qty);
    pressEnter(s, "Text9");
    QCOMPARE(focusName(), QString("Text9"));
}

// Opens the program's own screens by form name, one of each, as the main
// window does, so the screens' wiring to one another is what runs.
class ProgramScreens : public ScreenOpener
{
public:
    ProgramScreens(AppContext &ctx, OpenedScreens &opened)
        : m_ctx(ctx)
        , m_opened(opened)
    {
        // Screens are registered once here; openScreen then creates each one on first request.
        registerScreens(m_registry);
    }

    // The second argument is ignored; every request with the same key gets the same screen while
    // it exists.
    QObject *openScreen(const QString &key, int) override
    {
        // QPointer turns null once the widget is deleted, so a later request for the key builds a
        // fresh screen instead of reusing a dangling pointer.
        QPointer<QWidget> &screen = m_screens[key];
        if (!screen) {
            const ScreenRegistry::Entry *entry = m_registry.find(key);
            // An unknown key gives nullptr; the map keeps only a null entry for it.
            if (!entry)
                return nullptr;
            screen = entry->create(m_ctx, nullptr);
        }
        // Every request, new or cached, goes through OpenedScreens::show, and its result is
        // returned.
        return m_opened.show(screen.data());
    }

    bool hasScreen(const QString &key) const override { return m_registry.has(key); }

private:
    AppContext &m_ctx;
    OpenedScreens &m_opened;
    ScreenRegistry m_registry;
    QHash<QString, QPointer<QWidget>> m_screens;
};
} // namespace

class TestStockInScreen : public QObject, public StockScreenTest<StockInScreen, StockInViewScreen>
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newScreenStartsClean();
    void rightsGateButtons_data();
    void rightsGateButtons();
    void mainPath_data();
    void mainPath();
    void supplierPicker();
    void fieldCheckKeepsFocus();
    void rightArrowStepsBack_data();
    void rightArrowStepsBack();
    void packingDefaultsAndArrows();
    void listsTakeArrowsNotTyping_data();
    void listsTakeArrowsNotTyping();
    void incompleteLineRefused();
    void doubleClickedLineIsChanged();
    void clearAndCloseAsk_data();
    void clearAndCloseAsk();
    void savedInvoiceTakesNoMoreLines();
    void nameFragmentRefusedAtSave();
    void printRules();
    void supplierStatement();
    void resaveKeepsKeysAndIssues();
    void editOverUnsavedLinesAsks();
    void faultInSaveLeavesDatabaseUnchanged();
    void reloadedLineKeepsItsGodown();
    void keysOfTenThousandAndMore();
    void reopenedInvoiceCountsItsChargesOnce();
    void postingAndPrintNameTheStoredSupplier();
    void keyboardAndWheel();
    void impossibleFiguresRefused_data();
    void impossibleFiguresRefused();

    void viewerSteps();
    void viewerPrintsAndReopens();
    void viewerButtonOpensOnLatestInvoice();

    void screenshot();

private:
    int threeLineInvoice();
};

void TestStockInScreen::init()
{
    // Each test starts from the master rows inserted by insertStockInMasters.
    startTest(insertStockInMasters);
}

void TestStockInScreen::cleanup()
{
    // Screens opened during a test are deleted so the next test opens its own.
    m_screens.deleteAll();
}

// Supplier 1, contractor 1, sack 10 / crate 20 / box 4, saved.
int TestStockInScreen::threeLineInvoice()
{
    // A saved starting point for the edit, viewer and charge tests; the invoice number comes from
    // saveAndClose.
    StockInScreen *s = openEntry();
    chooseSupplier(s, "12");
    typeLine(s, "بوری", "10");
    typeLine(s, "کریٹ", "20");
    typeLine(s, "ڈبہ", "4");
    return saveAndClose(s);
}

void TestStockInScreen::newScreenStartsClean()
{
    // A stored invoice 7 makes the next number 8, and the contractor balance of 250 shows both as
    // balance and as the total while no line is typed.
    sql("INSERT INTO StinM (InvNo, Dat, SID, CID) VALUES (7, '2024-01-01', 1, 1)");
    sql("UPDATE Contractor SET Balance=250 WHERE CID=1");
    StockInScreen *s = openEntry();

    QCOMPARE(child<QLineEdit>(s, "Text2")->text(), QString("1"));
    QCOMPARE(text(s, "Label5"), showDate(QDate::currentDate()));
    QCOMPARE(child<QDateEdit>(s, "DTP")->date(), QDate::currentDate());
    QCOMPARE(child<QDateEdit>(s, "DTP")->text(), showDate(QDate::currentDate()));
    QCOMPARE(text(s, "Label4"), QString("8"));
    QCOMPARE(text(s, "Label10"), QString("250"));
    QCOMPARE(text(s, "Label8"), QString("250"));
    // Label7 shows a lot key, of which the test fixes only the length of 20.
    QCOMPARE(text(s, "Label7").size(), 20);
    QCOMPARE(child<QComboBox>(s, "Combo3")->currentText(), ListItemText("1", "ہال اے"));
    // One row in the lines grid is the heading with no lines under it; the supplier picker stays
    // hidden.
    QCOMPARE(child<FlexGrid>(s, "MSM")->rows(), 1);
    QVERIFY(!child<FlexGrid>(s, "MSS")->isVisible());
    QCOMPARE(s->invoiceState(), InvoiceState::Clean);
    QCOMPARE(s->windowTitle(), StockInTexts::caption);
    QCOMPARE(s->layoutDirection(), Qt::RightToLeft);
}

void TestStockInScreen::rightsGateButtons_data()
{
    rightsRows("stock-in", 2, "WanButton1", "WanButton2", "stock-in edit gates nothing", 2, Right::Edit);
}

void TestStockInScreen::rightsGateButtons()
{
    checkRightsGate();
}

void TestStockInScreen::mainPath_data()
{
    QTest::addColumn<bool>("deleteSecond");
    QTest::addColumn<QStringList>("loading");
    QTest::addColumn<QString>("balance");
    // Per-line loading: 10 sacks give 50, 20 crates 0 and 4 boxes 10, so with or without the crate
    // line the total is 100 + 60 = 160.
    QTest::newRow("three lines") << false << QStringList{"50", "0", "10"} << "160";
    QTest::newRow("second deleted") << true << QStringList{"50", "10"} << "160";
}

void TestStockInScreen::mainPath()
{
    QFETCH(bool, deleteSecond);
    QFETCH(QStringList, loading);
    QFETCH(QString, balance);
    // The contractor is owed 100 already; this invoice adds 60 either way
    // when the crate line (no loading charge) goes.
    sql("INSERT INTO ContAcc (CID, Dat, SNO, Details, AmtDue, AmtPaid, Balance, Loc, InvNo, RNDT)"
        " VALUES (1, '2024-01-01', 1, 'old', 100, 0, 100, 0, 0, 'MANUAL1')");
    sql("UPDATE Contractor SET Balance=100 WHERE CID=1");
    StockInScreen *s = openEntry();
    chooseSupplier(s, "12");
    QCOMPARE(text(s, "Label2"), QString("O'Brien Farms"));
    QCOMPARE(text(s, "Label3"), QString("Lahore(042)"));
    QCOMPARE(text(s, "Label6"), QString("150"));
    QCOMPARE(focusName(), QString("Text3"));

    typeLine(s, "بوری", "10");
    typeLine(s, "کریٹ", "20");
    typeLine(s, "ڈبہ", "4");
    auto *grid = child<FlexGrid>(s, "MSM");
    QCOMPARE(grid->rows(), 4);
    QCOMPARE(grid->textMatrix(1, 1), QString("3")); // newest first
    // Text2 holds the number the next line will get, one past the lines typed.
    QCOMPARE(child<QLineEdit>(s, "Text2")->text(), QString("4"));
    // Label9 is this invoice's charge and Label8 that charge added to the contractor's earlier
    // balance.
    QCOMPARE(text(s, "Label9"), QString("60"));
    QCOMPARE(text(s, "Label8"), QString("160"));
    QCOMPARE(s->invoiceState(), InvoiceState::Unsaved);
    QVERIFY(m_messenger.isEmpty());

    if (deleteSecond) {
        grid->setCurrentRow(2);
        grid->setFocus();
        // The answer is set ahead of the key press, as the question comes up while Delete is
        // handled; No must be its default button.
        m_messenger.answer(true);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(m_messenger.last().text, StockTexts::deleteQuestion);
        QCOMPARE(m_messenger.last().title, QString("Delete"));
        QVERIFY(!m_messenger.last().defaultYes);
        // The lines left are renumbered without a gap, and the charge stays 60 because the crate
        // line carried none.
        QCOMPARE(column("SELECT SNO || Pack FROM TempStockIn ORDER BY SNO"),
                 (QStringList{"1بوری", "2ڈبہ"}));
        QCOMPARE(child<QLineEdit>(s, "Text2")->text(), QString("3"));
        QCOMPARE(text(s, "Label9"), QString("60"));
        QCOMPARE(s->invoiceState(), InvoiceState::Unsaved);
        m_messenger.clear();
    }

    saveWithYes(s);
    // Saving shows two messages: the question, with No as default, then the information that it
    // was saved.
    QCOMPARE(m_messenger.entries().size(), 2);
    QCOMPARE(m_messenger.entries().first().text, StockTexts::saveQuestion);
    QVERIFY(!m_messenger.entries().first().defaultYes);
    QCOMPARE(m_messenger.last().text, StockInTexts::saved);
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Information);
    QCOMPARE(s->invoiceState(), InvoiceState::Saved);
    QCOMPARE(s->currentInvNo(), 1);
    // One charge row per line with Loc 1, in line order, dated with the invoice date.
    QCOMPARE(column("SELECT AmtDue FROM ContAcc WHERE InvNo=1 AND Loc=1 ORDER BY SNO"), loading);
    QCOMPARE(column("SELECT Balance FROM Contractor WHERE CID=1"), QStringList{balance});
    QCOMPARE(column("SELECT SID || '/' || CID FROM StinM"), QStringList{"12/1"});
    QCOMPARE(column("SELECT DISTINCT Dat FROM ContAcc WHERE Loc=1"), QStringList{isoDate(QDate::currentDate())});

    // Command333 prints one report bound to invoice 1, the supplier name and number joined by a
    // backslash and the phone wrapped so it reads left to right inside the right-to-left caption.
    QTest::mouseClick(child<QPushButton>(s, "Command333"), Qt::LeftButton);
    QCOMPARE(m_reports.requests().size(), 1);
    const ReportRequest r = m_reports.requests().first();
    QCOMPARE(r.layout, QString("rptInvVR"));
    QCOMPARE(r.binds, QVariantList{1});
    QCOMPARE(r.captions.value("Label7"), QString("O'Brien Farms\\12"));
    QCOMPARE(r.captions.value("Label25"), "Lahore(" + isolateLeftToRight("042") + ")");
    QCOMPARE(r.captions.value("Label15"), showDate(QDate::currentDate()));
    QVERIFY(r.withHeading);
}

void TestStockInScreen::supplierPicker()
{
    StockInScreen *s = openEntry();
    // A search text of 1 matches two suppliers, so the picker opens with a heading row and both,
    // and takes the focus.
    chooseSupplier(s, "1");
    auto *picker = child<FlexGrid>(s, "MSS");
    QVERIFY(picker->isVisible());
    QCOMPARE(focusName(), QString("MSS"));
    QCOMPARE(picker->rows(), 3);
    QCOMPARE(picker->textMatrix(0, 2), StockTexts::nameHeading);
    QCOMPARE(picker->textMatrix(1, 1), QString("1"));
    QCOMPARE(picker->textMatrix(2, 1), QString("2"));

    // Down then Return picks the second supplier, closes the picker and fills the supplier fields
    // before focus moves on.
    QTest::keyClick(picker, Qt::Key_Down);
    QTest::keyClick(picker, Qt::Key_Return);
    QVERIFY(!picker->isVisible());
    QCOMPARE(child<QLineEdit>(s, "Text1")->text(), QString("2"));
    QCOMPARE(text(s, "Label2"), QString("کسان 1 سٹور"));
    QCOMPARE(focusName(), QString("Text3"));

    chooseSupplier(s, "1");
    // Escape closes without choosing and returns focus to the search field.
    QTest::keyClick(picker, Qt::Key_Escape);
    QVERIFY(!picker->isVisible());
    QCOMPARE(focusName(), QString("Text1"));

    // Nothing found: silent, and the labels stay.
    chooseSupplier(s, "zzz");
    QVERIFY(m_messenger.isEmpty());
    QCOMPARE(text(s, "Label2"), QString("کسان 1 سٹور"));
}

void TestStockInScreen::fieldCheckKeepsFocus()
{
    StockInScreen *s = openEntry();
    typeInto(s, "Text3", "LES-1");
    pressEnter(s, "Text3");
    pressEnter(s, "Combo1");
    // Enter on an empty marka field shows an Information message and keeps the focus there instead
    // of moving on.
    pressEnter(s, "Text4");
    QCOMPARE(m_messenger.last().text, StockInTexts::enterMarka);
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Information);
    QCOMPARE(focusName(), QString("Text4"));
    // Days of 0 are refused the same way.
    typeInto(s, "Text7", "0");
    pressEnter(s, "Text7");
    QCOMPARE(m_messenger.last().text, StockInTexts::enterDays);
    QCOMPARE(focusName(), QString("Text7"));
}

void TestStockInScreen::rightArrowStepsBack_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // In this right-to-left screen the Right arrow moves back one field; from Combo3 it passes
    // over the extension field Text8 to Text7.
    QTest::newRow("vehicle") << "Text3" << "DTP";
    QTest::newRow("company") << "Combo1" << "Text3";
    QTest::newRow("packing") << "Combo2" << "Text4";
    QTest::newRow("rate") << "Text5" << "Text6";
    QTest::newRow("godown skips extension") << "Combo3" << "Text7";
    QTest::newRow("quantity") << "Text9" << "Combo3";
}

void TestStockInScreen::rightArrowStepsBack()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    StockInScreen *s = openEntry();
    QWidget *w = s->findChild<QWidget *>(from);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Right);
    QCOMPARE(focusName(), to);
}

void TestStockInScreen::packingDefaultsAndArrows()
{
    StockInScreen *s = openEntry();
    auto *rate = child<QLineEdit>(s, "Text5");
    auto *extension = child<QLineEdit>(s, "Text8");
    auto *pack = child<QComboBox>(s, "Combo2");

    // Typing the sack packing fills rate 25 and extension 7 from its terms.
    typeInto(s, "Combo2", "بوری");
    QCOMPARE(rate->text(), QString("25"));
    QCOMPARE(extension->text(), QString("7"));
    // A typed rate stays when the packing changes...
    typeInto(s, "Text5", "30");
    typeInto(s, "Combo2", "ڈبہ");
    QCOMPARE(rate->text(), QString("30"));
    // ...but the arrow keys overwrite it from the packing chosen.
    const int box = pack->findText("ڈبہ");
    pack->setCurrentIndex(box);
    QTest::keyClick(pack, Qt::Key_Down);
    const QString chosen = pack->currentText();
    // Down from the box item moves to another packing unless the box is already last, in which
    // case the choice stays.
    QVERIFY(chosen != "ڈبہ" || box == pack->count() - 1);
    QCOMPARE(rate->text(), StockInChecks::packingTerms(chosen).rate);
    QCOMPARE(extension->text(), StockInChecks::packingTerms(chosen).excess);

    // On the extension field Up from 1 gives 7, and Down gives 1 both from 7 and from 3.
    extension->setText("1");
    extension->setFocus();
    QTest::keyClick(extension, Qt::Key_Up);
    QCOMPARE(extension->text(), QString("7"));
    QTest::keyClick(extension, Qt::Key_Down);
    QCOMPARE(extension->text(), QString("1"));
    extension->setText("3");
    QTest::keyClick(extension, Qt::Key_Down);
    QCOMPARE(extension->text(), QString("1"));
}

void TestStockInScreen::listsTakeArrowsNotTyping_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("balanceAfterDown");
    // Label10 shows the chosen contractor's balance: 75 after Down on the contractor list, and 0
    // after Down on the godown list, which leaves contractor 1 chosen.
    QTest::newRow("godown") << "Combo3" << "0";
    QTest::newRow("contractor") << "Combo4" << "75";
}

void TestStockInScreen::listsTakeArrowsNotTyping()
{
    QFETCH(QString, list);
    QFETCH(QString, balanceAfterDown);
    sql("UPDATE Contractor SET Balance=75 WHERE CID=2");
    StockInScreen *s = openEntry();
    auto *box = child<QComboBox>(s, list);
    box->setFocus();
    QCOMPARE(box->currentIndex(), 0);
    // A typed "2" would pick the item numbered 2 by its first letter.
    QTest::keyClicks(box, "2x");
    QCOMPARE(box->currentIndex(), 0);
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), 1);
    QCOMPARE(text(s, "Label10"), balanceAfterDown);
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->currentIndex(), 0);
}

void TestStockInScreen::incompleteLineRefused()
{
    StockInScreen *s = openEntry();
    typeLine(s, "بوری", "10");
    m_messenger.clear();
    // With the marka cleared the next quantity Enter finds the line incomplete: a Critical
    // message, focus on the empty field and no second line.
    child<QLineEdit>(s, "Text4")->clear();
    typeInto(s, "Text9", "5");
    pressEnter(s, "Text9");
    QCOMPARE(m_messenger.last().text, StockInTexts::completeLine);
    QCOMPARE(m_messenger.last().title, StockInTexts::incompleteTitle);
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Critical);
    QCOMPARE(focusName(), QString("Text4"));
    QCOMPARE(StockInWorkTable::lineCount(), 1);
}

void TestStockInScreen::doubleClickedLineIsChanged()
{
    StockInScreen *s = openEntry();
    typeLine(s, "بوری", "10");
    typeLine(s, "ڈبہ", "4");
    const QString firstKey = column("SELECT RNDT FROM TempStockIn WHERE SNO=1").value(0);
    auto *grid = child<FlexGrid>(s, "MSM");
    const QRect cell = grid->visualRect(grid->model()->index(1, 4)); // row 2 = line 1
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());

    // Double-click loads the line into the entry fields for changing: number, quantity, packing
    // and lot key, with the first field marked yellow and given focus.
    QVERIFY(s->isLineEdit());
    QCOMPARE(child<QLineEdit>(s, "Text2")->text(), QString("1"));
    QCOMPARE(child<QLineEdit>(s, "Text9")->text(), QString("10"));
    QCOMPARE(child<QComboBox>(s, "Combo2")->currentText(), QString("بوری"));
    QCOMPARE(text(s, "Label7"), firstKey);
    QCOMPARE(child<QLineEdit>(s, "Text3")->palette().color(QPalette::Base), QColor(Qt::yellow));
    QCOMPARE(child<QLineEdit>(s, "Text7")->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(focusName(), QString("Text3"));

    // Enter writes the change back under the same SNO and key; the entry row then returns to
    // new-line mode with a different key and next number 3.
    typeInto(s, "Text9", "12");
    pressEnter(s, "Text9");
    QVERIFY(!s->isLineEdit());
    QCOMPARE(column("SELECT SNO || ':' || RNDT || ':' || CAST(Qty AS INTEGER) FROM TempStockIn ORDER BY SNO"),
             (QStringList{"1:" + firstKey + ":12", column("SELECT '2:' || RNDT || ':4' FROM TempStockIn WHERE SNO=2").value(0)}));
    QVERIFY(text(s, "Label7") != firstKey);
    QCOMPARE(child<QLineEdit>(s, "Text2")->text(), QString("3"));
    QCOMPARE(text(s, "Label9"), QString("70"));
}

void TestStockInScreen::clearAndCloseAsk_data()
{
    clearAndCloseRows();
}

void TestStockInScreen::clearAndCloseAsk()
{
    QFETCH(QString, button);
    QFETCH(bool, yes);
    StockInScreen *s = openEntry();
    typeLine(s, "بوری", "10");
    clickAndAnswer(s);

    // Command444 clears and Command555 closes; only a Yes clears the lines or hides the screen.
    const bool cleared = yes && button == "Command444";
    QCOMPARE(StockInWorkTable::lineCount(), cleared ? 0 : 1);
    QCOMPARE(s->invoiceState(), cleared ? InvoiceState::Clean : InvoiceState::Unsaved);
    QCOMPARE(s->isVisible(), !(yes && button == "Command555"));

    // A clean screen clears and closes without a word.
    m_messenger.clear();
    // With nothing typed neither button asks, so Close hides the screen at once.
    if (s->isVisible() && s->invoiceState() == InvoiceState::Clean) {
        QTest::mouseClick(child<QPushButton>(s, "Command555"), Qt::LeftButton);
        QVERIFY(m_messenger.isEmpty());
        QVERIFY(!s->isVisible());
    }
}

void TestStockInScreen::savedInvoiceTakesNoMoreLines()
{
    StockInScreen *s = openEntry();
    chooseSupplier(s, "12");
    typeLine(s, "بوری", "10");
    saveWithYes(s);
    m_messenger.clear();

    // Once saved, Enter on quantity or vehicle adds nothing and raises no message.
    typeInto(s, "Text9", "5");
    pressEnter(s, "Text9");
    typeInto(s, "Text3", "");
    pressEnter(s, "Text3");
    QCOMPARE(StockInWorkTable::lineCount(), 1);
    QCOMPARE(s->invoiceState(), InvoiceState::Saved);
    QVERIFY(m_messenger.isEmpty());

    checkSavedOnce(s, {"Stockin", "StinM"});
}

void TestStockInScreen::nameFragmentRefusedAtSave()
{
    StockInScreen *s = openEntry();
    typeLine(s, "بوری", "10");
    typeInto(s, "Text1", "علی"); // typed, never looked up
    // Text that is not a supplier number and was never looked up is refused at save, focus goes
    // back to the supplier field and the invoice stays unsaved.
    saveWithYes(s);
    QCOMPARE(m_messenger.last().text, StockTexts::unknownSupplier);
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Critical);
    QCOMPARE(focusName(), QString("Text1"));
    QCOMPARE(s->invoiceState(), InvoiceState::Unsaved);

    // A number typed but not looked up is good enough.
    typeInto(s, "Text1", "2");
    saveWithYes(s);
    QCOMPARE(s->invoiceState(), InvoiceState::Saved);
    QCOMPARE(column("SELECT SID FROM StinM"), QStringList{"2"});
}

void TestStockInScreen::printRules()
{
    StockInScreen *s = openEntry();
    auto *print = child<QPushButton>(s, "Command333");
    // Printing an empty screen does nothing and says nothing; with unsaved lines it asks to save
    // first and sends no report.
    QTest::mouseClick(print, Qt::LeftButton);
    QVERIFY(m_reports.requests().isEmpty());
    QVERIFY(m_messenger.isEmpty());

    typeLine(s, "بوری", "10");
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(m_messenger.last().text, StockTexts::saveBeforePrint);
    QCOMPARE(m_messenger.last().title, StockTexts::printTitle);
    QVERIFY(m_reports.requests().isEmpty());

    // A report that cannot be shown says why.
    chooseSupplier(s, "12");
    saveWithYes(s);
    m_reports.failWith("layout missing");
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(m_messenger.last().title, QString("Error"));
    QCOMPARE(m_messenger.last().text, QString("layout missing"));
}

void TestStockInScreen::supplierStatement()
{
    StockInScreen *s = openEntry();
    checkStatementButton(s, "WanButton2");
}

void TestStockInScreen::resaveKeepsKeysAndIssues()
{
    const int invNo = threeLineInvoice();
    const QString lots = "SELECT SNO || ':' || RNDT || ':' || DateIn || ':' || CAST(QtyIssue AS INTEGER)"
                         " || ':' || CAST(QtyBal AS INTEGER) FROM Stockin ORDER BY SNO";
    const QString sackKey = column("SELECT RNDT FROM Stockin WHERE SNO=1").value(0);
    // An issue of 6 bags from the sack lot, with UpdateLotQty recomputing its issued and balance
    // figures, gives the resave something it must keep.
    sql("INSERT INTO StockIssue (IssNo, SNO, RNDT, QtyOut) VALUES (1, 1, ?, 6)", {sackKey});
    UpdateLotQty(sackKey);
    // A leap-day invoice date checks that the stored date survives loading and saving.
    sql("UPDATE StinM SET Dat='2024-02-29'");
    const QStringList before = column(lots);

    StockInScreen *s = openEntry();
    QVERIFY(s->EditStockIn(invNo));
    // Loading a stored invoice leaves it Clean and marks it as existing, with its number, date,
    // contractor and lines shown.
    QCOMPARE(s->invoiceState(), InvoiceState::Clean);
    QVERIFY(s->isExistingInvoice());
    QCOMPARE(text(s, "Label4"), QString::number(invNo));
    QCOMPARE(text(s, "Label5"), QString("29-Feb-2024"));
    QCOMPARE(text(s, "Label3"), QString("Lahore (042)"));
    QCOMPARE(ListItemKey(child<QComboBox>(s, "Combo4")->currentText()), 1);
    QCOMPARE(child<QLineEdit>(s, "Text2")->text(), QString("4"));
    QCOMPARE(text(s, "Label9"), QString("60"));
    QCOMPARE(focusName(), QString("Text3"));

    saveWithYes(s);
    QCOMPARE(s->invoiceState(), InvoiceState::Saved);
    // Resaving keeps each lot's key, DateIn and issue figures, the sack lot still at 6 issued and
    // 4 left of 10; charge rows stay three and the contractor balance 60, so nothing is posted
    // twice.
    QCOMPARE(column(lots), before);
    QCOMPARE(before.first().section(':', 3), QString("6:4"));
    QCOMPARE(scalar("SELECT COUNT(*) FROM ContAcc WHERE Loc=1").toInt(), 3);
    QCOMPARE(column("SELECT Dat FROM StinM"), QStringList{"2024-02-29"});
    QCOMPARE(column("SELECT Balance FROM Contractor WHERE CID=1"), QStringList{"60"});

    // A second save without changes is refused as already saved.
    saveWithYes(s);
    QCOMPARE(m_messenger.last().text, StockTexts::alreadySaved);
}

void TestStockInScreen::editOverUnsavedLinesAsks()
{
    const int invNo = threeLineInvoice();
    StockInScreen *s = openEntry();
    typeLine(s, "بوری", "99");
    m_messenger.clear();
    // Answering No to the clear question keeps the unsaved line and abandons the loading.
    m_messenger.answer(false);
    QVERIFY(!s->EditStockIn(invNo));
    QCOMPARE(m_messenger.last().title, StockTexts::clearTitle);
    QCOMPARE(column("SELECT CAST(Qty AS INTEGER) FROM TempStockIn"), QStringList{"99"});
    QCOMPARE(s->invoiceState(), InvoiceState::Unsaved);

    // With Yes the lines are cleared first; a number with no stored invoice then shows as a new
    // invoice, not an existing one.
    m_messenger.answer(true);
    QVERIFY(s->EditStockIn(invNo + 1)); // no such invoice: left cleared
    QCOMPARE(StockInWorkTable::lineCount(), 0);
    QVERIFY(!s->isExistingInvoice());
    QCOMPARE(text(s, "Label4"), QString::number(invNo + 1));
}

void TestStockInScreen::faultInSaveLeavesDatabaseUnchanged()
{
    StockInScreen *s = openEntry();
    chooseSupplier(s, "12");
    typeLine(s, "بوری", "10");
    typeLine(s, "ڈبہ", "4");
    // A failed save must leave all three tables unchanged, the invoice Unsaved and the contractor
    // balance still 0.
    saveOnFullDisk(s, {"StinM", "Stockin", "ContAcc"});
    QCOMPARE(s->invoiceState(), InvoiceState::Unsaved);
    QCOMPARE(column("SELECT Balance FROM Contractor WHERE CID=1"), QStringList{"0"});

    // The same lines then save normally, giving one charge row for each of the two lines.
    saveWithYes(s);
    QCOMPARE(s->invoiceState(), InvoiceState::Saved);
    QCOMPARE(scalar("SELECT COUNT(*) FROM ContAcc").toInt(), 2);
}

void TestStockInScreen::reloadedLineKeepsItsGodown()
{
    StockInScreen *s = openEntry();
    auto *godown = child<QComboBox>(s, "Combo3");
    // The first line goes to the second godown; the list then shows the first.
    typeInto(s, "Text3", "LES-4412");
    godown->setCurrentIndex(1);
    typeLine(s, "بوری", "10");
    QCOMPARE(column("SELECT GID || ':' || GName FROM TempStockIn"), QStringList{QString::fromUtf8("2:ہال بی")});
    // The list is moved away before the double-click so that index 1 afterwards can only come from
    // the stored line.
    godown->setCurrentIndex(0);

    auto *grid = child<FlexGrid>(s, "MSM");
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 4)).center());
    QVERIFY(s->isLineEdit());
    QCOMPARE(godown->currentIndex(), 1);
    pressEnter(s, "Text9");
    // Enter writes the line back with its own godown.
    QCOMPARE(column("SELECT GID FROM TempStockIn"), QStringList{"2"});
}

void TestStockInScreen::keysOfTenThousandAndMore()
{
    // Five-digit godown and contractor numbers check that the key is read whole from the list
    // text, both into the work table and into the saved rows.
    sql("INSERT INTO Godown (GID, GName) VALUES (1000, 'g1000'), (10000, 'g10000')");
    sql("INSERT INTO Contractor (CID, CName, Balance) VALUES (1000, 'c1000', 0), (12345, 'c12345', 40)");
    StockInScreen *s = openEntry();
    auto *godown = child<QComboBox>(s, "Combo3");
    auto *contractor = child<QComboBox>(s, "Combo4");
    godown->setCurrentIndex(godown->findText(ListItemText("10000", "g10000")));
    contractor->setCurrentIndex(contractor->findText(ListItemText("12345", "c12345")));
    // Choosing contractor 12345 shows its balance of 40.
    QCOMPARE(text(s, "Label10"), QString("40"));
    chooseSupplier(s, "12");
    typeLine(s, "بوری", "10");
    QCOMPARE(column("SELECT GID || ':' || GName FROM TempStockIn"), QStringList{"10000:g10000"});
    saveWithYes(s);
    QCOMPARE(column("SELECT CID FROM StinM"), QStringList{"12345"});
    QCOMPARE(column("SELECT DISTINCT CID FROM ContAcc"), QStringList{"12345"});
}

void TestStockInScreen::reopenedInvoiceCountsItsChargesOnce()
{
    const int invNo = threeLineInvoice(); // loading 10x5 + 4x2.5 = 60 to contractor 1
    QCOMPARE(column("SELECT Balance FROM Contractor WHERE CID=1"), QStringList{"60"});
    StockInScreen *s = openEntry();
    QVERIFY(s->EditStockIn(invNo));
    // Reopened, the balance label shows the contractor without this invoice's 60, so adding Label9
    // gives 60 again rather than 120.
    QCOMPARE(text(s, "Label10"), QString("0"));
    QCOMPARE(text(s, "Label9"), QString("60"));
    QCOMPARE(text(s, "Label8"), QString("60"));
}

void TestStockInScreen::postingAndPrintNameTheStoredSupplier()
{
    StockInScreen *s = openEntry();
    chooseSupplier(s, "12");
    typeLine(s, "بوری", "10");
    // A label left stale names another supplier than the box.
    child<QLabel>(s, "Label2")->setText("stale");
    child<QLabel>(s, "Label3")->setText("stale");
    saveWithYes(s);
    // The posting text and the print captions come from supplier 12 as stored, not from the
    // labels.
    QCOMPARE(column("SELECT DISTINCT Details FROM ContAcc"), QStringList{"Load for O'Brien Farms Inv No:1"});
    click(s, "Command333");
    QCOMPARE(m_reports.requests().size(), 1);
    QCOMPARE(m_reports.requests().first().captions.value("Label7"), QString("O'Brien Farms\\12"));
    QCOMPARE(m_reports.requests().first().captions.value("Label25"), "Lahore(" + isolateLeftToRight("042") + ")");
}

// Through real keys: a typed date, Enter on the focused save button, and a
// wheel over a list that does not have the focus.
void TestStockInScreen::keyboardAndWheel()
{
    // The guard filters events for the whole application so the wheel sent to the packing list,
    // which lacks focus, can be stopped; it is removed before the typing that follows.
    WheelGuard guard;
    qApp->installEventFilter(&guard);
    StockInScreen *s = openEntry();
    auto *date = child<QDateEdit>(s, "DTP");
    const QDate typed = QDate::currentDate().addDays(-3);
    date->setFocus(Qt::TabFocusReason);
    // Ctrl+A selects the whole date so the typed day, month and two-digit year replace it; Enter
    // must keep exactly that date.
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(date, typed.toString("dd/MM/yy"));
    pressEnter(s, "DTP");
    QCOMPARE(date->date(), typed);
    QCOMPARE(date->text(), showDate(typed));

    auto *pack = child<QComboBox>(s, "Combo2");
    const QString before = pack->currentText();
    QWheelEvent wheel(QPointF(5, 5), pack->mapToGlobal(QPointF(5, 5)), {}, {0, -120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pack, &wheel);
    QCOMPARE(pack->currentText(), before);
    qApp->removeEventFilter(&guard);

    chooseSupplier(s, "12");
    typeLine(s, "بوری", "10");
    auto *save = child<QPushButton>(s, "Command111");
    save->setFocus();
    m_messenger.answer(true);
    // Return on the focused save button saves as a click would, and DateIn takes the typed date.
    QTest::keyClick(save, Qt::Key_Return);
    QCOMPARE(s->invoiceState(), InvoiceState::Saved);
    QCOMPARE(column("SELECT DateIn FROM Stockin"), QStringList{isoDate(typed)});
}

void TestStockInScreen::impossibleFiguresRefused_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("focus");
    // Each refused figure gives one message, keeps focus on its field and leaves the stored line
    // at 10 bags, 30 days and rate 25.
    QTest::newRow("negative quantity") << "Text9" << "-50" << "Text9";
    QTest::newRow("quantity under one bag") << "Text9" << "0.4" << "Text9";
    QTest::newRow("negative days") << "Text7" << "-30" << "Text7";
    QTest::newRow("negative rate") << "Text5" << "-25" << "Text5";
    // Urdu digits with the Urdu decimal mark are accepted with no message and stored as 12.5; the
    // empty focus column marks this row.
    QTest::newRow("Urdu decimal read whole") << "Text9" << QString::fromUtf8("۱۲۔۵") << "";
}

void TestStockInScreen::impossibleFiguresRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, focus);
    StockInScreen *s = openEntry();
    typeLine(s, "بوری", "10");
    auto *grid = child<FlexGrid>(s, "MSM");
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 4)).center());
    // The figure is set while the line is in change mode, so Enter on the quantity tries to write
    // it over the stored line.
    child<QLineEdit>(s, box)->setText(typed);
    pressEnter(s, "Text9");
    if (focus.isEmpty()) {
        QVERIFY(m_messenger.isEmpty());
        QCOMPARE(column("SELECT Qty FROM TempStockIn"), QStringList{"12.5"});
        return;
    }
    QCOMPARE(m_messenger.entries().size(), 1);
    QCOMPARE(focusName(), focus);
    QCOMPARE(column("SELECT CAST(Qty AS INTEGER) || ':' || CAST(PDays AS INTEGER) || ':' || CAST(PRate AS INTEGER)"
                    " FROM TempStockIn"),
             QStringList{"10:30:25"});
}

void TestStockInScreen::viewerSteps()
{
    // Five one-line invoices, each quantity 10 times the invoice number, so column 13 of the grid
    // tells which invoice is shown.
    for (int n = 1; n <= 5; ++n) {
        sql("INSERT INTO StinM (InvNo, Dat, SID, CID) VALUES (?, '2024-03-05', 1, 1)", {n});
        sql("INSERT INTO Stockin (InvNo, SNO, RNDT, DateIn, Pack, Qty, GID) VALUES (?, 1, ?, '2024-03-05', 'بوری', ?, 1)",
            {n, QString("LOT%1").arg(n), n * 10});
    }
    StockInViewScreen *v = openViewer();
    const auto [number, grid, previous, next] = viewerControls(v);
    // The viewer opens on the newest invoice and records it as the last document number.
    QCOMPARE(v->currentInvNo(), 5);
    QCOMPARE(m_ctx.lastDocumentNo, 5);
    QCOMPARE(grid->textMatrix(1, 13), QString("50"));
    QCOMPARE(text(v, "Label1(9)"), QString("      ٹھيکدار:     اکرم لیبر منڈی"));
    QCOMPARE(text(v, "Label3"), QString("ملتان روڈ  (0300 )"));

    // Next on the newest invoice stays there.
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(v->currentInvNo(), 5);
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(previous, Qt::LeftButton);
    QCOMPARE(v->currentInvNo(), 1);
    QCOMPARE(number->text(), QString("1"));
    QCOMPARE(grid->textMatrix(1, 13), QString("10"));
    // On the number field Up steps forward and Down back, and Down at invoice 1 stays.
    QTest::keyClick(number, Qt::Key_Down);
    QCOMPARE(v->currentInvNo(), 1);
    QTest::keyClick(number, Qt::Key_Up);
    QCOMPARE(v->currentInvNo(), 2);

    number->setFocus();
    number->clear();
    // Only digits are taken into the number; Return shows invoice 9, which has no rows, so the
    // grid keeps just its heading and the supplier fields are empty.
    QTest::keyClicks(number, "9x");
    QCOMPARE(number->text(), QString("9"));
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(v->currentInvNo(), 9);
    QCOMPARE(grid->rows(), 1);
    QVERIFY(child<QLineEdit>(v, "Text1")->text().isEmpty());
    QVERIFY(text(v, "Label2").isEmpty());
    // Next from 9 stays, and Previous goes to 8, which is also empty.
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(v->currentInvNo(), 9);
    QTest::mouseClick(previous, Qt::LeftButton);
    QCOMPARE(v->currentInvNo(), 8);
    QCOMPARE(grid->rows(), 1);

    // Return on an empty number restores the invoice shown.
    number->clear();
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(number->text(), QString("8"));
    QCOMPARE(v->currentInvNo(), 8);
    QTest::mouseClick(child<QPushButton>(v, "Command333"), Qt::LeftButton);
    QVERIFY(m_reports.requests().isEmpty()); // nothing to print

    // An invoice saved meanwhile becomes reachable once another is shown.
    sql("INSERT INTO StinM (InvNo, Dat, SID, CID) VALUES (10, '2024-03-05', 1, 1)");
    // Previous moves to 7; the four Nexts then reach 8, 9 and 10, and the last one stays at 10.
    QTest::mouseClick(previous, Qt::LeftButton);
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(v->currentInvNo(), 10);
}

void TestStockInScreen::viewerPrintsAndReopens()
{
    const int invNo = threeLineInvoice();
    StockInScreen *entry = nullptr;
    StockInViewScreen *v = viewerOpeningInto(entry);
    const ReportRequest r = printed(v);
    QCOMPARE(r.layout, QString("rptInvVR"));
    QCOMPARE(r.binds, QVariantList{invNo});
    // The viewer's caption puts the supplier number before the name, the reverse of the entry
    // screen's print.
    QCOMPARE(r.captions.value("Label7"), QString("12\\O'Brien Farms"));

    // WanButton2 requests the supplier statement report.
    QTest::mouseClick(child<QPushButton>(v, "WanButton2"), Qt::LeftButton);
    QCOMPARE(m_reports.requests().last().layout, QString("rptSuppAcc"));

    // WanButton6 opens the entry screen on the shown invoice with its three lines and heading,
    // while the viewer stays open.
    QTest::mouseClick(child<QPushButton>(v, "WanButton6"), Qt::LeftButton);
    QVERIFY(entry);
    QVERIFY(entry->isExistingInvoice());
    QCOMPARE(entry->currentInvNo(), invNo);
    QCOMPARE(child<FlexGrid>(entry, "MSM")->rows(), 4);
    QVERIFY(v->isVisible());

    // Printed from the entry screen the same lines come out.
    QTest::mouseClick(child<QPushButton>(entry, "Command333"), Qt::LeftButton);
    // Both screens must request the same query and binds for the invoice.
    QCOMPARE(m_reports.requests().last().sql, r.sql);
    QCOMPARE(m_reports.requests().last().binds, r.binds);
}

void TestStockInScreen::viewerButtonOpensOnLatestInvoice()
{
    for (int n = 1; n <= 3; ++n) {
        sql("INSERT INTO StinM (InvNo, Dat, SID, CID) VALUES (?, '2024-03-05', 1, 1)", {n});
        sql("INSERT INTO Stockin (InvNo, SNO, RNDT, DateIn, Pack, Qty, GID) VALUES (?, 1, ?, '2024-03-05', 'بوری', ?, 1)",
            {n, QString("LOT%1").arg(n), n * 10});
    }
    // The real registry builds the screens here, and m_ctx.screens points at it so the entry
    // screen's button can reach the viewer; it is cleared at the end because screens is local.
    ProgramScreens screens(m_ctx, m_screens);
    m_ctx.screens = &screens;
    auto *entry = qobject_cast<StockInScreen *>(screens.openScreen("frmStockIn", -1));
    QVERIFY(entry);
    auto *button = child<QPushButton>(entry, "WanButton1");

    // WanButton1 opens the viewer; the test then asks for it by form name and gets the same cached
    // widget.
    QTest::mouseClick(button, Qt::LeftButton);
    auto *viewer = qobject_cast<StockInViewScreen *>(screens.openScreen("frmStockInVw", -1));
    QVERIFY(viewer);
    QCOMPARE(viewer->currentInvNo(), 3);
    QCOMPARE(child<QLineEdit>(viewer, "Text2")->text(), QString("3"));
    QCOMPARE(child<QLineEdit>(viewer, "Text1")->text(), QString("1"));
    // Two grid rows: the heading and the single line of 30 bags.
    QCOMPARE(child<FlexGrid>(viewer, "MSM")->rows(), 2);
    QCOMPARE(child<FlexGrid>(viewer, "MSM")->textMatrix(1, 13), QString("30"));

    // Open on an older invoice, the viewer starts again from the newest.
    QTest::mouseClick(child<QPushButton>(viewer, "Command7"), Qt::LeftButton);
    QCOMPARE(viewer->currentInvNo(), 2);
    // Invoice 4, for supplier 2, is added while the viewer is open; the entry button pressed again
    // must show it with its supplier.
    sql("INSERT INTO StinM (InvNo, Dat, SID, CID) VALUES (4, '2024-03-06', 2, 1)");
    sql("INSERT INTO Stockin (InvNo, SNO, RNDT, DateIn, Pack, Qty, GID) VALUES (4, 1, 'LOT4', '2024-03-06', 'بوری', 40, 1)");
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(viewer->currentInvNo(), 4);
    QCOMPARE(child<QLineEdit>(viewer, "Text2")->text(), QString("4"));
    QCOMPARE(child<QLineEdit>(viewer, "Text1")->text(), QString("2"));
    QCOMPARE(text(viewer, "Label2"), QString("کسان 1 سٹور"));
    QCOMPARE(child<FlexGrid>(viewer, "MSM")->textMatrix(1, 13), QString("40"));
    m_ctx.screens = nullptr;
}

void TestStockInScreen::screenshot()
{
    const QString folder = qEnvironmentVariable("KESTA_SHOTS");
    // Skipped unless the environment variable names a folder for the picture.
    if (folder.isEmpty())
        QSKIP("set KESTA_SHOTS to a folder to keep a picture of the screen");
    StockInScreen *s = openEntry();
    s->resize(1120, 720);
    chooseSupplier(s, "1");
    // Return in the picker takes the first supplier found for 1.
    QTest::keyClick(child<FlexGrid>(s, "MSS"), Qt::Key_Return);
    typeLine(s, "بوری", "10");
    typeLine(s, "کریٹ", "20");
    typeLine(s, "ڈبہ", "4");
    keepPictures(s, "rptInvVR", folder, "stockin", 1120);
}

QTEST_MAIN(TestStockInScreen)
#include "tst_stockinscreen.moc"
#include "store/textutil.h"
