/*
 * Drives the master-data screen through real key and mouse events against a test database, then
 * checks the rows it writes, what it shows and what it tells the user. Each test builds a fresh
 * screen through openScreen from an AppContext whose messenger and reports are recorders, so
 * questions get answers set beforehand and report requests are captured rather than run. init
 * reopens the database, empties both recorders and grants every right on section 1 before each
 * test, and cleanup closes and destroys the screen afterwards. Data-driven tests pair a _data
 * table of pages, control names and tables with one body that runs once per row.
 */
#include "masterdata/screens/basicscreen.h"

#include "masterdata/masterdatatexts.h"
#include "recordingreports.h"
#include "scriptedmessenger.h"
#include "shell/appcontext.h"
#include "store/queries.h"
#include "testdb.h"
#include "ui/flexgrid.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>

#include <memory>

using Icon = Messenger::Icon;

class TestBasicScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensAsItsOwnRightToLeftWindow();
    void rightsGateButtons_data();
    void rightsGateButtons();
    void missingNameWarnsAndWritesNothing_data();
    void missingNameWarnsAndWritesNothing();
    void enterMovesOnAndSaveTwiceKeepsOneRow();
    void saveLeavesAFreshFormForTheNextRecord_data();
    void saveLeavesAFreshFormForTheNextRecord();
    void doubleClickLoadsRowOnlyWhenAllowed_data();
    void doubleClickLoadsRowOnlyWhenAllowed();
    void usedRecordIsKeptSilently_data();
    void usedRecordIsKeptSilently();
    void deleteAsksWithNoAsDefault_data();
    void deleteAsksWithNoAsDefault();
    void deletedRecordIsNotSavedAgain();
    void searchNarrowsOnEachKeystroke();
    void reportClosesScreenAndListsEveryRow_data();
    void reportClosesScreenAndListsEveryRow();
    void packingFiguresRefuseLettersAndNinthCharacter_data();
    void packingFiguresRefuseLettersAndNinthCharacter();
    void reopeningReloads();
    void supplierRowsAreNotClipped();

private:
    BasicScreen *openScreen(int page);
    // Looks a control up by object name; qFatal ends the whole run, so a renamed control stops
    // every test at once instead of surfacing as a null dereference later.
    template<typename T> T *find(const char *name) const
    {
        T *w = m_screen->findChild<T *>(name);
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    void grantAll(bool allowed);
    void typeText(QWidget *box, const QString &text);
    void click(const char *button);
    void clickRow(FlexGrid *grid, int row, bool twice = false);

    // Records every message the screen sends; answer() sets the reply to the next question, and
    // entries() and last() let tests check icon, title and text.
    ScriptedMessenger m_messenger;
    RecordingReports m_reports;
    // Handed to each new screen, so rights set here before openScreen decide which buttons the
    // screen enables.
    AppContext m_ctx;
    // Owns the screen under test; openScreen replaces it and cleanup resets it, so no screen
    // outlives its test.
    std::unique_ptr<BasicScreen> m_screen;
};

void TestBasicScreen::init()
{
    openTestDatabase();
    m_messenger.clear();
    m_reports.clear();
    // An empty error lets report requests go through; only the failing report row sets a message,
    // which then must come back as a critical box.
    m_reports.failWith({});
    m_ctx.messenger = &m_messenger;
    m_ctx.reports = &m_reports;
    grantAll(true);
}

void TestBasicScreen::cleanup()
{
    if (m_screen)
        m_screen->close();
    m_screen.reset();
}

void TestBasicScreen::grantAll(bool allowed)
{
    // Touches section 1 only; rightsGateButtons grants Save on section 2 to show that another
    // section's rights are ignored.
    for (Right r : {Right::Save, Right::Delete, Right::Report, Right::Edit})
        m_ctx.session.rights.set(1, r, allowed);
}

BasicScreen *TestBasicScreen::openScreen(int page)
{
    // Assigning a new pointer destroys any screen left from earlier in the same test.
    m_screen = std::make_unique<BasicScreen>(m_ctx);
    m_screen->show();
    // The page is chosen after show, matching the order the screen is used in, so focus and next
    // numbers are set for that page.
    m_screen->setPage(page);
    m_screen->activateWindow();
    // Focus checks need an active window; failing here only warns, so the later focus comparison
    // reports the real problem.
    if (!QTest::qWaitForWindowActive(m_screen.get()))
        qWarning("window did not become active");
    return m_screen.get();
}

// Each character becomes its own key click carrying the text, so anything the screen does per
// keystroke runs once per letter, as searchNarrowsOnEachKeystroke needs.
void TestBasicScreen::typeText(QWidget *box, const QString &text)
{
    // keyClicks only carries Latin-1; Urdu letters go one event each.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void TestBasicScreen::click(const char *button)
{
    QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
}

void TestBasicScreen::clickRow(FlexGrid *grid, int row, bool twice)
{
    // Grid row 0 is the heading, so grid row r is model row r-1; column 1 holds the number and is
    // visible while column 0 is hidden. clickRow(grid, 2) hits model row 1, the second record.
    const QPoint at = grid->visualRect(grid->model()->index(row - 1, 1)).center();
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
}

void TestBasicScreen::opensAsItsOwnRightToLeftWindow()
{
    // Supplier 41 means the supplier number box must offer 42, while the empty tables on the other
    // pages offer 1.
    sql("INSERT INTO Supplier (SID, SName) VALUES (41, 'x')");
    openScreen(BasicScreen::SupplierPage);
    QVERIFY(m_screen->isWindow());
    QCOMPARE(m_screen->objectName(), QString("frmBasic"));
    QCOMPARE(m_screen->windowTitle(), QString(MasterDataTexts::kScreenTitle));
    QCOMPARE(m_screen->size(), QSize(909, 622));
    QCOMPARE(m_screen->layoutDirection(), Qt::RightToLeft);
    // The window must carry neither a minimise nor a maximise button.
    QVERIFY(!(m_screen->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Tab index 3 is the supplier page out of five, and focus lands on its name box Text14.
    QCOMPARE(find<QTabWidget>("SST")->currentIndex(), 3);
    QCOMPARE(find<QTabWidget>("SST")->count(), 5);
    // Next free numbers on every page.
    QCOMPARE(find<QLineEdit>("Text12")->text(), QString("42"));
    for (const char *box : {"Text3", "Text9", "Text7", "Text24"})
        QCOMPARE(find<QLineEdit>(box)->text(), QString("1"));
    QCOMPARE(QApplication::focusWidget(), find<QLineEdit>("Text14"));
}

void TestBasicScreen::rightsGateButtons_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("button");
    // Each row names the single right granted and the single button among WB1, WB3 and WB5
    // expected to be enabled.
    QTest::newRow("save") << int(Right::Save) << "WB1";
    QTest::newRow("delete") << int(Right::Delete) << "WB3";
    QTest::newRow("report") << int(Right::Report) << "WB5";
}

void TestBasicScreen::rightsGateButtons()
{
    QFETCH(int, right);
    QFETCH(QString, button);
    // Everything is revoked first, so the one right granted next is the only thing that can enable
    // a button.
    grantAll(false);
    m_ctx.session.rights.set(1, Right(right), true);
    m_ctx.session.rights.set(2, Right::Save, true); // another section's rights do not count
    openScreen(0);
    for (const char *name : {"WB1", "WB3", "WB5"})
        QCOMPARE(find<QPushButton>(name)->isEnabled(), button == QLatin1String(name));
    // Clear (WB2) and close (WB4) stay enabled with no rights at all.
    QVERIFY(find<QPushButton>("WB2")->isEnabled());
    QVERIFY(find<QPushButton>("WB4")->isEnabled());

    // Applied again by Clear.
    m_ctx.session.rights.set(1, Right(right), false);
    click("WB2");
    // The right is revoked after the screen opened, so this only passes if Clear reads the rights
    // again rather than keeping the state from opening.
    QVERIFY(!find<QPushButton>(qPrintable(button))->isEnabled());
}

void TestBasicScreen::missingNameWarnsAndWritesNothing_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("numberBox");
    QTest::addColumn<QString>("nameBox");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::newRow("packing") << 0 << "Text3" << "Text4" << QString(MasterDataTexts::kPacking) << QString(MasterDataTexts::kPackingNameMissing);
    QTest::newRow("supplier") << 3 << "Text12" << "Text14" << QString(MasterDataTexts::kSupplier) << QString(MasterDataTexts::kSupplierNameMissing);
}

void TestBasicScreen::missingNameWarnsAndWritesNothing()
{
    QFETCH(int, page);
    QFETCH(QString, numberBox);
    QFETCH(QString, nameBox);
    QFETCH(QString, title);
    QFETCH(QString, message);
    openScreen(page);
    // Number box emptied and name given only spaces: whitespace alone must count as a missing
    // name.
    find<QLineEdit>(qPrintable(numberBox))->clear();
    QTest::keyClicks(find<QLineEdit>(qPrintable(nameBox)), "   ");
    click("WB1");

    QCOMPARE(m_messenger.entries().size(), 1);
    QCOMPARE(m_messenger.last().icon, Icon::Warning);
    QCOMPARE(m_messenger.last().title, title);
    QCOMPARE(m_messenger.last().text, message);
    // After the warning the number box is refilled with the next free number, 1 for an empty
    // table, and focus returns to the name box.
    QCOMPARE(find<QLineEdit>(qPrintable(numberBox))->text(), QString("1"));
    QCOMPARE(QApplication::focusWidget(), find<QLineEdit>(qPrintable(nameBox)));
    // The warning path must leave the table untouched.
    QCOMPARE(CountRows(page == 0 ? "Packing" : "Supplier", "1=1"), 0);
}

void TestBasicScreen::enterMovesOnAndSaveTwiceKeepsOneRow()
{
    openScreen(BasicScreen::ContractorPage);
    auto *name = find<QLineEdit>("Text1");
    QCOMPARE(QApplication::focusWidget(), name);
    typeText(name, "اکرم");
    // Enter moves focus in order: name, then address (Text2), then Text8.
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), find<QLineEdit>("Text2"));
    QTest::keyClicks(find<QLineEdit>("Text2"), "O'Neil street");
    QTest::keyClick(find<QLineEdit>("Text2"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), find<QLineEdit>("Text8"));

    click("WB1");
    // A good save sends no message at all.
    QVERIFY(m_messenger.isEmpty());
    // The form is fresh, so the second Save finds no name and writes nothing.
    QCOMPARE(find<QLineEdit>("Text9")->text(), QString("2"));
    click("WB1");
    QCOMPARE(m_messenger.entries().size(), 1);
    QCOMPARE(m_messenger.last().icon, Icon::Warning);
    QCOMPARE(CountRows("Contractor", "1=1"), 1);
    // The phone default is stored.
    QCOMPARE(scalar("SELECT CName || '|' || CAddress || '|' || Contact || '|' || Balance FROM Contractor WHERE CID=1").toString(),
             QString("اکرم|O'Neil street|00|0.0"));
    auto *grid = find<FlexGrid>("MSRm");
    // Two grid rows means the heading plus the one saved record; column 2 shows the name.
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(grid->textMatrix(1, 2), QString("اکرم"));
}

void TestBasicScreen::saveLeavesAFreshFormForTheNextRecord_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("nameColumn");
    QTest::addColumn<QString>("numberBox");
    QTest::addColumn<QString>("nameBox");
    QTest::addColumn<QString>("grid");
    QTest::newRow("packing") << 0 << "Packing" << "PID" << "PName" << "Text3" << "Text4" << "MSRt";
    QTest::newRow("contractor") << 1 << "Contractor" << "CID" << "CName" << "Text9" << "Text1" << "MSRm";
    QTest::newRow("company") << 2 << "Company" << "CpID" << "CmpName" << "Text7" << "Text5" << "MSBd";
    QTest::newRow("supplier") << 3 << "Supplier" << "SID" << "SName" << "Text12" << "Text14" << "MSL";
    QTest::newRow("godown") << 4 << "Godown" << "GID" << "GName" << "Text24" << "Text25" << "MSGd";
}

void TestBasicScreen::saveLeavesAFreshFormForTheNextRecord()
{
    QFETCH(int, page);
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, nameColumn);
    QFETCH(QString, numberBox);
    QFETCH(QString, nameBox);
    QFETCH(QString, grid);
    // Seeds record 1 so the grid has a row to double-click; table, key and name column come from
    // the data row.
    sql(QString("INSERT INTO %1 (%2, %3) VALUES (1, 'ايک')").arg(table, key, nameColumn));
    openScreen(page);
    auto *number = find<QLineEdit>(qPrintable(numberBox));
    auto *name = find<QLineEdit>(qPrintable(nameBox));
    const auto nameOf = [&](int id) {
        return scalar(QString("SELECT %1 FROM %2 WHERE %3=?").arg(nameColumn, table, key), {id}).toString();
    };

    // Correct record 1, then type the next one straight away: record 1 keeps its correction.
    clickRow(find<FlexGrid>(qPrintable(grid)), 1, true);
    QCOMPARE(number->text(), QString("1"));
    name->clear();
    typeText(name, "پہلا");
    click("WB1");
    QVERIFY(m_messenger.isEmpty());
    // After Save the number box moves on to 2 and the name box empties, so typing goes straight
    // into a new record.
    QCOMPARE(number->text(), QString("2"));
    QVERIFY(name->text().isEmpty());
    typeText(name, "دوسرا");
    click("WB1");
    QVERIFY(m_messenger.isEmpty());
    QCOMPARE(nameOf(1), QString("پہلا"));
    QCOMPARE(nameOf(2), QString("دوسرا"));
    // Two saves in a row advance the next number from 2 to 3.
    QCOMPARE(number->text(), QString("3"));

    // Save on the fresh form writes nothing.
    click("WB1");
    // The third Save, on an empty form, warns and adds no third row.
    QCOMPARE(m_messenger.entries().size(), 1);
    QCOMPARE(m_messenger.last().icon, Icon::Warning);
    QCOMPARE(CountRows(table, "1=1"), 2);
}

void TestBasicScreen::doubleClickLoadsRowOnlyWhenAllowed_data()
{
    QTest::addColumn<bool>("editRight");
    QTest::addColumn<bool>("withRows");
    QTest::addColumn<bool>("loads");
    // Loading needs both the edit right and a real data row; a double-click on a grid holding only
    // the heading loads nothing.
    QTest::newRow("allowed on a data row") << true << true << true;
    QTest::newRow("no edit right") << false << true << false;
    QTest::newRow("heading row only") << true << false << false;
}

void TestBasicScreen::doubleClickLoadsRowOnlyWhenAllowed()
{
    QFETCH(bool, editRight);
    QFETCH(bool, withRows);
    QFETCH(bool, loads);
    if (withRows)
        sql("INSERT INTO Packing VALUES (5, 'کريٹ', 12.5, 7, 3)");
    m_ctx.session.rights.set(1, Right::Edit, editRight);
    openScreen(BasicScreen::PackingPage);
    auto *grid = find<FlexGrid>("MSRt");
    const QStringList boxes{"Text3", "Text4", "Text18", "Text19", "Text20"};
    QStringList before;
    for (const QString &b : boxes)
        before << find<QLineEdit>(qPrintable(b))->text();

    // Without data the double-click goes to the middle of the empty viewport, below the heading.
    if (withRows)
        clickRow(grid, 1, true);
    else
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->viewport()->rect().center());

    QStringList after;
    for (const QString &b : boxes)
        after << find<QLineEdit>(qPrintable(b))->text();
    // A load shows the inserted values; otherwise every box keeps what it showed before the
    // double-click.
    QCOMPARE(after, loads ? QStringList({"5", "کريٹ", "12.5", "7", "3"}) : before);

    if (loads) {
        // Saving now changes that row instead of adding one.
        find<QLineEdit>("Text4")->setText("پيٹي");
        click("WB1");
        QCOMPARE(CountRows("Packing", "1=1"), 1);
        QCOMPARE(scalar("SELECT PName FROM Packing WHERE PID=5").toString(), QString("پيٹي"));
    }
}

void TestBasicScreen::usedRecordIsKeptSilently_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("reference");
    // Each row inserts a record numbered 2 plus a row elsewhere that refers to it, by name for
    // packing and company and by number for the rest.
    QTest::newRow("packing in a stock-in line") << 0 << "MSRt" << "INSERT INTO Packing (PID, PName) VALUES (2, 'بوري')"
                                                << "INSERT INTO Stockin (InvNo, Pack) VALUES (1, 'بوري')";
    QTest::newRow("packing in an issue line") << 0 << "MSRt" << "INSERT INTO Packing (PID, PName) VALUES (2, 'بوري')"
                                              << "INSERT INTO StockIssue (IssNo, Pack) VALUES (1, 'بوري')";
    QTest::newRow("contractor with ledger rows") << 1 << "MSRm" << "INSERT INTO Contractor (CID, CName) VALUES (2, 'اکرم')"
                                                 << "INSERT INTO ContAcc (CID, SNO) VALUES (2, 1)";
    QTest::newRow("company in a stock-in line") << 2 << "MSBd" << "INSERT INTO Company (CpID, CmpName) VALUES (2, 'ملک')"
                                                << "INSERT INTO Stockin (InvNo, CpName) VALUES (1, 'ملک')";
    QTest::newRow("supplier with a stock-in") << 3 << "MSL" << "INSERT INTO Supplier (SID, SName) VALUES (2, 'علي')"
                                              << "INSERT INTO StinM (InvNo, SID) VALUES (1, 2)";
    QTest::newRow("supplier with an issue") << 3 << "MSL" << "INSERT INTO Supplier (SID, SName) VALUES (2, 'علي')"
                                            << "INSERT INTO IssM (IssNo, SID) VALUES (1, 2)";
    QTest::newRow("supplier with ledger rows") << 3 << "MSL" << "INSERT INTO Supplier (SID, SName) VALUES (2, 'علي')"
                                               << "INSERT INTO SuppAcc (SID, SNO) VALUES (2, 1)";
    QTest::newRow("godown in a stock-in line") << 4 << "MSGd" << "INSERT INTO Godown (GID, GName) VALUES (2, 'ايک')"
                                               << "INSERT INTO Stockin (InvNo, GID) VALUES (1, 2)";
}

void TestBasicScreen::usedRecordIsKeptSilently()
{
    QFETCH(int, page);
    QFETCH(QString, grid);
    QFETCH(QString, record);
    QFETCH(QString, reference);
    sql(record);
    sql(reference);
    openScreen(page);
    clickRow(find<FlexGrid>(qPrintable(grid)), 1);
    // Yes is scripted, so a question would have deleted the row; an empty messenger proves none
    // was asked and the record is kept without any message.
    m_messenger.answer(true);
    click("WB3");
    QVERIFY(m_messenger.isEmpty());
    QCOMPARE(find<FlexGrid>(qPrintable(grid))->rows(), 2);
    const QStringList tables{"Packing", "Contractor", "Company", "Supplier", "Godown"};
    // The table list follows page order 0 to 4, as in the data rows.
    QCOMPARE(CountRows(tables[page], "1=1"), 1);
}

void TestBasicScreen::deleteAsksWithNoAsDefault_data()
{
    QTest::addColumn<bool>("select");
    QTest::addColumn<int>("answer"); // -1: no question expected
    QTest::addColumn<int>("left");
    // answer 1 replies Yes, 0 replies No; -1 is used when no row is selected and no question may
    // be asked.
    QTest::newRow("yes deletes") << true << 1 << 1;
    QTest::newRow("no keeps") << true << 0 << 2;
    QTest::newRow("no row selected") << false << -1 << 2;
}

void TestBasicScreen::deleteAsksWithNoAsDefault()
{
    QFETCH(bool, select);
    QFETCH(int, answer);
    QFETCH(int, left);
    sql("INSERT INTO Godown VALUES (1, 'ايک'), (2, 'دو')");
    openScreen(BasicScreen::GodownPage);
    auto *grid = find<FlexGrid>("MSGd");
    // Row 2 of the grid is GID 2, the second inserted godown.
    if (select)
        clickRow(grid, 2);
    if (answer >= 0)
        m_messenger.answer(answer == 1);
    click("WB3");

    if (answer < 0) {
        QVERIFY(m_messenger.isEmpty());
    } else {
        QCOMPARE(m_messenger.entries().size(), 1);
        const ScriptedMessenger::Entry q = m_messenger.last();
        QVERIFY(q.question);
        // The question must default to No, so pressing Enter on it keeps the record.
        QVERIFY(!q.defaultYes);
        QCOMPARE(q.icon, Icon::Question);
        QCOMPARE(q.title, QString("Delete"));
        QCOMPARE(q.text, QString("Do you want to delete this record?"));
    }
    QCOMPARE(CountRows("Godown", "1=1"), left);
    // Grid rows are the heading plus the godowns left in the table.
    QCOMPARE(grid->rows(), left + 1);
    QCOMPARE(CountRows("Godown", "GID=1"), 1); // the other row is never touched
}

// After deleting GID 2 the highest number left is 1, so the form offers 2 with an empty name; Save
// then has no name and must not write record 2 back.
void TestBasicScreen::deletedRecordIsNotSavedAgain()
{
    sql("INSERT INTO Godown VALUES (1, 'ايک'), (2, 'دو')");
    openScreen(BasicScreen::GodownPage);
    auto *grid = find<FlexGrid>("MSGd");
    clickRow(grid, 2, true);
    QCOMPARE(find<QLineEdit>("Text24")->text(), QString("2"));
    m_messenger.answer(true);
    click("WB3");
    QCOMPARE(find<QLineEdit>("Text24")->text(), QString("2")); // the next number, empty name
    QVERIFY(find<QLineEdit>("Text25")->text().isEmpty());
    click("WB1");
    // No godown with the deleted name may exist after the Save.
    QCOMPARE(CountRows("Godown", "GName=?", {QString::fromUtf8("دو")}), 0);
}

void TestBasicScreen::searchNarrowsOnEachKeystroke()
{
    sql("INSERT INTO Supplier (SID, SName) VALUES (1, 'علي'), (2, 'عمران'), (3, 'کامران')");
    openScreen(BasicScreen::SupplierPage);
    auto *grid = find<FlexGrid>("MSL");
    auto *search = find<QLineEdit>("Text15");
    QCOMPARE(grid->rows(), 4);

    const QList<QPair<QString, int>> steps{{"ع", 2}, {"ل", 1}, {"ی", 1}}; // Farsi yeh finds Arabic yeh
    // Letters are appended one at a time to the search box; after each the grid must hold 2, then
    // 1, then 1 data rows besides the heading.
    for (const auto &[letter, rows] : steps) {
        typeText(search, letter);
        QCOMPARE(grid->rows(), rows + 1);
    }
    QCOMPARE(grid->textMatrix(1, 2), QString("علي"));

    search->clear();
    QCOMPARE(grid->rows(), 4);
    // A letter matching no name leaves only the heading.
    QTest::keyClicks(search, "x");
    QCOMPARE(grid->rows(), 1);
    // Nothing to delete in an empty grid.
    click("WB3");
    QVERIFY(m_messenger.isEmpty());
    QCOMPARE(CountRows("Supplier", "1=1"), 3);
}

void TestBasicScreen::reportClosesScreenAndListsEveryRow_data()
{
    QTest::addColumn<QString>("headingFlag");
    QTest::addColumn<QString>("error");
    QTest::newRow("with heading") << "1" << "";
    QTest::newRow("without heading") << "0" << "";
    QTest::newRow("report fails") << "1" << "no such layout";
}

void TestBasicScreen::reportClosesScreenAndListsEveryRow()
{
    QFETCH(QString, headingFlag);
    QFETCH(QString, error);
    // Info row 1's Vallu2 carries the heading flag that ends up as req.withHeading.
    sql("UPDATE Info SET Vallu2=? WHERE Nbr=1", {headingFlag});
    // Inserted out of number order, so the report query must sort by SID to give 1, 2, 3.
    sql("INSERT INTO Supplier (SID, SName, Balance) VALUES (2, 'علي', 10), (1, 'عمران', 5), (3, 'کامران', 0)");
    m_reports.failWith(error);
    openScreen(BasicScreen::SupplierPage);
    // The search empties the grid, yet the report must still list all three suppliers, so its
    // query ignores the search text.
    QTest::keyClicks(find<QLineEdit>("Text15"), "zz");
    QCOMPARE(find<FlexGrid>("MSL")->rows(), 1);

    click("WB5");
    // The screen is hidden once the report is asked for, whether or not the report then fails.
    QVERIFY(!m_screen->isVisible());
    QCOMPARE(m_reports.requests().size(), 1);
    const ReportRequest req = m_reports.requests().first();
    QCOMPARE(req.layout, QString("rptSupplier"));
    QCOMPARE(req.withHeading, headingFlag == "1");
    // The recorded SQL is run with its binds here to check which rows and columns the report would
    // get; field 4 must be Balance.
    QSqlQuery q = runQuery(req.sql, req.binds);
    QStringList ids;
    while (q.next())
        ids << q.value(0).toString();
    QCOMPARE(ids, (QStringList{"1", "2", "3"}));
    QCOMPARE(q.record().fieldName(4), QString("Balance"));

    if (error.isEmpty()) {
        QVERIFY(m_messenger.isEmpty());
    } else {
        // A failed report shows a critical box titled Error carrying the report's own message.
        QCOMPARE(m_messenger.last().icon, Icon::Critical);
        QCOMPARE(m_messenger.last().title, QString("Error"));
        QCOMPARE(m_messenger.last().text, error);
    }
}

void TestBasicScreen::packingFiguresRefuseLettersAndNinthCharacter_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Digits and a decimal point are kept, letters and the minus sign are dropped, and input stops
    // at eight characters.
    QTest::newRow("decimal") << "Text18" << "12.5" << "12.5";
    QTest::newRow("letters and minus") << "Text19" << "a7-b" << "7";
    QTest::newRow("nine characters") << "Text20" << "123456789" << "12345678";
}

void TestBasicScreen::packingFiguresRefuseLettersAndNinthCharacter()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    openScreen(BasicScreen::PackingPage);
    auto *edit = find<QLineEdit>(qPrintable(box));
    // Focus is set first so that Enter moving it away can be seen.
    edit->setFocus();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);
    // Enter still moves on.
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(QApplication::focusWidget() != edit);
}

void TestBasicScreen::reopeningReloads()
{
    openScreen(BasicScreen::GodownPage);
    find<QLineEdit>("Text25")->setText("typed");
    // WB4 hides the screen without destroying it; the same object is shown again below.
    click("WB4");
    QVERIFY(!m_screen->isVisible());

    sql("INSERT INTO Godown VALUES (7, 'سات')");
    // Showing again reloads: typed text is gone, the next number follows GID 7 to 8, and the grid
    // holds the new row.
    m_screen->show();
    QCOMPARE(find<QLineEdit>("Text25")->text(), QString());
    QCOMPARE(find<QLineEdit>("Text24")->text(), QString("8"));
    QCOMPARE(find<FlexGrid>("MSGd")->rows(), 2);
}

void TestBasicScreen::supplierRowsAreNotClipped()
{
    // Includes a zero and a negative balance and long names, so row height and column width are
    // tested on real-looking data.
    sql("INSERT INTO Supplier VALUES (1, 'محمد علي', 'لاہور', '0300-1234567', 1500), "
        "(2, 'چوہدری ظفر', 'گوجرانوالہ', '00', 0), (3, 'شیخ نعیم', '..', '0321', -250)");
    openScreen(BasicScreen::SupplierPage);
    auto *grid = find<FlexGrid>("MSL");
    QCOMPARE(grid->rows(), 4);
    QCOMPARE(grid->layoutDirection(), Qt::RightToLeft);
    // Narrow columns keep their width despite the tall font: the widths as
    // given, shown no narrower (a wide grid widens its columns alike).
    QCOMPARE(grid->colWidth(1), 1000);
    // colWidth gives the width in twips; the shown pixel width may be wider but never narrower
    // than its conversion.
    QVERIFY(grid->columnWidth(1) >= twipsToPx(1000));
    QCOMPARE(find<FlexGrid>("MSRt")->colWidth(1), 600);
    QVERIFY(find<FlexGrid>("MSRt")->columnWidth(1) >= twipsToPx(600));
    QVERIFY(grid->isColumnHidden(0));
    // Column 1 (the number) stands right of the name in a right-to-left grid.
    QVERIFY(grid->columnViewportPosition(1) > grid->columnViewportPosition(2));
    const QFontMetrics fm(grid->font());
    // Starts at 1 to skip the heading, and rowHeight takes the model row r-1; name and address
    // text must fit inside its row.
    for (int r = 1; r < grid->rows(); ++r) {
        for (int c = 2; c <= 3; ++c)
            QVERIFY2(fm.tightBoundingRect(grid->textMatrix(r, c)).height() < grid->rowHeight(r - 1),
                     qPrintable(grid->textMatrix(r, c)));
    }
    // Each supplier box must be taller than a sample of Urdu text in its own font.
    for (const char *name : {"Text12", "Text14", "Text13", "Text11", "Text15"}) {
        auto *box = find<QLineEdit>(name);
        QVERIFY2(QFontMetrics(box->font()).tightBoundingRect("نام سپلائير").height() < box->height(), name);
    }

    // Screenshots of the supplier and packing pages are written only when this variable names a
    // folder.
    const QString shots = qEnvironmentVariable("KESTA_SHOTS_DIR");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        find<QLineEdit>("Text14")->setText("محمد علي");
        find<QLineEdit>("Text13")->setText("لاہور");
        m_screen->grab().save(shots + "/frmBasic-suppliers.png");
        m_screen->setPage(BasicScreen::PackingPage);
        m_screen->grab().save(shots + "/frmBasic-packings.png");
    }
}

// Creates the application object and runs each private slot in turn, with init before and cleanup
// after every one.
QTEST_MAIN(TestBasicScreen)
#include "tst_basicscreen.moc"
