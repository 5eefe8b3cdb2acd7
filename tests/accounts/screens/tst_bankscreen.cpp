/*
 * Drives BankScreen through its named controls against a test database. twoAccounts seeds the
 * accounts and entries. open gives each screen its own export folder and an opener that only
 * records paths. ScriptedMessenger records every message and answers the next question as told;
 * RecordingReports keeps report requests. Each test then checks what the screen wrote with sql or
 * scalar queries, and what it shows through the grids, boxes and labels.
 */
#include "accounts/bankbook.h"
#include "accounts/screens/bankscreen.h"
#include "shell/appcontext.h"
#include "store/dberror.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "ui/flexgrid.h"

#include "screentest.h"
#include "recordingreports.h"
#include "scriptedmessenger.h"
#include "testdb.h"
#include "workbookreader.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Plain-text boxes are set directly. Line edits are cleared and then typed key by key, so the
// box's own key handling runs, which the "12.5x" to "125" check relies on.
void type(QWidget *screen, const QString &name, const QString &text)
{
    if (auto *box = qobject_cast<QPlainTextEdit *>(screen->findChild<QWidget *>(name))) {
        box->setPlainText(text);
        return;
    }
    auto *box = child<QLineEdit>(screen, name);
    box->clear();
    QTest::keyClicks(box, text);
}


// Two accounts; HBL has a deposit of 1000, a withdrawal of 300 and a
// deposit of 200 in March 2024; MCB has none.
void twoAccounts()
{
    // Account 1 is HBL, account 2 MCB. Every Bal is stored as 0, so the balances 1000, 700 and 900
    // the tests expect must come from the screen rebuilding them on open.
    sql("INSERT INTO Bank (BID, Name, AccNo, PhNo, AcTitle) VALUES (1, 'HBL', '0012', '042', 'Kesta'),"
        " (2, 'MCB', '77', '0300', 'Store')");
    sql("INSERT INTO BStat (Nbr, BID, Dat, Detail, Deposite, Withdrawal, Bal) VALUES"
        " (1, 1, '2024-03-01', 'نقد', 1000, 0, 0), (2, 1, '2024-03-10', 'چیک', 0, 300, 0),"
        " (3, 1, '2024-03-20', 'نقد', 200, 0, 0)");
}
} // namespace

class TestBankScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithRebuiltBalancesAndNextNumbers();
    void rightsGateButtons_data();
    void rightsGateButtons();
    void accountSaveAndDelete();
    void depositAndWithdrawalPages();
    void reSavedEntryKeepsItsDate();
    void entryTakenAtAnotherComputer_data();
    void entryTakenAtAnotherComputer();
    void emptyNumberUnlocksTheBox();
    void writeLeavesAFreshForm_data();
    void writeLeavesAFreshForm();
    void statementListAndReport();
    void exportWritesTheListedRows();
    void exportRefusals();
    void screenshot();

private:
    BankScreen *open();

    ScriptedMessenger m_messenger;
    RecordingReports m_reports;
    AppContext m_ctx;
    QTemporaryDir m_exports;
    QString m_exportFolder; // one per test
    QStringList m_opened;
    OpenedScreens m_screens;
};

void TestBankScreen::init()
{
    // A fresh database per test.
    openTestDatabase();
    m_messenger.clear();
    m_reports.clear();
    m_opened.clear();
    // Each test writes to a folder named after itself, so a test checking that nothing was
    // exported sees no other test's files.
    m_exportFolder = m_exports.filePath(QTest::currentTestFunction());
    resetContext(m_ctx, &m_messenger, &m_reports);
}

void TestBankScreen::cleanup()
{
    // Screens are deleted after each test so none keep listening to the next test's database.
    m_screens.deleteAll();
}

BankScreen *TestBankScreen::open()
{
    auto *s = new BankScreen(m_ctx);
    s->setExportFolder(m_exportFolder);
    // The opener only records the path and reports success, so no desktop program starts during
    // tests.
    s->setWorkbookOpener([this](const QString &path) {
        m_opened << path;
        return true;
    });
    s->setWindowState(Qt::WindowNoState);
    s->resize(1000, 640);
    return m_screens.show(s);
}

void TestBankScreen::opensWithRebuiltBalancesAndNextNumbers()
{
    twoAccounts();
    BankScreen *s = open();
    // Running balances in entry order: 1000, 1000 − 300 = 700, 700 + 200 = 900.
    QCOMPARE(scalar("SELECT group_concat(Bal, ' ') FROM (SELECT Bal FROM BStat ORDER BY Nbr)").toString(),
             QString("1000.0 700.0 900.0"));
    // With two accounts and three entries, the account number box shows 3 and both entry number
    // boxes show 4.
    QCOMPARE(text(s, "Text1"), QString("3"));
    QCOMPARE(text(s, "Text5"), QString("4"));
    QCOMPARE(text(s, "Text10"), QString("4"));
    QCOMPARE(child<QDateEdit>(s, "DTD")->date(), QDate::currentDate());
    QCOMPARE(s->selectedBankId(), 0);
    auto *grid = child<FlexGrid>(s, "GRDS");
    // A heading row plus one row per account; HBL's balance column shows its last balance, 900.
    QCOMPARE(grid->rows(), 3);
    QCOMPARE(grid->textMatrix(1, 6), QString("900"));
    // An account without entries shows 0.
    QCOMPARE(grid->textMatrix(2, 6), QString("0"));
    QCOMPARE(grid->textMatrix(0, 4), QString("AcTitle"));
    QCOMPARE(s->windowTitle(), QString("Bank Ledger"));
}

void TestBankScreen::rightsGateButtons_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<QStringList>("disabled");
    QTest::newRow("save") << int(Right::Save) << QStringList{"Command1", "Command6", "Command11"};
    QTest::newRow("delete") << int(Right::Delete) << QStringList{"Command3", "Command7", "Command10"};
    QTest::newRow("report") << int(Right::Report) << QStringList{"Command4", "Command12", "Command13"};
    QTest::newRow("edit gates no button") << int(Right::Edit) << QStringList{};
}

void TestBankScreen::rightsGateButtons()
{
    QFETCH(int, right);
    QFETCH(QStringList, disabled);
    twoAccounts();
    // Rights section 6 gates this screen's buttons, as the expected lists show.
    m_ctx.session.rights.set(6, Right(right), false);
    BankScreen *s = open();
    // Every button is checked: those listed must be off and all others on.
    for (QPushButton *b : s->findChildren<QPushButton *>())
        QCOMPARE(b->isEnabled(), !disabled.contains(b->objectName()));
    // The export needs no right.
    QVERIFY(child<QPushButton>(s, "Command19")->isEnabled());

    // Without the edit right a double-click loads nothing.
    doubleClickRow(child<FlexGrid>(s, "GRDS"), 1);
    // Only with the edit right taken away does the double-click leave the name box empty.
    QCOMPARE(text(s, "Text2"), right == int(Right::Edit) ? QString() : QString("HBL"));
}

void TestBankScreen::accountSaveAndDelete()
{
    twoAccounts();
    BankScreen *s = open();
    type(s, "Text2", "UBL");
    type(s, "Text3", "55");
    // Name and number alone are refused with a message, and the focus moves to the title box.
    click(s, "Command1");
    QCOMPARE(m_messenger.last().title, QString("Title"));
    QCOMPARE(m_messenger.last().text, QString("Enter the Box please"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Text11"));
    type(s, "Text11", "Kesta");
    type(s, "Text4", "021");
    click(s, "Command1");
    // The new account gets number 3 and the grid grows to a heading plus three rows.
    QCOMPARE(scalar("SELECT Name || AccNo || AcTitle || PhNo FROM Bank WHERE BID=3").toString(), QString("UBL55Kesta021"));
    QCOMPARE(child<FlexGrid>(s, "GRDS")->rows(), 4);

    // Account 1 has entries: asked, then refused.
    doubleClickRow(child<FlexGrid>(s, "GRDS"), 1);
    QCOMPARE(text(s, "Text1"), QString("1"));
    QCOMPARE(text(s, "Text11"), QString("Kesta"));
    QCOMPARE(text(s, "Text4"), QString("042"));
    // The messenger's answer is set before the click because the screen asks during the click.
    m_messenger.answer(true);
    click(s, "Command3");
    QCOMPARE(m_messenger.last().text, QString("Bank Can not be deleted. Some records are attached to the Bank."));
    QVERIFY(BankBook::accountExists(1));

    // Account 2 goes after Yes; No keeps it.
    doubleClickRow(child<FlexGrid>(s, "GRDS"), 2);
    m_messenger.answer(false);
    click(s, "Command3");
    QCOMPARE(m_messenger.last().text, QString("do you want to delete this record?"));
    // The delete question defaults to No.
    QVERIFY(!m_messenger.last().defaultYes);
    QVERIFY(BankBook::accountExists(2));
    m_messenger.answer(true);
    click(s, "Command3");
    QVERIFY(!BankBook::accountExists(2));
    QCOMPARE(child<FlexGrid>(s, "GRDS")->rows(), 3);

    // A code that names no account.
    click(s, "Command2");
    m_messenger.clear();
    click(s, "Command3");
    QCOMPARE(m_messenger.entries().size(), 1);
    QCOMPARE(m_messenger.last().text, QString("Enter a valid Bank  please"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Text2"));
}

void TestBankScreen::depositAndWithdrawalPages()
{
    twoAccounts();
    BankScreen *s = open();
    s->setPage(BankScreen::WithdrawalPage);
    // The withdrawal page starts on the first account: a heading row with HBL's one withdrawal,
    // and a balance of 900.00.
    QCOMPARE(s->selectedBankId(), 1);
    QCOMPARE(text(s, "Label3"), ListItemText("1", "HBL"));
    QCOMPARE(child<FlexGrid>(s, "MSW")->rows(), 2);
    QCOMPARE(text(s, "Label11"), QString("900.00"));

    // A withdrawal from MCB, which had nothing: a negative balance.
    child<QComboBox>(s, "Combo2")->setCurrentIndex(1);
    QCOMPARE(s->selectedBankId(), 2);
    QCOMPARE(text(s, "Label11"), QString("0"));
    type(s, "Text9", "کرایہ");
    type(s, "Text8", "12.5x");
    // Only digits get into the amount box, so "12.5x" leaves 125.
    QCOMPARE(text(s, "Text8"), QString("125")); // whole units only
    click(s, "Command11");
    // Entry 4 goes to account 2 with withdrawal 125 and balance 0 − 125 = −125.
    QCOMPARE(scalar("SELECT BID || ':' || Withdrawal || ':' || Bal FROM BStat WHERE Nbr=4").toString(),
             QString("2:125.0:-125.0"));
    QCOMPARE(text(s, "Label11"), QString("-125.00"));
    QCOMPARE(text(s, "Label10"), QString("-125.00"));

    // Deposit page: the next entry number follows all accounts.
    s->setPage(BankScreen::DepositPage);
    // The next number, 5, follows the highest entry of all accounts, not of the selected one.
    QCOMPARE(text(s, "Text5"), QString("5"));
    QCOMPARE(s->selectedBankId(), 1);
    auto *deposits = child<FlexGrid>(s, "MSD");
    QCOMPARE(deposits->rows(), 3);
    QCOMPARE(deposits->textMatrix(1, 2), QString("01-Mar-2024"));

    // Changing the first deposit to 400 moves every later balance.
    doubleClickRow(deposits, 1);
    QCOMPARE(text(s, "Text5"), QString("1"));
    QCOMPARE(text(s, "Text7"), QString("1000"));
    type(s, "Text7", "400");
    click(s, "Command6");
    // The new first deposit of 400 moves the later balances: 400 − 300 = 100, then 100 + 200 =
    // 300.
    QCOMPARE(scalar("SELECT group_concat(Bal, ' ') FROM (SELECT Bal FROM BStat WHERE BID=1 ORDER BY Nbr)").toString(),
             QString("400.0 100.0 300.0"));
    QCOMPARE(text(s, "Label10"), QString("300.00"));

    // Deleting asks first, without a title, No by default.
    doubleClickRow(deposits, 2);
    m_messenger.answer(false);
    click(s, "Command7");
    QCOMPARE(m_messenger.last().text, QString("Are you sure to delete the Entry?"));
    QCOMPARE(m_messenger.last().title, QString());
    // No leaves entry 3 in place. Yes then removes it, and HBL's balance drops to 400 − 300 = 100.
    QCOMPARE(CountRows("BStat", "Nbr=3"), 1);
    m_messenger.answer(true);
    click(s, "Command7");
    QCOMPARE(CountRows("BStat", "Nbr=3"), 0);
    QCOMPARE(deposits->rows(), 2);
    QCOMPARE(text(s, "Label10"), QString("100.00"));
}

void TestBankScreen::reSavedEntryKeepsItsDate()
{
    twoAccounts();
    BankScreen *s = open();
    s->setPage(BankScreen::WithdrawalPage);
    doubleClickRow(child<FlexGrid>(s, "MSW"), 1);
    // The date box is changed, but the saved entry keeps its stored date while the detail is
    // updated.
    child<QDateEdit>(s, "DTW")->setDate(QDate(2025, 1, 1));
    type(s, "Text9", "چیک واپس");
    click(s, "Command11");
    QCOMPARE(scalar("SELECT Dat || Detail FROM BStat WHERE Nbr=2").toString(), QString("2024-03-10چیک واپس"));
    // The form starts afresh, so Save again writes nothing.
    QCOMPARE(text(s, "Text10"), QString("4"));
    click(s, "Command11");
    QCOMPARE(CountRows("BStat", "1=1"), 3);
    QCOMPARE(scalar("SELECT Dat || Detail FROM BStat WHERE Nbr=2").toString(), QString("2024-03-10چیک واپس"));
}

void TestBankScreen::entryTakenAtAnotherComputer_data()
{
    QTest::addColumn<bool>("loaded"); // an entry double-clicked for change, else the fresh next number
    QTest::newRow("next number") << false;
    QTest::newRow("entry loaded for change") << true;
}

void TestBankScreen::entryTakenAtAnotherComputer()
{
    QFETCH(bool, loaded);
    twoAccounts();
    BankScreen *s = open();
    s->setPage(BankScreen::WithdrawalPage);
    if (loaded)
        doubleClickRow(child<FlexGrid>(s, "MSW"), 1);
    const int nbr = text(s, "Text10").toInt();
    // A loaded entry keeps its own number, 2; a fresh form shows the next number, 4.
    QCOMPARE(nbr, loaded ? 2 : 4);
    // Meanwhile another computer writes under that number.
    BankBook::saveEntry({BankBook::Kind::Withdrawal, QString::number(nbr), "elsewhere", "77", QDate(2024, 3, 25), 1});
    type(s, "Text9", "here");
    type(s, "Text8", "55");
    click(s, "Command11");
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Warning);
    QCOMPARE(m_messenger.last().text, DbError::conflictText(false));
    // The screen's save is refused with a warning and the row written first stays as it was.
    QCOMPARE(scalar("SELECT Detail || Withdrawal FROM BStat WHERE Nbr=?", {nbr}).toString(), QString("elsewhere77.0"));
}

void TestBankScreen::emptyNumberUnlocksTheBox()
{
    twoAccounts();
    BankScreen *s = open();
    s->setPage(BankScreen::DepositPage);
    auto *number = child<QLineEdit>(s, "Text5");
    // The number box is read-only until a save finds it empty; then it opens for typing and takes
    // the focus.
    QVERIFY(number->isReadOnly());
    number->clear();
    click(s, "Command6");
    QCOMPARE(m_messenger.last().title, QString("SNO"));
    QCOMPARE(m_messenger.last().text, QString("Fill the box Please"));
    QVERIFY(!number->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), number);
    QTest::keyClicks(number, "2");
    type(s, "Text6", "x");
    type(s, "Text7", "5");
    // Entry 2 is one of HBL's withdrawals; as a deposit it would change kind,
    // which is allowed, but on MCB it is refused.
    child<QComboBox>(s, "Combo1")->setCurrentIndex(1);
    click(s, "Command6");
    QCOMPARE(m_messenger.last().text, QString("This entry number belongs to another bank."));
    // Entry 2 stays with account 1 after the refusal; Command8 locks the number box again.
    QCOMPARE(scalar("SELECT BID FROM BStat WHERE Nbr=2").toInt(), 1);
    click(s, "Command8");
    QVERIFY(number->isReadOnly());
}

void TestBankScreen::writeLeavesAFreshForm_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("grid"); // the row to load first, if any
    QTest::addColumn<QStringList>("typed"); // box, text, box, text...
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("numberBox");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("detailBox");
    QTest::addColumn<QString>("rows");

    const QString banks = "SELECT group_concat(BID || Name || AccNo || AcTitle || PhNo, ';') FROM Bank";
    const QString entries = "SELECT group_concat(Nbr || BID || Dat || Detail || Deposite || Withdrawal, ';') FROM BStat";
    // Each row gives the page, the grid to double-click, the box and text pairs to type, the
    // button to press, the Save button of that page, the number box with the number expected next,
    // the detail box that must be empty, and a query whose result must change. Accounts load row
    // 2, MCB, which has no entries and so can be deleted.
    QTest::newRow("account corrected") << int(BankScreen::AccountsPage) << "GRDS" << QStringList{"Text2", "ABL"}
                                       << "Command1" << "Command1" << "Text1" << "3" << "Text2" << banks;
    QTest::newRow("account deleted") << int(BankScreen::AccountsPage) << "GRDS" << QStringList{} << "Command3"
                                     << "Command1" << "Text1" << "2" << "Text2" << banks;
    QTest::newRow("deposit corrected") << int(BankScreen::DepositPage) << "MSD" << QStringList{"Text7", "400"}
                                       << "Command6" << "Command6" << "Text5" << "4" << "Text6" << entries;
    QTest::newRow("new withdrawal saved") << int(BankScreen::WithdrawalPage) << QString()
                                          << QStringList{"Text9", "کرایہ", "Text8", "50"} << "Command11"
                                          << "Command11" << "Text10" << "5" << "Text9" << entries;
    QTest::newRow("withdrawal deleted") << int(BankScreen::WithdrawalPage) << "MSW" << QStringList{} << "Command10"
                                        << "Command11" << "Text10" << "4" << "Text9" << entries;
}

void TestBankScreen::writeLeavesAFreshForm()
{
    QFETCH(int, page);
    QFETCH(QString, grid);
    QFETCH(QStringList, typed);
    QFETCH(QString, button);
    QFETCH(QString, save);
    QFETCH(QString, numberBox);
    QFETCH(QString, next);
    QFETCH(QString, detailBox);
    QFETCH(QString, rows);
    twoAccounts();
    BankScreen *s = open();
    s->setPage(page);
    if (!grid.isEmpty())
        doubleClickRow(child<FlexGrid>(s, grid), page == BankScreen::AccountsPage ? 2 : 1);
    // The result before the click lets the test prove that the button wrote something.
    const QString before = scalar(rows).toString();
    for (int i = 0; i + 1 < typed.size(); i += 2)
        type(s, typed[i], typed[i + 1]);
    // Yes is set for the rows whose button asks before deleting.
    m_messenger.answer(true);
    click(s, button);
    const QString written = scalar(rows).toString();
    QVERIFY(written != before);
    QCOMPARE(text(s, numberBox), next);
    auto *detail = s->findChild<QPlainTextEdit *>(detailBox);
    // The detail box is a plain-text edit on some pages and a line edit on others.
    QVERIFY(detail ? detail->toPlainText().isEmpty() : text(s, detailBox).isEmpty());

    // Save straight away neither overwrites nor brings back what was just written.
    m_messenger.clear();
    click(s, save);
    // A Save on the fresh form gives exactly one message and changes no row.
    QCOMPARE(m_messenger.entries().size(), 1);
    QCOMPARE(scalar(rows).toString(), written);
}

void TestBankScreen::statementListAndReport()
{
    twoAccounts();
    // Entry 1 is moved before the listed range, so it counts only in the opening balance of 1000.
    sql("UPDATE BStat SET Dat='2024-02-28' WHERE Nbr=1");
    BankScreen *s = open();
    s->setPage(BankScreen::StatementPage);
    const QDate today = QDate::currentDate();
    QCOMPARE(child<QDateEdit>(s, "DT1")->date(), QDate(today.year(), today.month(), 1));
    QCOMPARE(child<QComboBox>(s, "Combo3")->currentText(), ListItemText("1", "HBL"));
    QVERIFY(child<QRadioButton>(s, "Option1")->isChecked());
    child<QDateEdit>(s, "DT1")->setDate(QDate(2024, 3, 1));
    child<QDateEdit>(s, "DT2")->setDate(QDate(2024, 3, 31));
    child<QRadioButton>(s, "Option2")->setChecked(true);
    click(s, "Command12");
    auto *grid = child<FlexGrid>(s, "MSR");
    // With Option2 only deposits are listed: the heading plus entry 3, whose balance is 900. The
    // first column is hidden at width 0.
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(grid->textMatrix(1, 1), QString("3"));
    QCOMPARE(grid->textMatrix(1, 6), QString("900"));
    QCOMPARE(grid->colWidth(0), 0);

    click(s, "Command13");
    QCOMPARE(m_reports.requests().size(), 1);
    const ReportRequest &r = m_reports.requests().first();
    QCOMPARE(r.layout, QString("rptBankStat"));
    QVERIFY(!r.withHeading);
    QCOMPARE(r.captions.value("Label6"), QString("Opening Balance : 1000"));
    QCOMPARE(r.captions.value("Label15"), QString("From : 01/03/2024   To :31/03/2024,   Type : Deposite"));

    // Choosing another account lists its entries at once.
    child<QComboBox>(s, "Combo3")->setCurrentIndex(1);
    // MCB has no entries, so only the heading row remains.
    QCOMPARE(grid->rows(), 1);
}

void TestBankScreen::exportWritesTheListedRows()
{
    twoAccounts();
    BankScreen *s = open();
    s->setPage(BankScreen::StatementPage);
    child<QDateEdit>(s, "DT1")->setDate(QDate(2024, 3, 1));
    child<QDateEdit>(s, "DT2")->setDate(QDate(2024, 3, 31));
    click(s, "Command12");
    // A selected row changes nothing: the rows go out in grid order.
    child<FlexGrid>(s, "MSR")->setCurrentRow(3);
    click(s, "Command19");
    QCOMPARE(m_opened, QStringList{s->lastExport()});
    QVERIFY(s->lastExport().startsWith(m_exportFolder + "/"));
    // The clerk is told where the workbook is.
    QCOMPARE(m_messenger.entries().size(), 1);
    QVERIFY(m_messenger.last().text.contains(QDir::toNativeSeparators(s->lastExport())));
    QVERIFY(!child<QProgressBar>(s, "PG")->isVisible());

    const Workbook book = Workbook::read(s->lastExport());
    QCOMPARE(book.error, QString());
    QStringList headings;
    for (const char *col : {"A", "B", "C", "D", "E", "F", "G"})
        headings << book.cells.value(QString(col) + "1").text;
    QCOMPARE(headings, (QStringList{"S.NO", "Nbr", "Dated", "Det", "Deposite", "withdrawal", "Balance"}));
    QCOMPARE(book.cells.value("A2").text, QString("1"));
    QCOMPARE(book.cells.value("B2").text, QString("1"));
    QCOMPARE(book.cells.value("C3").text, QString("10-Mar-2024"));
    QCOMPARE(book.cells.value("D3").text, QString("چیک"));
    QCOMPARE(book.cells.value("G4").text, QString("900"));
    QVERIFY(!book.cells.contains("A5"));
    QVERIFY(book.cells.value("A1").bold);
}

void TestBankScreen::exportRefusals()
{
    twoAccounts();
    BankScreen *s = open();
    s->setPage(BankScreen::StatementPage);
    // A range that lists nothing: the export is refused, no file is written and the opener is
    // never called.
    child<QDateEdit>(s, "DT1")->setDate(QDate(2030, 1, 1));
    click(s, "Command12");
    click(s, "Command19");
    QCOMPARE(m_messenger.last().text, QString("Zero records to export"));
    QCOMPARE(m_messenger.last().title, QString());
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(QDir(m_exportFolder).entryList(QDir::Files), QStringList{});
    QVERIFY(!child<QProgressBar>(s, "PG")->isVisible());

    // Nothing to open the workbook with.
    s->setWorkbookOpener([](const QString &) { return false; });
    child<QDateEdit>(s, "DT1")->setDate(QDate(2024, 1, 1));
    child<QDateEdit>(s, "DT2")->setDate(QDate(2024, 12, 31));
    click(s, "Command12");
    click(s, "Command19");
    QCOMPARE(m_messenger.last().title, QString("Error"));
    QVERIFY(QFile::exists(s->lastExport()));
    QVERIFY(m_messenger.last().text.contains(QDir::toNativeSeparators(s->lastExport())));

    // No account at all: the list is empty and the report is an error.
    sql("DELETE FROM BStat");
    sql("DELETE FROM Bank");
    // Switching pages away and back reloads the statement list, now only its heading row.
    s->setPage(BankScreen::AccountsPage);
    s->setPage(BankScreen::StatementPage);
    QCOMPARE(child<FlexGrid>(s, "MSR")->rows(), 1);
    click(s, "Command13");
    QCOMPARE(m_messenger.last().title, QString("Error"));
    QVERIFY(m_reports.requests().isEmpty());
}

void TestBankScreen::screenshot()
{
    // Pictures are taken only when the variable names a folder; otherwise the test is skipped.
    const QString folder = qEnvironmentVariable("KESTA_SHOTS");
    if (folder.isEmpty())
        QSKIP("set KESTA_SHOTS to a folder to keep pictures of the screen");
    twoAccounts();
    BankScreen *s = open();
    s->resize(1100, 640);
    QDir().mkpath(folder);
    QVERIFY(s->grab().save(folder + "/bank-accounts.png"));
    s->setPage(BankScreen::DepositPage);
    QVERIFY(settled(s));
    QVERIFY(s->grab().save(folder + "/bank-deposits.png"));
    s->setPage(BankScreen::StatementPage);
    child<QDateEdit>(s, "DT1")->setDate(QDate(2024, 3, 1));
    click(s, "Command12");
    QVERIFY(settled(s));
    QVERIFY(s->grab().save(folder + "/bank-statement.png"));
}

QTEST_MAIN(TestBankScreen)
#include "tst_bankscreen.moc"
