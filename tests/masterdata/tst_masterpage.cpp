/*
 * Exercises MasterPage, the entry logic for the packing, contractor, company, supplier and godown
 * lists, against a test database that init() opens again before every test and every data row.
 * Each test builds a MasterPage for one Kind and drives it through save, inUse, nextNumber,
 * remove, gridStatement or reportRequest. It then checks the stored rows with the testdb helpers
 * sql, scalar, column, CountRows and runQuery. A save takes the form's boxes as a string list,
 * with the number first and the name second. The returned SaveResult holds the boxes as the form
 * should now show them, so feeding r.fields back in tests the update path.
 */
#include "masterdata/masterpage.h"

#include "store/dialect.h"
#include "store/queries.h"
#include "testdb.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// Registering Kind as a metatype lets it travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(MasterPage::Kind)

namespace {
// Runs the page's grid statement for the given search and returns its second column (index 1), the
// names, in the order the statement yields them.
QStringList gridNames(MasterPage page, const QString &search)
{
    const MasterPage::Statement st = page.gridStatement(search);
    return column(st.sql, st.binds, 1);
}
} // namespace

// Mostly table-driven tests: each _data slot fills the rows, and QTest runs the matching slot once
// per row.
class TestMasterPage : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so counts such as CountRows(...) == 1
    // hold only because each row starts from empty tables.
    void init() { openTestDatabase(); }

    void missingNameFillsNumberOnly_data();
    void missingNameFillsNumberOnly();
    void saveAddsThenUpdatesOneRow_data();
    void saveAddsThenUpdatesOneRow();
    void updateKeepsBalance();
    void quotesAndFiguresSurvive();
    void nextNumberFollowsLargestKey();
    void recordInUse_data();
    void recordInUse();
    void renamedPackingIsFree();
    void searchNarrowsAndFolds_data();
    void searchNarrowsAndFolds();
    void reportListsEveryRowInLayoutOrder_data();
    void reportListsEveryRowInLayoutOrder();
};

void TestMasterPage::missingNameFillsNumberOnly_data()
{
    QTest::addColumn<MasterPage::Kind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // Each row holds the title and warning for a blank name in that kind; only the packing message
    // ends without a full stop, and the comparison is exact.
    QTest::newRow("packing") << MasterPage::Packing << "پيکنگ" << "پيکنگ کا نام ڈاليں";
    QTest::newRow("contractor") << MasterPage::Contractor << "ٹھيکدار" << "ٹھيکدار کا نام ڈاليں.";
    QTest::newRow("company") << MasterPage::Company << "کمپني" << "کمپني کا نام ڈاليں.";
    QTest::newRow("supplier") << MasterPage::Supplier << "سپلائير" << "سپلائير کا نام ڈاليں.";
    QTest::newRow("godown") << MasterPage::Godown << "گودام" << "گودام کا نام ڈاليں.";
}

void TestMasterPage::missingNameFillsNumberOnly()
{
    QFETCH(MasterPage::Kind, kind);
    QFETCH(QString, title);
    QFETCH(QString, message);
    const MasterPage page(kind);
    // Seeds record 6, so the refilled number must be 7, the largest key plus one.
    QVERIFY(page.save({"6", "x"}).saved);

    // Blank-only name, empty defaults: only the number is filled in.
    const MasterPage::SaveResult r = page.save({"", "   "});
    QVERIFY(!r.saved);
    QCOMPARE(r.title, title);
    QCOMPARE(r.message, message);
    // Only the number box comes back filled (6 + 1 = 7); boxes from index 2 on stay empty, because
    // the blank-name path fills in no defaults.
    QCOMPARE(r.fields.value(0), QString("7"));
    for (int i = 2; i < r.fields.size(); ++i)
        QCOMPARE(r.fields[i], QString());
    // The refused save must not add a row, so only the seeded record 6 is left.
    QCOMPARE(CountRows(page.table(), "1=1"), 1);
}

void TestMasterPage::saveAddsThenUpdatesOneRow_data()
{
    QTest::addColumn<MasterPage::Kind>("kind");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("shown");   // boxes after the save
    QTest::addColumn<QString>("stored");      // the row as text, "|"-joined
    // Typed is what the user enters and shown is what the boxes hold afterwards. The number is
    // filled and blank figures are defaulted, but the boxes keep leading and trailing spaces while
    // the stored row is trimmed. For example, the packing row's blank third box and single space
    // in the fourth both become 0.
    QTest::newRow("packing defaults") << MasterPage::Packing << QStringList{"", " بوری ", "", " ", "2.5"}
                                      << QStringList{"1", " بوری ", "0", "0", "2.5"} << "1|بوری|0|0|2.5";
    // Blank address and contact default to ".." and "00"; the trailing 0 is the balance column,
    // which has no box and appears only in the stored row.
    QTest::newRow("contractor defaults") << MasterPage::Contractor << QStringList{"", "اکرم", "", ""}
                                         << QStringList{"1", "اکرم", "..", "00"} << "1|اکرم|..|00|0";
    QTest::newRow("company trimmed") << MasterPage::Company << QStringList{"", " ملک ", " لاہور ", " 042 "}
                                     << QStringList{"1", " ملک ", " لاہور ", " 042 "} << "1|ملک|لاہور|042";
    QTest::newRow("supplier defaults") << MasterPage::Supplier << QStringList{"", "علي", "", "0300"}
                                       << QStringList{"1", "علي", "..", "0300"} << "1|علي|..|0300|0";
    QTest::newRow("godown") << MasterPage::Godown << QStringList{"", " گودام ۱ "}
                            << QStringList{"1", " گودام ۱ "} << "1|گودام ۱";
}

void TestMasterPage::saveAddsThenUpdatesOneRow()
{
    QFETCH(MasterPage::Kind, kind);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);
    QFETCH(QString, stored);
    const MasterPage page(kind);

    MasterPage::SaveResult r = page.save(typed);
    QVERIFY(r.saved);
    QCOMPARE(r.fields, shown);
    // The boxes are not cleared after a save: saving them again is an update.
    r = page.save(r.fields);
    QVERIFY(r.saved);
    QCOMPARE(CountRows(page.table(), "1=1"), 1);

    // Reads every column, so the check also covers columns with no box, such as the balance.
    QSqlQuery q = runQuery("SELECT * FROM " + page.table());
    QVERIFY(q.next());
    QStringList row;
    for (int c = 0; c < q.record().count(); ++c)
        row << q.value(c).toString();
    QCOMPARE(row.join('|'), stored);
}

void TestMasterPage::updateKeepsBalance()
{
    // The balance of 1234 is written directly because the form has no box for it, and the update
    // must leave it untouched.
    sql("INSERT INTO Supplier VALUES (4, 'old', 'a', 'b', 1234)");
    const MasterPage::SaveResult r = MasterPage(MasterPage::Supplier).save({"4", "new", "", ""});
    QVERIFY(r.saved);
    // Both sides go through wholeNumbers, so the comparison is made on the same form whatever the
    // database returns for the balance.
    QCOMPARE(wholeNumbers({scalar("SELECT SName || '|' || SAddress || '|' || Contact || '|' || Balance FROM Supplier"
                                  " WHERE SID=4").toString()}),
             wholeNumbers({"new|..|00|1234.0"}));
    QCOMPARE(CountRows("Supplier", "1=1"), 1);
}

void TestMasterPage::quotesAndFiguresSurvive()
{
    const MasterPage packing(MasterPage::Packing);
    // The name holds both quote kinds, so it must reach the table unaltered. "3.x" checks that a
    // figure is read by its leading number: 12.5 + 7 + 3 = 22.5.
    QVERIFY(packing.save({"", "O'Brien \"bag\"", "12.5", "7", "3.x"}).saved);
    QCOMPARE(scalar("SELECT PName FROM Packing WHERE PID=1").toString(), QString("O'Brien \"bag\""));
    // Figures are read by their leading number.
    QCOMPARE(scalar("SELECT Rate + Excess + LU FROM Packing WHERE PID=1").toDouble(), 22.5);

    // Bound as a parameter so the quoted name is stored exactly as the packing was saved.
    sql("INSERT INTO Stockin (InvNo, Pack) VALUES (1, ?)", {"O'Brien \"bag\""});
    QVERIFY(packing.inUse({"1", "O'Brien \"bag\""}));
    // A prefix of the used name does not count: inUse matches the whole name.
    QVERIFY(!packing.inUse({"1", "O'Brien"}));
    QCOMPARE(gridNames(packing, {}), QStringList{"O'Brien \"bag\""});
}

void TestMasterPage::nextNumberFollowsLargestKey()
{
    const MasterPage godown(MasterPage::Godown);
    // An empty table gives 1. Keys 3 and 9 give 10, the largest key plus one rather than the row
    // count plus one. After 9 is removed, the result falls back to 4.
    QCOMPARE(godown.nextNumber(), 1);
    sql("INSERT INTO Godown VALUES (3, 'a'), (9, 'b')");
    QCOMPARE(godown.nextNumber(), 10);
    godown.remove(9);
    QCOMPARE(godown.nextNumber(), 4);
}

void TestMasterPage::recordInUse_data()
{
    QTest::addColumn<MasterPage::Kind>("kind");
    // Packing and company rows refer to the record by name, while godown, contractor and supplier
    // rows refer to it by number 2.
    QTest::addColumn<QString>("reference"); // the one row that refers to record 2 "ب"
    QTest::newRow("packing by stock-in line") << MasterPage::Packing << "INSERT INTO Stockin (InvNo, Pack) VALUES (1, 'ب')";
    QTest::newRow("packing by issue line") << MasterPage::Packing << "INSERT INTO StockIssue (IssNo, Pack) VALUES (1, 'ب')";
    QTest::newRow("company by stock-in line") << MasterPage::Company << "INSERT INTO Stockin (InvNo, CpName) VALUES (1, 'ب')";
    QTest::newRow("godown by stock-in line") << MasterPage::Godown << "INSERT INTO Stockin (InvNo, GID) VALUES (1, 2)";
    QTest::newRow("contractor by ledger row") << MasterPage::Contractor << "INSERT INTO ContAcc (CID, SNO) VALUES (2, 1)";
    QTest::newRow("supplier by stock-in") << MasterPage::Supplier << "INSERT INTO StinM (InvNo, SID) VALUES (1, 2)";
    QTest::newRow("supplier by issue") << MasterPage::Supplier << "INSERT INTO IssM (IssNo, SID) VALUES (1, 2)";
    QTest::newRow("supplier by ledger row") << MasterPage::Supplier << "INSERT INTO SuppAcc (SID, SNO) VALUES (2, 1)";
}

void TestMasterPage::recordInUse()
{
    QFETCH(MasterPage::Kind, kind);
    QFETCH(QString, reference);
    const MasterPage page(kind);
    // Record 2 is never saved in this test: inUse looks only for references to the given number or
    // name in other tables.
    QVERIFY(!page.inUse({"2", "ب"}));
    sql(reference);
    QVERIFY(page.inUse({"2", "ب"}));
    // Another record with a different number and name stays free.
    QVERIFY(!page.inUse({"3", "ج"}));
}

void TestMasterPage::renamedPackingIsFree()
{
    const MasterPage packing(MasterPage::Packing);
    QVERIFY(packing.save({"1", "پیٹی"}).saved);
    sql("INSERT INTO Stockin (InvNo, Pack) VALUES (1, 'پیٹی')");
    QVERIFY(packing.inUse({"1", "پیٹی"}));
    // Renaming goes through save with the same number, so it is an update of record 1.
    QVERIFY(packing.save({"1", "کریٹ"}).saved);
    // Stock lines keep the old name, so the renamed record no longer counts as used.
    QVERIFY(!packing.inUse({"1", "کریٹ"}));
}

void TestMasterPage::searchNarrowsAndFolds_data()
{
    QTest::addColumn<MasterPage::Kind>("kind");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("names");
    // Rows: علي (Arabic yeh), کامران, 50%_off, 50 off; listed by name.
    QTest::newRow("empty lists all by name") << MasterPage::Supplier << "" << QStringList{"50 off", "50%_off", "علي", "کامران"};
    QTest::newRow("blanks trimmed") << MasterPage::Contractor << "  " << QStringList{"50 off", "50%_off", "علي", "کامران"};
    // Searching folds Farsi and Arabic letter forms, so a search typed with one form finds a name
    // stored with the other.
    QTest::newRow("Farsi yeh finds Arabic yeh") << MasterPage::Supplier << "علی" << QStringList{"علي"};
    QTest::newRow("Arabic kaf finds keheh") << MasterPage::Company << "كام" << QStringList{"کامران"};
    QTest::newRow("substring") << MasterPage::Contractor << "امر" << QStringList{"کامران"};
    // '%' and '_' in a search are matched as plain characters, not as LIKE wildcards, so "50 off"
    // is not matched.
    QTest::newRow("percent is literal") << MasterPage::Supplier << "50%" << QStringList{"50%_off"};
    QTest::newRow("underscore is literal") << MasterPage::Company << "_" << QStringList{"50%_off"};
    QTest::newRow("no match") << MasterPage::Supplier << "x" << QStringList{};
    // Packing ignores the search text and lists rows in number order, which here is the save
    // order.
    QTest::newRow("packing ignores search") << MasterPage::Packing << "x" << QStringList{"علي", "کامران", "50%_off", "50 off"};
}

void TestMasterPage::searchNarrowsAndFolds()
{
    QFETCH(MasterPage::Kind, kind);
    QFETCH(QString, search);
    QFETCH(QStringList, names);
    const MasterPage page(kind);
    // Each save with a blank number takes the next number, so the rows are numbered 1 to 4 in this
    // order.
    for (const char *name : {"علي", "کامران", "50%_off", "50 off"})
        QVERIFY(page.save({"", name}).saved);
    QCOMPARE(gridNames(page, search), names);
}

void TestMasterPage::reportListsEveryRowInLayoutOrder_data()
{
    QTest::addColumn<MasterPage::Kind>("kind");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("packing") << MasterPage::Packing << "rptPack" << QStringList{"PID", "PName", "Rate", "LU", "Excess"};
    QTest::newRow("contractor") << MasterPage::Contractor << "rptContractor"
                                << QStringList{"CID", "CName", "CAddress", "Contact", "Balance"};
    QTest::newRow("company") << MasterPage::Company << "rptCompany" << QStringList{"CpID", "CmpName", "CmpAddress", "Contact"};
    QTest::newRow("supplier") << MasterPage::Supplier << "rptSupplier"
                              << QStringList{"SID", "SName", "SAddress", "Contact", "Balance"};
    QTest::newRow("godown") << MasterPage::Godown << "rptGodown" << QStringList{"GID", "GName"};
}

void TestMasterPage::reportListsEveryRowInLayoutOrder()
{
    QFETCH(MasterPage::Kind, kind);
    QFETCH(QString, layout);
    QFETCH(QStringList, columns);
    const MasterPage page(kind);
    // Saved out of order, 5 before 2, so the report must sort by number rather than by the order
    // of insertion.
    QVERIFY(page.save({"5", "ز"}).saved);
    QVERIFY(page.save({"2", "ا"}).saved);

    // The layout name is fixed per kind, and withHeading follows the argument passed to
    // reportRequest.
    const ReportRequest req = page.reportRequest(false);
    QCOMPARE(req.layout, layout);
    QVERIFY(!req.withHeading);
    QVERIFY(page.reportRequest(true).withHeading);
    QSqlQuery q = runQuery(req.sql, req.binds);
    // Columns come in the layout's order; for packing, LU comes before Excess.
    QCOMPARE(Dialect::columnNames(q), columns);
    // Every row, by number.
    QCOMPARE(column(req.sql, req.binds), (QStringList{"2", "5"}));
}

// Runs without a GUI application, since these tests touch only the database.
QTEST_GUILESS_MAIN(TestMasterPage)
#include "tst_masterpage.moc"
