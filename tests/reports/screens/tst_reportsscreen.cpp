/*
 * Drives the reports screen through its public widgets and checks what it shows against the test
 * database and the report requests it hands on. Each test runs on a fresh database loaded with the
 * reports fixture, with Report rights on every section unless the test narrows them. The screen
 * records report requests in a RecordingReports object instead of printing, and shows its messages
 * through a ScriptedMessenger instead of dialogs. Several tests take a recorded request and rerun
 * its SQL, or build its layout into a PageModel, to prove that the on-screen list and the printed
 * report agree.
 */
#include "reports/reportbuilder.h"
#include "reports/reportpainter.h"
#include "reports/reportstexts.h"
#include "reports/screens/reportsscreen.h"
#include "shell/appcontext.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "ui/flexgrid.h"

#include "../../accounts/screens/workbookreader.h"
#include "../reportsfixture.h"
#include "recordingreports.h"
#include "screentest.h"
#include "scriptedmessenger.h"
#include "testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Collects every item text of the named combo box in list order, blank items included, so a test
// can compare a whole list at once.
QStringList items(QWidget *screen, const QString &name)
{
    auto *list = child<QComboBox>(screen, name);
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

void choose(QWidget *screen, const QString &name, const QString &item)
{
    auto *list = child<QComboBox>(screen, name);
    // A missing item stops the whole run through qFatal rather than failing one test, because
    // every later step would act on the wrong selection.
    const int i = list->findText(item);
    if (i < 0)
        qFatal("no item %s in %s", qPrintable(item), qPrintable(name));
    list->setCurrentIndex(i);
}

// Steps a test takes on the screen: "tick:Check8", "untick:Check6",
// "choose:Combo8:<item>", "type:Text1:<text>".
void act(QWidget *screen, const QStringList &steps)
{
    for (const QString &step : steps) {
        // The item or text is rebuilt from everything after the second colon, so "type:Text1:a:b"
        // types "a:b" and items holding a colon still work.
        const QStringList parts = step.split(':');
        if (parts[0] == "tick" || parts[0] == "untick")
            child<QCheckBox>(screen, parts[1])->setChecked(parts[0] == "tick");
        else if (parts[0] == "choose")
            choose(screen, parts[1], parts.mid(2).join(':'));
        else if (parts[0] == "type")
            child<QLineEdit>(screen, parts[1])->setText(parts.mid(2).join(':'));
        else
            qFatal("unknown step %s", qPrintable(step));
    }
}

QList<QStringList> gridRows(FlexGrid *grid)
{
    QList<QStringList> rows;
    // Row 0 and column 0 are skipped: row 0 holds the headings (column 2 of it reads "گودام" in
    // supplierChoiceRefillsMarkings) and column 0 is the zero-width column listAndReportAgree
    // checks, so the result holds only the visible data cells.
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList row;
        for (int c = 1; c < grid->cols(); ++c)
            row << grid->textMatrix(r, c);
        rows << row;
    }
    return rows;
}

QList<QStringList> statementRows(const ReportRequest &request)
{
    // Reruns the recorded request's own SQL and binds, giving the rows the report would print. A
    // NULL value becomes "0" so these rows can be compared as text with the grid's cells.
    QSqlQuery q = runQuery(request.sql, request.binds);
    QList<QStringList> rows;
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < q.record().count(); ++c)
            row << (q.value(c).isNull() ? QStringLiteral("0") : q.value(c).toString());
        rows << row;
    }
    return rows;
}

QString item(int key, const QString &name)
{
    // Builds a combo item for a keyed record in the same form the screen uses for its lists, so
    // expected lists can be written as key and name.
    return ListItemText(QString::number(key), name);
}

const QString kGodown1 = item(1, "ہال اے");
const QString kGodown2 = item(2, "ہال بی");
const QString kSupplier1 = item(1, "علی فارم");

// Names the three widgets of one page: the button that fills the list, the button that sends the
// report, and the grid that shows the list.
struct PageButtons
{
    const char *list;
    const char *report;
    const char *grid;
};
// Indexed by page number 0 to 5, the same number given to setPage and used for the tab index, so a
// data row can name a page and reach its buttons and grid.
const PageButtons kButtons[] = {
    {"Command1", "Command2", "MSG"},      {"WanButton1", "WanButton2", "MSSp"},
    {"WanButton3", "WanButton4", "MSSn"}, {"WanButton5", "WanButton6", "MSStO"},
    {"WanButton7", "WanButton8", "MSRec"}, {"WanButton9", "WanButton10", "MSPd"},
};

} // namespace

class TestReportsScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithListsAndDates();
    void checkBoxesGovernTheirControls_data();
    void checkBoxesGovernTheirControls();
    void rightsEnablePages_data();
    void rightsEnablePages();
    void listAndReportAgree_data();
    void listAndReportAgree();
    void supplierChoiceRefillsMarkings();
    void emptyCriterionRefused_data();
    void emptyCriterionRefused();
    void listsAreChosenNotTyped();
    void reportFailureShown();
    void pageChosenFromOutside();
    void agingReports();
    void agingRights_data();
    void agingRights();

    void screenshot();

private:
    ReportsScreen *open();

    ScriptedMessenger m_messenger;
    RecordingReports m_reports;
    // Rebuilt in init before each test, so rights narrowed by one test never reach the next.
    AppContext m_ctx;
    // Keeps every screen from open so cleanup can delete it after each test.
    OpenedScreens m_screens;
};

void TestReportsScreen::init()
{
    // A fresh database and fixture for every test, so rows deleted by emptyCriterionRefused do not
    // vanish from later tests.
    openTestDatabase();
    insertReportsFixture();
    m_messenger.clear();
    m_reports.clear();
    // Resets the failure text set by reportFailureShown, so no later test sees a report failure.
    m_reports.failWith(QString());
    m_ctx = AppContext();
    m_ctx.messenger = &m_messenger;
    m_ctx.reports = &m_reports;
    // Report right on every section enables all pages by default; rightsEnablePages and
    // agingRights clear this and grant only the sections they test.
    for (int section = 1; section <= SessionRights::kSections; ++section)
        m_ctx.session.rights.set(section, Right::Report, true);
}

void TestReportsScreen::cleanup()
{
    m_screens.deleteAll();
}

ReportsScreen *TestReportsScreen::open()
{
    auto *s = new ReportsScreen(m_ctx);
    // The fixed size gives the screen room for every page's controls, and the screenshot test
    // later widens it for pictures.
    s->resize(1400, 800);
    return m_screens.show(s);
}

void TestReportsScreen::opensWithListsAndDates()
{
    ReportsScreen *s = open();
    QCOMPARE(s->objectName(), QString("frmReports"));
    QCOMPARE(s->windowTitle(), QString(ReportsTexts::kScreenTitle));

    QCOMPARE(items(s, "Combo1"), (QStringList{kGodown1, kGodown2}));
    // Combo3 carries a leading blank item besides the two godowns; Combo1 and Combo8 do not.
    QCOMPARE(items(s, "Combo3"), (QStringList{"", kGodown1, kGodown2}));
    QCOMPARE(items(s, "Combo8"), (QStringList{kGodown1, kGodown2}));
    // Suppliers by name; the first of them has no stock, so no markings.
    const QStringList suppliers{item(3, "زاہد"), kSupplier1, item(2, "کسان سٹور")};
    for (const char *name : {"Combo2", "Combo4", "Combo9", "Combo10"})
        QCOMPARE(items(s, name), suppliers);
    QCOMPARE(items(s, "Combo12"), QStringList{});
    QCOMPARE(items(s, "Combo6"), (QStringList{"بوری", "کریٹ"}));
    QCOMPARE(items(s, "Combo11"), (QStringList{item(1, "اکرم لیبر"), item(2, "رشید لیبر")}));
    QCOMPARE(child<QComboBox>(s, "Combo4")->currentIndex(), 0);

    const QDate today = QDate::currentDate();
    // Each pair is a page's from and to date; every period opens as the last twenty days, ending
    // today.
    for (const auto &[from, to] : {std::pair{"DTP1", "DTP2"}, {"Dtk1", "DTk2"}, {"DTR1", "DTR2"}, {"DTPd1", "DTPd2"}}) {
        QCOMPARE(child<QDateEdit>(s, from)->date(), today.addDays(-20));
        QCOMPARE(child<QDateEdit>(s, to)->date(), today);
        QCOMPARE(child<QDateEdit>(s, from)->displayFormat(), QString("dd-MMM-yyyy"));
    }

    // Ticked as the screen opens: the periods and, on the stock-in page,
    // supplier and godown.
    QStringList ticked;
    for (QCheckBox *box : s->findChildren<QCheckBox *>())
        if (box->isChecked())
            ticked << box->objectName();
    ticked.sort();
    // Sorting makes the comparison independent of the order findChildren returns boxes in.
    QCOMPARE(ticked, (QStringList{"Check1", "Check11", "Check12", "Check2", "Check3", "Check6"}));
    QVERIFY(child<QComboBox>(s, "Combo5")->isEnabled());
    QVERIFY(!child<QComboBox>(s, "Combo6")->isEnabled());
    QVERIFY(!child<QLineEdit>(s, "Text1")->isEnabled());
    QVERIFY(child<QComboBox>(s, "Combo2")->isEnabled());
}

void TestReportsScreen::checkBoxesGovernTheirControls_data()
{
    QTest::addColumn<QString>("check");
    QTest::addColumn<QStringList>("controls");

    QTest::newRow("stock-in period") << "Check1" << QStringList{"DTP1", "DTP2"};
    QTest::newRow("stock-in supplier") << "Check2" << QStringList{"Combo4"};
    QTest::newRow("stock-in godown") << "Check3" << QStringList{"Combo5"};
    QTest::newRow("stock-in packing") << "Check4" << QStringList{"Combo6"};
    QTest::newRow("vehicle") << "Check5" << QStringList{"Text1"};
    QTest::newRow("stock-out period") << "Check6" << QStringList{"Dtk1", "DTk2"};
    QTest::newRow("stock-out packing") << "Check7" << QStringList{"Combo7"};
    QTest::newRow("stock-out godown") << "Check8" << QStringList{"Combo8"};
    QTest::newRow("stock-out supplier") << "Check9" << QStringList{"Combo9"};
    QTest::newRow("received supplier") << "Check10" << QStringList{"Combo10"};
    QTest::newRow("received period") << "Check11" << QStringList{"DTR1", "DTR2"};
    QTest::newRow("paid period") << "Check12" << QStringList{"DTPd1", "DTPd2"};
    QTest::newRow("paid contractor") << "Check13" << QStringList{"Combo11"};
}

void TestReportsScreen::checkBoxesGovernTheirControls()
{
    QFETCH(QString, check);
    QFETCH(QStringList, controls);

    ReportsScreen *s = open();
    auto *box = child<QCheckBox>(s, check);
    // First flips the box away from its opening state and then back, so both enabled and disabled
    // controls are checked whatever the box starts as.
    for (bool state : {!box->isChecked(), box->isChecked()}) {
        box->setChecked(state);
        for (const QString &name : controls)
            QCOMPARE(child<QWidget>(s, name)->isEnabled(), state);
    }
}

void TestReportsScreen::rightsEnablePages_data()
{
    QTest::addColumn<QList<int>>("sections");
    QTest::addColumn<QList<bool>>("pages");

    // Seven sections are granted but there are six pages; the rows below show which sections open
    // which pages, for instance section 2 alone opens only page 2, and sections 1 and 5 open pages
    // 0 and 5.
    QTest::newRow("every report right") << QList<int>{1, 2, 3, 4, 5, 6, 7}
                                        << QList<bool>{true, true, true, true, true, true};
    QTest::newRow("none") << QList<int>{} << QList<bool>{false, false, false, false, false, false};
    QTest::newRow("stock in without stock out")
        << QList<int>{2} << QList<bool>{false, false, true, false, false, false};
    QTest::newRow("master tables and contractors")
        << QList<int>{1, 5} << QList<bool>{true, false, false, false, false, true};
}

void TestReportsScreen::rightsEnablePages()
{
    QFETCH(QList<int>, sections);
    QFETCH(QList<bool>, pages);

    m_ctx.session.rights.clear();
    for (int section : sections)
        m_ctx.session.rights.set(section, Right::Report, true);
    ReportsScreen *s = open();
    // The list button and the report button of a page must be enabled or disabled together.
    for (int p = 0; p < 6; ++p) {
        QCOMPARE(child<QPushButton>(s, kButtons[p].list)->isEnabled(), pages[p]);
        QCOMPARE(child<QPushButton>(s, kButtons[p].report)->isEnabled(), pages[p]);
    }
}

void TestReportsScreen::listAndReportAgree_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");

    // Each row names a page, the steps that set its criteria, how many data rows the list must
    // show, the report layout, and the caption label with its expected text. Page 0 with no steps
    // lists godown 1, the first item of its godown list.
    QTest::newRow("godown 1") << 0 << QStringList{} << 3 << "rptRGDown" << "Label7" << kGodown1;
    QTest::newRow("supplier, all godowns and markings")
        << 1 << QStringList{"choose:Combo2:" + kSupplier1} << 3 << "rptRSupplier" << "Label17"
        << QString("سب ");
    QTest::newRow("supplier, one marking")
        << 1 << QStringList{"choose:Combo2:" + kSupplier1, "choose:Combo12:ع ف"} << 2 << "rptRSupplier"
        << "Label19" << QString("ع ف");
    QTest::newRow("stock in, nothing ticked")
        << 2 << QStringList{"untick:Check1", "untick:Check2", "untick:Check3"} << 5 << "rptRStockin"
        << "Label14" << QString(ReportsTexts::kEverything);
    QTest::newRow("stock in, vehicle")
        << 2 << QStringList{"untick:Check1", "untick:Check2", "untick:Check3", "tick:Check5", "type:Text1:LES-1"}
        << 3 << "rptRStockin" << "Label28" << QString("LES-1");
    QTest::newRow("stock out, godown ticked")
        << 3 << QStringList{"untick:Check6", "tick:Check8", "choose:Combo8:" + kGodown1} << 2 << "rptRStockOut"
        << "Label18" << kGodown1;
    QTest::newRow("received, no period")
        << 4 << QStringList{"untick:Check11"} << 3 << "rptRAmtRec" << "Label14" << QString(ReportsTexts::kAll);
    QTest::newRow("paid, no period")
        << 5 << QStringList{"untick:Check12", "tick:Check13"} << 1 << "rptRAmtPaid" << "Label14" << QString();
}

void TestReportsScreen::listAndReportAgree()
{
    QFETCH(int, page);
    QFETCH(QStringList, steps);
    QFETCH(int, rows);
    QFETCH(QString, layout);
    QFETCH(QString, label);
    QFETCH(QString, caption);

    ReportsScreen *s = open();
    s->setPage(page);
    act(s, steps);
    // The list is filled first and the report sent second; both must pass without a single
    // message, and the message's text is printed if one appears.
    QTest::mouseClick(child<QPushButton>(s, kButtons[page].list), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(s, kButtons[page].report), Qt::LeftButton);
    QVERIFY2(m_messenger.isEmpty(), qPrintable(m_messenger.lastText()));

    auto *grid = child<FlexGrid>(s, kButtons[page].grid);
    // One row more than the data because row 0 holds the headings.
    QCOMPARE(grid->rows(), rows + 1);
    QCOMPARE(grid->colWidth(0), 0);
    // One report click must make exactly one request, which is then checked for its layout,
    // heading and caption.
    QCOMPARE(m_reports.requests().size(), 1);
    const ReportRequest request = m_reports.requests().first();
    QCOMPARE(request.layout, layout);
    QVERIFY(request.withHeading);
    QCOMPARE(request.captions.value(label), caption);

    QList<QStringList> printed = statementRows(request);
    // Moves the last printed column to index 3: a row a,b,c,d,e,g becomes a,b,c,g,d,e, matching
    // the grid's column order.
    if (page == 2) {
        // The stock-in layout takes the godown last; the grid shows it fourth.
        for (QStringList &row : printed)
            row.move(row.size() - 1, 3);
    }
    // The grid and the report's own SQL must give the same rows cell for cell.
    QCOMPARE(gridRows(grid), printed);

    QString error;
    // Loading the named layout and building it with the recorded request proves the report itself
    // can be produced, not only the SQL. Each data row must give one Text1 field, and the caption
    // label's texts joined together must equal the expected caption.
    ReportLayout filled = ReportLayout::load(request.layout, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    PageModel model;
    error = ReportBuilder::build(filled, request, ReportContext{}, &model);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(model.texts("Text1").size(), rows);
    QCOMPARE(model.texts(label).join(""), caption);
}

void TestReportsScreen::supplierChoiceRefillsMarkings()
{
    ReportsScreen *s = open();
    choose(s, "Combo2", kSupplier1);
    // Choosing a supplier refills the markings with a blank item first and that supplier's
    // markings, and puts the selection back on the blank item.
    QCOMPARE(items(s, "Combo12"), (QStringList{"", "ا ب", "ع ف"}));
    QCOMPARE(child<QComboBox>(s, "Combo12")->currentIndex(), 0);
    choose(s, "Combo2", item(2, "کسان سٹور"));
    QCOMPARE(items(s, "Combo12"), (QStringList{"", "O'K"}));

    // The marking with an apostrophe lists its lot like any other.
    s->setPage(1);
    choose(s, "Combo12", "O'K");
    // Listing with the apostrophe marking must give one data row whose column 5 holds the marking
    // as typed.
    QTest::mouseClick(child<QPushButton>(s, "WanButton1"), Qt::LeftButton);
    auto *grid = child<FlexGrid>(s, "MSSp");
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(grid->textMatrix(1, 5), QString("O'K"));
    QCOMPARE(grid->textMatrix(0, 2), QString("گودام"));
}

void TestReportsScreen::emptyCriterionRefused_data()
{
    QTest::addColumn<QString>("emptyTable");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");

    // Each row empties a whole table, or none, then sets the page and steps that leave a criterion
    // with no value; both buttons must then refuse with the given title and text and move focus to
    // the named control.
    QTest::newRow("vehicle ticked, box empty")
        << "" << 2 << QStringList{"tick:Check5"} << QString(ReportsTexts::kVehicleNumber) << QString(ReportsTexts::kVehicleNumberBlank) << "Text1";
    QTest::newRow("no suppliers at all")
        << "Supplier" << 1 << QStringList{} << QString(ReportsTexts::kSupplier) << QString(ReportsTexts::kSupplierMissing) << "Combo2";
    QTest::newRow("no packings, packing ticked")
        << "Packing" << 3 << QStringList{"tick:Check7"} << QString(ReportsTexts::kPacking) << QString(ReportsTexts::kPackingMissing) << "Combo7";
    QTest::newRow("no contractors, contractor ticked")
        << "Contractor" << 5 << QStringList{"tick:Check13"} << QString(ReportsTexts::kContractor) << QString(ReportsTexts::kContractorMissing) << "Combo11";
}

void TestReportsScreen::emptyCriterionRefused()
{
    QFETCH(QString, emptyTable);
    QFETCH(int, page);
    QFETCH(QStringList, steps);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, focus);

    if (!emptyTable.isEmpty())
        sql("DELETE FROM " + emptyTable);
    ReportsScreen *s = open();
    s->setPage(page);
    act(s, steps);
    // The messenger is cleared before each click so each button must give exactly one critical
    // message on its own.
    for (const char *button : {kButtons[page].list, kButtons[page].report}) {
        m_messenger.clear();
        QTest::mouseClick(child<QPushButton>(s, button), Qt::LeftButton);
        QCOMPARE(m_messenger.entries().size(), 1);
        QCOMPARE(m_messenger.last().icon, Messenger::Icon::Critical);
        QCOMPARE(m_messenger.last().title, title);
        QCOMPARE(m_messenger.last().text, text);
        QCOMPARE(focusName(), focus);
    }
    // A refused list leaves only the heading row, and a refused report records no request.
    QCOMPARE(child<FlexGrid>(s, kButtons[page].grid)->rows(), 1);
    QVERIFY(m_reports.requests().isEmpty());
}

void TestReportsScreen::listsAreChosenNotTyped()
{
    ReportsScreen *s = open();
    auto *godowns = child<QComboBox>(s, "Combo1");
    godowns->setFocus();
    QTest::keyClick(godowns, Qt::Key_Down);
    QCOMPARE(godowns->currentIndex(), 1);
    // Typed characters must not move the selection: after Down picks item 1, typing "1a " leaves
    // it there, and Return moves focus on to the list button.
    QTest::keyClicks(godowns, "1a ");
    QCOMPARE(godowns->currentIndex(), 1);
    QTest::keyClick(godowns, Qt::Key_Return);
    QCOMPARE(focusName(), QString("Command1"));

    s->setPage(2);
    auto *suppliers = child<QComboBox>(s, "Combo4");
    suppliers->setFocus();
    // An Urdu letter and a digit on the supplier list must likewise leave the first supplier
    // chosen.
    QTest::sendKeyEvent(QTest::Click, suppliers, Qt::Key_unknown, QString("ک"), Qt::NoModifier);
    QTest::keyClicks(suppliers, "2");
    QCOMPARE(suppliers->currentIndex(), 0);
}

void TestReportsScreen::reportFailureShown()
{
    m_reports.failWith("no such column: Total");
    ReportsScreen *s = open();
    s->setPage(3);
    // Page 3's report button with a failing report must show the failure text unchanged, under the
    // title "Error", as a critical message.
    QTest::mouseClick(child<QPushButton>(s, "WanButton6"), Qt::LeftButton);
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Critical);
    QCOMPARE(m_messenger.last().title, QString("Error"));
    QCOMPARE(m_messenger.last().text, QString("no such column: Total"));
}

void TestReportsScreen::pageChosenFromOutside()
{
    ReportsScreen *s = open();
    // setPage must move both page() and the tab widget, in any order of pages.
    for (int p : {4, 0, 5}) {
        s->setPage(p);
        QCOMPARE(s->page(), p);
        QCOMPARE(child<QTabWidget>(s, "SST")->currentIndex(), p);
    }
    // A page number beyond the last leaves page() at 5, the page set just before.
    s->setPage(9);
    QCOMPARE(s->page(), 5);
}

// Worked by hand from the fixture: supplier 1 owes what is left of the
// March rent after both receipts, supplier 2 paid ahead.
void TestReportsScreen::agingReports()
{
    ReportsScreen *s = open();
    s->setPage(ReportsScreen::kAgingPage);
    QCOMPARE(s->page(), ReportsScreen::kAgingPage);
    auto *grid = child<FlexGrid>(s, "MSAge");

    // Dues list columns are supplier key, name, balance and the four age buckets. Supplier 1's 150
    // lies wholly in the last bucket; supplier 2's balance of -200 is in credit and leaves every
    // bucket at zero.
    click(s, "WanButton11");
    QCOMPARE(gridRows(grid), (QList<QStringList>{{"1", "علی فارم", "150", "0", "0", "0", "150"},
                                                 {"2", "کسان سٹور", "-200", "0", "0", "0", "0"}}));
    click(s, "WanButton12");
    QCOMPARE(m_reports.requests().size(), 1);
    const ReportRequest dues = m_reports.requests().last();
    QCOMPARE(dues.layout, QString("rptDuesAging"));
    // The dues report carries its rows in the request itself, one per listed supplier.
    QVERIFY(dues.rows);
    QCOMPARE(dues.rows->rows.size(), 2);

    // Choosing godown 2 narrows the lot list to its single lot; the blank item later brings back
    // all four lots.
    choose(s, "Combo13", kGodown2);
    click(s, "WanButton14");
    const QList<QStringList> lots = gridRows(grid);
    QCOMPARE(lots.size(), 1);
    QCOMPARE(lots[0].mid(0, 5), (QStringList{"ہال بی", "20-Mar-2024", "علی فارم", "ع ف", "بوری"}));
    QCOMPARE(lots[0][6], QString("104"));
    click(s, "WanButton15");
    QCOMPARE(m_reports.requests().last().layout, QString("rptLotAging"));
    // The lot report's Label7 caption names the chosen godown.
    QCOMPARE(m_reports.requests().last().captions.value("Label7"), kGodown2);
    choose(s, "Combo13", "");
    click(s, "WanButton14");
    QCOMPARE(gridRows(grid).size(), 4);

    // The export goes to a temporary folder, and the opener is replaced so no program starts; it
    // records the path and reports success.
    QTemporaryDir folder;
    s->setExportFolder(folder.path());
    QStringList opened;
    s->setWorkbookOpener([&opened](const QString &path) {
        opened << path;
        return true;
    });
    click(s, "WanButton13");
    QCOMPARE(opened, QStringList{s->lastExport()});
    // The workbook is read back: row 2 holds supplier 1 with its name in column C and its balance
    // in column D, stored as a number rather than text.
    const Workbook book = Workbook::read(s->lastExport());
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.cells.value("C2").text, QString("علی فارم"));
    QCOMPARE(book.cells.value("D2").text, QString("150"));
    QVERIFY(book.cells.value("D2").number);
    // The clerk is told where the workbook went, and nothing else.
    QCOMPARE(m_messenger.entries().size(), 1);
    QVERIFY(m_messenger.last().text.contains(QDir::toNativeSeparators(s->lastExport())));
}

void TestReportsScreen::agingRights_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<bool>("dues");
    QTest::addColumn<bool>("lots");
    QTest::newRow("supplier accounts") << 4 << true << false;
    QTest::newRow("stock out") << 3 << false << true;
}

void TestReportsScreen::agingRights()
{
    QFETCH(int, section);
    QFETCH(bool, dues);
    QFETCH(bool, lots);
    m_ctx.session.rights.clear();
    m_ctx.session.rights.set(section, Right::Report, true);
    ReportsScreen *s = open();
    for (const char *name : {"WanButton11", "WanButton12", "WanButton13"})
        QCOMPARE(child<QPushButton>(s, name)->isEnabled(), dues);
    for (const char *name : {"WanButton14", "WanButton15", "WanButton16"})
        QCOMPARE(child<QPushButton>(s, name)->isEnabled(), lots);
}

void TestReportsScreen::screenshot()
{
    // Pictures are taken only when the environment variable names a folder; otherwise the test is
    // skipped, so normal runs write no files.
    const QString shots = qEnvironmentVariable("KESTA_SHOTS_DIR");
    if (shots.isEmpty())
        QSKIP("set KESTA_SHOTS_DIR to save pictures of the screen");
    QDir().mkpath(shots);
    ReportsScreen *s = open();
    s->resize(1500, 820);
    s->setPage(2);
    act(s, {"untick:Check1", "untick:Check2", "untick:Check3"});
    QTest::mouseClick(child<QPushButton>(s, "WanButton3"), Qt::LeftButton);
    QVERIFY(s->grab().save(shots + "/frmReports-stockin.png"));
    QTest::mouseClick(child<QPushButton>(s, "WanButton4"), Qt::LeftButton);
    ReportContext context;
    context.businessName = "کولڈ سٹور";
    QString error;
    ReportLayout layout = ReportLayout::load("rptRStockin", &error);
    PageModel model;
    // Each picture of a report builds the latest recorded request into the model and renders its
    // first page at 96 dots per inch.
    QVERIFY(ReportBuilder::build(layout, m_reports.requests().last(), context, &model).isEmpty());
    QVERIFY(ReportPainter::renderPage(model, 0, 96).save(shots + "/rptRStockin-page1.png"));
    s->setPage(4);
    act(s, {"untick:Check11"});
    QTest::mouseClick(child<QPushButton>(s, "WanButton7"), Qt::LeftButton);
    QVERIFY(s->grab().save(shots + "/frmReports-received.png"));
    s->setPage(ReportsScreen::kAgingPage);
    QTest::mouseClick(child<QPushButton>(s, "WanButton14"), Qt::LeftButton);
    QVERIFY(s->grab().save(shots + "/frmReports-aging.png"));
    QTest::mouseClick(child<QPushButton>(s, "WanButton15"), Qt::LeftButton);
    layout = ReportLayout::load("rptLotAging", &error);
    QVERIFY(ReportBuilder::build(layout, m_reports.requests().last(), context, &model).isEmpty());
    QVERIFY(ReportPainter::renderPage(model, 0, 96).save(shots + "/rptLotAging-page1.png"));
    QTest::mouseClick(child<QPushButton>(s, "WanButton12"), Qt::LeftButton);
    layout = ReportLayout::load("rptDuesAging", &error);
    QVERIFY(ReportBuilder::build(layout, m_reports.requests().last(), context, &model).isEmpty());
    QVERIFY(ReportPainter::renderPage(model, 0, 96).save(shots + "/rptDuesAging-page1.png"));
}

QTEST_MAIN(TestReportsScreen)
#include "tst_reportsscreen.moc"
