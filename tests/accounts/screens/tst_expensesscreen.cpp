/*
 * Qt Test cases that drive ExpensesScreen against a fresh test database, using a scripted
 * messenger and a recording report sink in place of real dialogs and printing. The messenger
 * records every message and hands out queued yes/no answers. init opens the database, clears both
 * recorders and points the application context at them before each test, and cleanup deletes every
 * screen shown through open(). Each test seeds rows with sql(), works the screen through widgets
 * found by object name, then checks widget state, recorded messages, report requests and table
 * contents via scalar and CountRows. The screenshot case only runs when an environment variable
 * names an output folder.
 */
#include "accounts/screens/expensesscreen.h"
#include "shell/appcontext.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "ui/flexgrid.h"

#include "screentest.h"
#include "recordingreports.h"
#include "scriptedmessenger.h"
#include "testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// First day of the current month, used both to date the seed rows and as the expected default
// start of the entry list's date range; for example, any day in a month gives day 1 of that same
// month and year.
QDate monthStart()
{
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1);
}

// Two heads; one expense in this month, one the month before.
void headsAndExpenses()
{
    // Head codes 1 and 2; head 1 has the lower code, and the grid and delete tests below rely on
    // which head is in use.
    sql("INSERT INTO ExpHead (EHead, HName) VALUES (1, 'بجلی'), (2, 'تنخواہ')");
    // The first placeholder binds to SNO 1, dated the day before monthStart, and the second to SNO
    // 2, dated monthStart, so the default range (month start to today) lists only SNO 2.
    sql("INSERT INTO Expenses (SNO, Dat, EHead, HName, Details, Amount) VALUES (1, ?, 2, 'تنخواہ', 'مارچ', 20000),"
        " (2, ?, 1, 'بجلی', 'میٹر', 1500.5)",
        {isoDate(monthStart().addDays(-1)), isoDate(monthStart())});
}
} // namespace

class TestExpensesScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnThisMonth();
    void rightsGateButtonsAndHeads_data();
    void rightsGateButtonsAndHeads();
    void saveChecksInOrder();
    void saveThenChangeByDoubleClick();
    void deleteAsks();
    void writeLeavesAFreshForm_data();
    void writeLeavesAFreshForm();
    void searchAndReport();
    void headsGrid();
    void screenshot();

private:
    ExpensesScreen *open();

    // Holds queued answers and recorded messages; cleared in init so one test's answers never leak
    // into the next.
    ScriptedMessenger m_messenger;
    RecordingReports m_reports;
    // Re-pointed at the two recorders by resetContext in init, so rights changed by one test start
    // fresh in the next.
    AppContext m_ctx;
    OpenedScreens m_screens;
};

void TestExpensesScreen::init()
{
    openTestDatabase();
    m_messenger.clear();
    m_reports.clear();
    resetContext(m_ctx, &m_messenger, &m_reports);
}

void TestExpensesScreen::cleanup()
{
    m_screens.deleteAll();
}

// Forces a normal window state and a fixed size before showing, and registers the screen with
// m_screens so cleanup deletes it.
ExpensesScreen *TestExpensesScreen::open()
{
    auto *s = new ExpensesScreen(m_ctx);
    s->setWindowState(Qt::WindowNoState);
    s->resize(1100, 640);
    return m_screens.show(s);
}

void TestExpensesScreen::opensOnThisMonth()
{
    headsAndExpenses();
    ExpensesScreen *s = open();
    // Text1 holds the next serial: the highest seeded SNO is 2, so 2 + 1 = 3.
    QCOMPARE(child<QLineEdit>(s, "Text1")->text(), QString("3"));
    QCOMPARE(child<QDateEdit>(s, "DTS")->date(), monthStart());
    QCOMPARE(child<QDateEdit>(s, "DTP")->date(), QDate::currentDate());
    auto *list = child<FlexGrid>(s, "AsGrd");
    // Row 0 is the header row (its column 3 reads HD), so two rows mean exactly one expense, SNO
    // 2, inside the default range.
    QCOMPARE(list->rows(), 2);
    QCOMPARE(list->textMatrix(1, 4), QString("بجلی"));
    QCOMPARE(list->textMatrix(0, 3), QString("HD"));
    // The total sums the listed amounts and always shows two decimals: 1500.5 becomes 1500.50.
    QCOMPARE(text(s, "Label3"), QString("1500.50"));
    QCOMPARE(child<QComboBox>(s, "Combo3")->currentText(), ListItemText("1", "بجلی"));
    // The search filters stay disabled until their check boxes are ticked, as searchAndReport
    // shows.
    QVERIFY(!child<QDateEdit>(s, "DT1")->isEnabled());
    QVERIFY(!child<QComboBox>(s, "Combo1")->isEnabled());

    // Moving the start back shows more.
    child<QDateEdit>(s, "DTS")->setDate(monthStart().addMonths(-1));
    // Moving the start back a month brings in SNO 1: header plus two rows, and 20000 + 1500.5 =
    // 21500.50.
    QCOMPARE(list->rows(), 3);
    QCOMPARE(text(s, "Label3"), QString("21500.50"));
    QCOMPARE(s->windowTitle(), QString("Expenses Details"));
}

// Each row withholds one right and gives the buttons expected to be disabled and the expected
// heads grid shape. Three head rows include the blank row for typing a new head, so two rows means
// the blank row is only offered with the Save right.
void TestExpensesScreen::rightsGateButtonsAndHeads_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<int>("headRows");
    QTest::addColumn<bool>("headsEditable");
    QTest::newRow("save") << int(Right::Save) << QStringList{"Command1"} << 2 << true;
    QTest::newRow("delete") << int(Right::Delete) << QStringList{"Command3"} << 3 << true;
    QTest::newRow("report") << int(Right::Report) << QStringList{"Command6", "Command7"} << 3 << true;
    QTest::newRow("edit") << int(Right::Edit) << QStringList{"Command5"} << 3 << false;
}

void TestExpensesScreen::rightsGateButtonsAndHeads()
{
    QFETCH(int, right);
    QFETCH(QStringList, disabled);
    headsAndExpenses();
    // The right is withdrawn before the screen is opened.
    m_ctx.session.rights.set(7, Right(right), false);
    ExpensesScreen *s = open();
    // Every push button must be enabled unless it is listed for the withheld right.
    for (QPushButton *b : s->findChildren<QPushButton *>())
        QCOMPARE(b->isEnabled(), !disabled.contains(b->objectName()));
    auto *heads = child<QTableView>(s, "DGEx");
    QTEST(heads->model()->rowCount(), "headRows");
    QTEST(bool(heads->model()->flags(heads->model()->index(0, 1)) & Qt::ItemIsEditable), "headsEditable");

    // Double-clicking row 1 loads SNO 2 into the form; without the Edit right the form keeps the
    // next serial, 3.
    doubleClickRow(child<FlexGrid>(s, "AsGrd"), 1);
    QCOMPARE(child<QLineEdit>(s, "Text1")->text(), right == int(Right::Edit) ? QString("3") : QString("2"));

    // Without the delete right, Delete on a head does nothing.
    s->setPage(ExpensesScreen::HeadsPage);
    heads->setCurrentIndex(heads->model()->index(1, 0));
    QTest::keyClick(heads, Qt::Key_Delete);
    // The messenger stays empty only when the Delete right is missing; otherwise pressing Delete
    // produces some message.
    QCOMPARE(m_messenger.isEmpty(), right == int(Right::Delete));
}

// With no heads at all, the missing head is reported first and the screen jumps to the heads page.
// After that, details are checked before amount, and focus lands on the field at fault.
void TestExpensesScreen::saveChecksInOrder()
{
    ExpensesScreen *s = open();
    click(s, "Command1");
    QCOMPARE(m_messenger.last().text, QString("Enter expense head Please"));
    QCOMPARE(m_messenger.last().title, QString("Expenses"));
    QCOMPARE(child<QTabWidget>(s, "SST")->currentIndex(), int(ExpensesScreen::HeadsPage));

    sql("INSERT INTO ExpHead (EHead, HName) VALUES (5, 'چائے')");
    // Returning to the entry page reloads the head combo from the table, so the head inserted
    // directly becomes its only item.
    s->setPage(ExpensesScreen::EntryPage);
    QCOMPARE(child<QComboBox>(s, "Combo3")->count(), 1);
    click(s, "Command1");
    QCOMPARE(m_messenger.last().text, QString("Enter Details Please"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Text4"));
    child<QPlainTextEdit>(s, "Text4")->setPlainText("مہمان");
    click(s, "Command1");
    QCOMPARE(m_messenger.last().text, QString("Enter Amount Please"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Text5"));
    // None of the failed saves wrote a row.
    QCOMPARE(CountRows("Expenses", "1=1"), 0);
}

void TestExpensesScreen::saveThenChangeByDoubleClick()
{
    headsAndExpenses();
    sql("INSERT INTO ExpHead (EHead, HName) VALUES (1234, 'کرایہ')");
    ExpensesScreen *s = open();
    auto *head = child<QComboBox>(s, "Combo3");
    head->setCurrentIndex(head->findText(ListItemText("1234", "کرایہ")));
    child<QPlainTextEdit>(s, "Text4")->setPlainText("گودام کا کرایہ");
    auto *amount = child<QLineEdit>(s, "Text5");
    amount->setFocus();
    // Typing drops both the decimal point and the letter, leaving 750, while text loaded from a
    // record can still hold a decimal, such as 1500.5 below.
    QTest::keyClicks(amount, "7.50a");
    QCOMPARE(amount->text(), QString("750"));
    click(s, "Command1");
    // The new row takes serial 3 and copies both the head code and the head name from the combo.
    QCOMPARE(scalar("SELECT EHead || HName || CAST(Amount AS INTEGER) FROM Expenses WHERE SNO=3").toString(),
             QString("1234کرایہ750"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Command2"));
    // Both SNO 2 and the new SNO 3 fall within the default range, so the list shows the header
    // plus two rows and 1500.5 + 750 = 2250.50.
    QCOMPARE(child<FlexGrid>(s, "AsGrd")->rows(), 3);
    QCOMPARE(text(s, "Label3"), QString("2250.50"));

    // The head is renamed; a re-saved expense keeps the name it was saved with.
    sql("UPDATE ExpHead SET HName='بجلی بل' WHERE EHead=1");
    // Leaving and re-entering the entry page reloads the heads after the rename.
    s->setPage(ExpensesScreen::SearchPage);
    s->setPage(ExpensesScreen::EntryPage);
    doubleClickRow(child<FlexGrid>(s, "AsGrd"), 1);
    QCOMPARE(child<QLineEdit>(s, "Text1")->text(), QString("2"));
    // The combo shows the head name stored on the expense, not the renamed one.
    QCOMPARE(head->currentText(), QString("1    بجلی"));
    QCOMPARE(child<QDateEdit>(s, "DTP")->date(), monthStart());
    QCOMPARE(amount->text(), QString("1500.5"));
    amount->setText("1600");
    // Saving a loaded expense updates SNO 2 in place: the row count stays 3 and the stored head
    // name is unchanged.
    click(s, "Command1");
    QCOMPARE(scalar("SELECT EHead || HName || Details || CAST(Amount AS INTEGER) FROM Expenses WHERE SNO=2").toString(),
             QString("1بجلیمیٹر1600"));
    QCOMPARE(CountRows("Expenses", "1=1"), 3);

    // Edit loads the selected row the same way.
    child<FlexGrid>(s, "AsGrd")->setCurrentRow(2);
    click(s, "Command5");
    QCOMPARE(child<QLineEdit>(s, "Text1")->text(), QString("3"));
}

void TestExpensesScreen::deleteAsks()
{
    headsAndExpenses();
    ExpensesScreen *s = open();
    // The next number names no expense: nothing is asked.
    click(s, "Command3");
    QVERIFY(m_messenger.isEmpty());
    doubleClickRow(child<FlexGrid>(s, "AsGrd"), 1);
    m_messenger.answer(false);
    click(s, "Command3");
    QCOMPARE(m_messenger.last().text, QString("Are you sure to delete this record?"));
    // The confirmation defaults to No, and answering No keeps the record.
    QVERIFY(!m_messenger.last().defaultYes);
    QCOMPARE(CountRows("Expenses", "SNO=2"), 1);
    m_messenger.answer(true);
    click(s, "Command3");
    QCOMPARE(CountRows("Expenses", "SNO=2"), 0);
    // After deleting SNO 2 only SNO 1 is left, so the next serial is 1 + 1 = 2. SNO 1 lies outside
    // the range, so the list shows only the header and the total is 0.00.
    QCOMPARE(child<QLineEdit>(s, "Text1")->text(), QString("2"));
    QCOMPARE(child<FlexGrid>(s, "AsGrd")->rows(), 1);
    QCOMPARE(text(s, "Label3"), QString("0.00"));
}

// Each row takes one write path and gives the expected Expenses row count afterwards.
void TestExpensesScreen::writeLeavesAFreshForm_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("rows");
    QTest::newRow("new expense saved") << "new" << 3;
    QTest::newRow("listed expense corrected") << "correct" << 2;
    QTest::newRow("listed expense deleted") << "delete" << 1;
}

void TestExpensesScreen::writeLeavesAFreshForm()
{
    QFETCH(QString, action);
    QFETCH(int, rows);
    headsAndExpenses();
    ExpensesScreen *s = open();
    auto *amount = child<QLineEdit>(s, "Text5");
    if (action == "new") {
        child<QPlainTextEdit>(s, "Text4")->setPlainText("چائے");
        amount->setText("40");
        click(s, "Command1");
    } else {
        doubleClickRow(child<FlexGrid>(s, "AsGrd"), 1);
        QCOMPARE(text(s, "Text1"), QString("2"));
        if (action == "correct") {
            amount->setText("1600");
            click(s, "Command1");
        } else {
            m_messenger.answer(true);
            click(s, "Command3");
        }
    }
    QCOMPARE(CountRows("Expenses", "1=1"), rows);
    // After any write the serial is MAX(SNO) + 1: 4 after a new save, 3 after a correction, and 2
    // after the delete leaves only SNO 1.
    const QString written = scalar("SELECT group_concat(SNO || HName || Details || Amount, ';') FROM Expenses").toString();
    QCOMPARE(text(s, "Text1"), scalar("SELECT MAX(SNO) + 1 FROM Expenses").toString());
    QVERIFY(child<QPlainTextEdit>(s, "Text4")->toPlainText().isEmpty());
    QVERIFY(amount->text().isEmpty());

    // Save straight away neither overwrites nor brings back what was just written.
    click(s, "Command1");
    QCOMPARE(m_messenger.last().text, QString("Enter Details Please"));
    QCOMPARE(scalar("SELECT group_concat(SNO || HName || Details || Amount, ';') FROM Expenses").toString(), written);
}

void TestExpensesScreen::searchAndReport()
{
    headsAndExpenses();
    sql("UPDATE Info SET Vallu2='True' WHERE Nbr=6");
    ExpensesScreen *s = open();
    // Command8 switches to the search page, and Command6 with no filters lists both seeded
    // expenses, totalling 21500.50.
    click(s, "Command8");
    QCOMPARE(child<QTabWidget>(s, "SST")->currentIndex(), int(ExpensesScreen::SearchPage));
    click(s, "Command6");
    QCOMPARE(child<FlexGrid>(s, "MSS")->rows(), 3);
    QCOMPARE(text(s, "Label4"), QString("21500.50"));
    // Each Command7 click sends one report request whose captions describe the active filters,
    // here neither date nor head.
    click(s, "Command7");
    QCOMPARE(m_reports.requests().size(), 1);
    QCOMPARE(m_reports.requests().last().captions.value("Label1"), QString("Date  : All"));
    QCOMPARE(m_reports.requests().last().captions.value("Label2"), QString("Exp. Head  : All"));

    // Check2 enables the head filter and Check1 the start date. Head index 1 is head 2, and a
    // start one month before monthStart keeps SNO 1, so only SNO 1 (20000) matches.
    child<QCheckBox>(s, "Check2")->setChecked(true);
    QVERIFY(child<QComboBox>(s, "Combo1")->isEnabled());
    child<QComboBox>(s, "Combo1")->setCurrentIndex(1);
    child<QCheckBox>(s, "Check1")->setChecked(true);
    QVERIFY(child<QDateEdit>(s, "DT1")->isEnabled());
    child<QDateEdit>(s, "DT1")->setDate(monthStart().addMonths(-1));
    click(s, "Command6");
    QCOMPARE(child<FlexGrid>(s, "MSS")->rows(), 2);
    QCOMPARE(text(s, "Label4"), QString("20000.00"));
    click(s, "Command7");
    QCOMPARE(m_reports.requests().last().captions.value("Label2"), "Exp. Head  : " + ListItemText("2", "تنخواہ"));

    // failWith makes the next report request fail; the failure text is shown with the title Error.
    m_reports.failWith("layout missing");
    click(s, "Command7");
    QCOMPARE(m_messenger.last().title, QString("Error"));
    QCOMPARE(m_messenger.last().text, QString("layout missing"));
}

void TestExpensesScreen::headsGrid()
{
    headsAndExpenses();
    ExpensesScreen *s = open();
    s->setPage(ExpensesScreen::HeadsPage);
    auto *heads = child<QTableView>(s, "DGEx");
    QAbstractItemModel *model = heads->model();
    // Two heads plus the blank entry row.
    QCOMPARE(model->rowCount(), 3);

    // A head in use: asked, then refused.
    heads->setCurrentIndex(model->index(0, 0));
    m_messenger.answer(true);
    QTest::keyClick(heads, Qt::Key_Delete);
    QCOMPARE(m_messenger.last().text, QString("Some records are attached to this Head in Expenses. Cannot delete it."));
    QCOMPARE(m_messenger.last().title, QString("Delete"));
    // Even after a Yes answer, a head that expenses still use stays in the grid.
    QCOMPARE(model->rowCount(), 3);

    // A free head: No keeps it, Yes removes it.
    sql("DELETE FROM Expenses WHERE EHead=2");
    heads->setCurrentIndex(model->index(1, 0));
    m_messenger.answer(false);
    QTest::keyClick(heads, Qt::Key_Delete);
    QCOMPARE(m_messenger.last().text, QString("Do you want to delete?"));
    QCOMPARE(CountRows("ExpHead", "EHead=2"), 1);
    m_messenger.answer(true);
    QTest::keyClick(heads, Qt::Key_Delete);
    QCOMPARE(CountRows("ExpHead", "EHead=2"), 0);

    // A new head typed into the blank row, then chosen on the entry page.
    const QModelIndex code = model->index(model->rowCount() - 1, 0);
    // Code 1 duplicates an existing head, so setData refuses it and reports why.
    QVERIFY(!model->setData(code, "1"));
    QCOMPARE(m_messenger.last().text, QString("This head code is already in use."));
    // The blank row index is looked up again, then a free code and a name are entered; the next
    // visit to the entry page lists the new head.
    QVERIFY(model->setData(model->index(model->rowCount() - 1, 0), "7"));
    QVERIFY(model->setData(model->index(model->rowCount() - 1, 1), "چائے"));
    s->setPage(ExpensesScreen::EntryPage);
    QVERIFY(child<QComboBox>(s, "Combo3")->findText(ListItemText("7", "چائے")) >= 0);
}

void TestExpensesScreen::screenshot()
{
    // Pictures are only taken when KESTA_SHOTS names a folder; the folder is created if needed.
    const QString folder = qEnvironmentVariable("KESTA_SHOTS");
    if (folder.isEmpty())
        QSKIP("set KESTA_SHOTS to a folder to keep pictures of the screen");
    headsAndExpenses();
    // A third expense dated today, so the widened list shows three entries.
    sql("INSERT INTO Expenses (SNO, Dat, EHead, HName, Details, Amount) VALUES (3, ?, 1, 'بجلی', 'گودام نمبر دو کا بل', 4200)",
        {isoDate(QDate::currentDate())});
    ExpensesScreen *s = open();
    child<QDateEdit>(s, "DTS")->setDate(monthStart().addMonths(-1));
    child<QPlainTextEdit>(s, "Text4")->setPlainText("دفتر کے لیے چائے");
    child<QLineEdit>(s, "Text5")->setText("350");
    QDir().mkpath(folder);
    QVERIFY(settled(s));
    // Each page is grabbed after settled() reports success, and every save must succeed.
    QVERIFY(s->grab().save(folder + "/expenses-entry.png"));
    s->setPage(ExpensesScreen::SearchPage);
    click(s, "Command6");
    QVERIFY(settled(s));
    QVERIFY(s->grab().save(folder + "/expenses-search.png"));
    s->setPage(ExpensesScreen::HeadsPage);
    QVERIFY(settled(s));
    QVERIFY(s->grab().save(folder + "/expenses-heads.png"));
}

// QTEST_MAIN supplies main() and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestExpensesScreen)
#include "tst_expensesscreen.moc"
