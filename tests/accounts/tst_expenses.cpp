/*
 * Qt Test suite for the Expenses functions and ExpensesHeadModel, run against the database that
 * init reopens before each test. Expense and head rows are written straight into the Expenses and
 * ExpHead tables. The tests then check input checks, parsing of a head list item into code and
 * name, upsert by number, and listings and totals with optional date and head filters. They also
 * check report captions and the head model: its add and change rights, a new head stored only once
 * both cells are filled, code refusals reported through its refused signal, and renames and
 * removals.
 */
#include "accounts/expenses.h"
#include "store/dialect.h"
#include "accounts/expensesheadmodel.h"
#include "store/queries.h"
#include "store/textutil.h"

#include "testdb.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {
QList<int> numbers(const AccountsQuery &query)
{
    // Runs any AccountsQuery with its binds and collects column 0 as the expense or head number.
    QSqlQuery q = runQuery(query.sql, query.binds);
    QList<int> out;
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

void addExpense(int sno, const QString &dat, int head, const QString &name, double amount)
{
    // Details is fixed; the head name is stored on the expense row as well as its code.
    sql("INSERT INTO Expenses (SNO, Dat, EHead, HName, Details, Amount) VALUES (?, ?, ?, ?, 'تفصیل', ?)",
        {sno, dat, head, name, amount});
}

// Five expenses over two heads and three months.
void addMonths()
{
    // Totals used below: all five are 1000 + 20000 + 1200.5 + 0 + 10 = 22210.5; head 1 alone is
    // 2210.5 and head 2 alone is 20000.
    addExpense(1, "2024-01-31", 1, "بجلی", 1000);
    addExpense(2, "2024-02-01", 2, "تنخواہ", 20000);
    addExpense(3, "2024-02-15", 1, "بجلی", 1200.5);
    addExpense(4, "2024-02-29", 2, "تنخواہ", 0);
    addExpense(5, "2024-03-01", 1, "بجلی", 10);
}

QStringList headRows()
{
    // "code:name" for every head in code order, to show exactly what the head model wrote.
    QSqlQuery q = runQuery("SELECT EHead, HName FROM ExpHead ORDER BY EHead");
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + ":" + q.value(1).toString();
    return out;
}
} // namespace

class TestExpenses : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void checks_data();
    void checks();
    void headFromListItem_data();
    void headFromListItem();
    void saveIsUpsertByNumber();
    void listSinceAndTotal_data();
    void listSinceAndTotal();
    void search_data();
    void search();
    void reportCaptions();

    void headRights_data();
    void headRights();
    void newHeadWrittenWhenComplete();
    void headCodeRefusals_data();
    void headCodeRefusals();
    void renameAndRemoveHead();
};

void TestExpenses::init()
{
    openTestDatabase();
}

void TestExpenses::checks_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");
    // An empty head box is reported first and focuses the DGEx grid.
    QTest::newRow("no heads yet") << "" << "" << "" << "Enter expense head Please" << "DGEx";
    // Details made only of blanks and a newline count as empty.
    QTest::newRow("details") << "1     بجلی" << " \n " << "5" << "Enter Details Please" << "Text4";
    QTest::newRow("amount") << "1     بجلی" << "بل" << "  " << "Enter Amount Please" << "Text5";
    // A zero amount passes; only an empty or blank amount is refused.
    QTest::newRow("zero passes") << "1     بجلی" << "بل" << "0" << "" << "";
}

void TestExpenses::checks()
{
    QFETCH(QString, head);
    QFETCH(QString, details);
    QFETCH(QString, amount);
    // Fields are number, date, head list item, details and amount.
    const BankRefusal r = Expenses::check({"1", QDate(2024, 1, 1), head, details, amount});
    QTEST(r.text, "text");
    QTEST(r.focus, "focus");
    // Every refusal is titled "Expenses".
    QCOMPARE(r.title, r.text.isEmpty() ? QString() : QString("Expenses"));
}

void TestExpenses::headFromListItem_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("list item") << ListItemText("7", "بجلی") << 7 << "بجلی";
    // A loaded item with the code, a run of spaces and then the name parses the same as one made
    // by ListItemText.
    QTest::newRow("loaded for change") << "12    پرانا نام" << 12 << "پرانا نام";
    // Four digits keep their whole code.
    QTest::newRow("four digits") << ListItemText("1234", "Rent") << 1234 << "Rent";
}

void TestExpenses::headFromListItem()
{
    QFETCH(QString, item);
    QTEST(Expenses::headCode(item), "code");
    QTEST(Expenses::headName(item), "name");
}

void TestExpenses::saveIsUpsertByNumber()
{
    // An empty Expenses table starts numbering at 1.
    QCOMPARE(Expenses::nextNumber(), 1);
    Expenses::save({"1", QDate(2024, 3, 5), ListItemText("3", "بجلی"), "میٹر", "1500"});
    Expenses::save({"2", QDate(2024, 3, 6), ListItemText("4", "چائے"), "دفتر", "80"});
    // Number 1 again replaces every field of that expense; the hand-written item gives head 1234
    // and the name كرایہ.
    Expenses::save({"1", QDate(2024, 3, 9), "1234    کرایہ", "مارچ", "2000"});
    QCOMPARE(Expenses::nextNumber(), 3);
    QCOMPARE(scalar("SELECT Dat || '|' || EHead || '|' || HName || '|' || Details || '|' || CAST(Amount AS INTEGER)"
                    " FROM Expenses WHERE SNO=1")
                 .toString(),
             QString("2024-03-09|1234|کرایہ|مارچ|2000"));
    QVERIFY(Expenses::exists(2));
    Expenses::remove(2);
    QVERIFY(!Expenses::exists(2));
    // Number 2 was the highest and is gone, so the next number falls back to 1 + 1 = 2.
    QCOMPARE(Expenses::nextNumber(), 2);
}

void TestExpenses::listSinceAndTotal_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<QString>("total");
    // The start day is included: expense 2 dated 1 February is listed. The total is 20000 + 1200.5
    // + 0 + 10 = 21210.50.
    QTest::newRow("from the first of February") << QDate(2024, 2, 1) << QList<int>{2, 3, 4, 5} << "21210.50";
    QTest::newRow("earlier shows more") << QDate(2023, 12, 1) << QList<int>{1, 2, 3, 4, 5} << "22210.50";
    // With nothing listed, the total is still text with two decimals.
    QTest::newRow("nothing") << QDate(2024, 4, 1) << QList<int>{} << "0.00";
}

void TestExpenses::listSinceAndTotal()
{
    QFETCH(QDate, start);
    addMonths();
    QTEST(numbers(Expenses::listSince(start)), "listed");
    QTEST(Expenses::totalSince(start), "total");
}

void TestExpenses::search_data()
{
    QTest::addColumn<bool>("byDate");
    QTest::addColumn<bool>("byHead");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<QString>("total");
    QTest::newRow("everything") << false << false << "" << QList<int>{1, 2, 3, 4, 5} << "22210.50";
    // Both 1 and 29 February are included, so expenses 2 and 4 count: 20000 + 1200.5 + 0 =
    // 21200.50.
    QTest::newRow("February, both ends in") << true << false << "" << QList<int>{2, 3, 4} << "21200.50";
    QTest::newRow("one head") << false << true << ListItemText("1", "بجلی") << QList<int>{1, 3, 5} << "2210.50";
    QTest::newRow("both") << true << true << ListItemText("2", "تنخواہ") << QList<int>{2, 4} << "20000.00";
    // Turning on the head filter with an empty head box lists nothing rather than everything.
    QTest::newRow("head box empty") << false << true << "" << QList<int>{} << "0.00";
}

void TestExpenses::search()
{
    QFETCH(bool, byDate);
    QFETCH(bool, byHead);
    QFETCH(QString, head);
    addMonths();
    // Search fields are byDate, first day, last day, byHead and head item; the dates are ignored
    // while byDate is false.
    const Expenses::Search s{byDate, QDate(2024, 2, 1), QDate(2024, 2, 29), byHead, head};
    QTEST(numbers(Expenses::searchList(s)), "listed");
    QTEST(Expenses::searchTotal(s), "total");
    // The report prints exactly the listed rows.
    const ReportRequest r = Expenses::report(s, false);
    // numbers() takes the report's SQL and binds as an AccountsQuery.
    QTEST(numbers({r.sql, r.binds}), "listed");
}

void TestExpenses::reportCaptions()
{
    addMonths();
    // A default Search has both filters off, so both captions read "All"; the second argument
    // comes back as withHeading.
    ReportRequest r = Expenses::report({}, true);
    QCOMPARE(r.layout, QString("rptExp"));
    QVERIFY(r.withHeading);
    QCOMPARE(r.captions.value("Label1"), QString("Date  : All"));
    QCOMPARE(r.captions.value("Label2"), QString("Exp. Head  : All"));
    QSqlQuery q = runQuery(r.sql, r.binds);
    QVERIFY(q.next());
    // The report shows dates as dd-MMM-yyyy.
    QCOMPARE(q.value(1).toString(), QString("31-Jan-2024"));
    QCOMPARE(Dialect::columnNames(q).value(5), QString("Amount")); // the layout sums it by name

    r = Expenses::report({true, QDate(2024, 2, 1), QDate(2024, 2, 29), true, ListItemText("2", "تنخواہ")}, false);
    // With filters on, the range shows as dd/MM/yyyy and the head caption shows the list item
    // text.
    QCOMPARE(r.captions.value("Label1"), QString("Date  : From : 01/02/2024   To : 29/02/2024"));
    QCOMPARE(r.captions.value("Label2"), "Exp. Head  : " + ListItemText("2", "تنخواہ"));
}

void TestExpenses::headRights_data()
{
    QTest::addColumn<bool>("canAdd");
    QTest::addColumn<bool>("canChange");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("existingEditable");
    // Two stored heads, plus one blank new row when adding is allowed; editing existing rows
    // follows the change right.
    QTest::newRow("add and change") << true << true << 3 << true;
    QTest::newRow("add only") << true << false << 3 << false;
    QTest::newRow("change only") << false << true << 2 << true;
    QTest::newRow("neither") << false << false << 2 << false;
}

void TestExpenses::headRights()
{
    QFETCH(bool, canAdd);
    QFETCH(bool, canChange);
    // The heads are inserted out of code order; the model lists them by code, so row 0 is code 1.
    sql("INSERT INTO ExpHead (EHead, HName) VALUES (2, 'تنخواہ'), (1, 'بجلی')");
    ExpensesHeadModel model;
    model.setRights(canAdd, canChange);
    model.reload();
    QTEST(model.rowCount(), "rows");
    QCOMPARE(model.data(model.index(0, 1)).toString(), QString("بجلی"));
    QTEST(bool(model.flags(model.index(0, 0)) & Qt::ItemIsEditable), "existingEditable");
    QCOMPARE(model.isNewRow(2), canAdd);
    // A refused edit writes nothing.
    const bool written = model.setData(model.index(1, 1), "تنخواہیں");
    // Without the change right setData returns false and the stored name stays as it was.
    QCOMPARE(written, canChange);
    QCOMPARE(headRows().last(), canChange ? QString("2:تنخواہیں") : QString("2:تنخواہ"));
}

void TestExpenses::newHeadWrittenWhenComplete()
{
    ExpensesHeadModel model;
    model.setRights(true, true);
    model.reload();
    // With no heads and adding allowed, the model shows just the blank new row.
    QCOMPARE(model.rowCount(), 1);
    QVERIFY(model.setData(model.index(0, 1), " کرایہ "));
    // The name alone writes nothing; the head is stored once its code is also set.
    QCOMPARE(headRows(), QStringList{});
    QVERIFY(model.setData(model.index(0, 0), "15"));
    // The name's surrounding blanks are trimmed when written.
    QCOMPARE(headRows(), QStringList{"15:کرایہ"});
    QCOMPARE(model.rowCount(), 2);
    // Storing the head opens a fresh blank new row after it.
    QVERIFY(model.isNewRow(1));
    QCOMPARE(model.data(model.index(1, 1)).toString(), QString());
    QVERIFY(model.setData(model.index(1, 0), "3"));
    QVERIFY(model.setData(model.index(1, 1), "چائے"));
    // headRows is in code order, so head 3 lists before 15.
    QCOMPARE(headRows(), (QStringList{"3:چائے", "15:کرایہ"}));
}

void TestExpenses::headCodeRefusals_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    // Codes must parse as whole numbers from 1 to 9999, checked on the new row (row 2) and on
    // existing rows alike.
    QTest::newRow("letters") << 2 << "ab" << "The head code must be a whole number from 1 to 9999.";
    QTest::newRow("zero") << 2 << "0" << "The head code must be a whole number from 1 to 9999.";
    QTest::newRow("five digits") << 1 << "10000" << "The head code must be a whole number from 1 to 9999.";
    // The new row cannot take code 1, which the first head already uses.
    QTest::newRow("taken") << 2 << "1" << "This head code is already in use.";
    // Row 0 is head 1, which expense 1 uses, so its code may not change.
    QTest::newRow("head in use") << 0 << "9" << "Some records are attached to this Head in Expenses. Cannot change its code.";
}

void TestExpenses::headCodeRefusals()
{
    QFETCH(int, row);
    QFETCH(QString, code);
    sql("INSERT INTO ExpHead (EHead, HName) VALUES (1, 'بجلی'), (2, 'تنخواہ')");
    addExpense(1, "2024-01-01", 1, "بجلی", 5);
    ExpensesHeadModel model;
    model.setRights(true, true);
    model.reload();
    // refused carries the title and the text of the refusal.
    QSignalSpy refused(&model, &ExpensesHeadModel::refused);
    QVERIFY(!model.setData(model.index(row, 0), code));
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused.first().at(0).toString(), QString("Exp. Head"));
    QTEST(refused.first().at(1).toString(), "text");
    // A refused code leaves the table unchanged.
    QCOMPARE(headRows(), (QStringList{"1:بجلی", "2:تنخواہ"}));
}

void TestExpenses::renameAndRemoveHead()
{
    sql("INSERT INTO ExpHead (EHead, HName) VALUES (1, 'بجلی'), (2, 'تنخواہ')");
    addExpense(1, "2024-01-01", 1, "بجلی", 5);
    ExpensesHeadModel model;
    // Change right only, so no new row is shown.
    model.setRights(false, true);
    model.reload();
    // A renamed head leaves its saved expenses as they were.
    QVERIFY(model.setData(model.index(0, 1), "بجلی بل"));
    QCOMPARE(scalar("SELECT HName FROM Expenses WHERE SNO=1").toString(), QString("بجلی"));
    // An unused head may change its code.
    QVERIFY(model.setData(model.index(1, 0), "20"));
    // expensesOf counts the expenses attached to the head in that row.
    QCOMPARE(model.expensesOf(0), 1);
    QCOMPARE(model.expensesOf(1), 0);
    model.removeHead(1);
    QCOMPARE(headRows(), QStringList{"1:بجلی بل"});
    // Only the renamed head remains, and no new row is added without the add right.
    QCOMPARE(model.rowCount(), 1);
}

QTEST_GUILESS_MAIN(TestExpenses)
#include "tst_expenses.moc"
