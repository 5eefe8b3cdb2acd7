/*
 * Tests the ReportQueries functions against a database fixture of lots, issue lines and ledger
 * entries. For each report page it checks that the printed report's SQL and the screen list's SQL
 * return the same rows. It also checks the captions a request carries, the refusal check gives for
 * incomplete criteria, the texts and totals a built page model holds, the pages a set of section
 * rights opens, and the markings of lots with stock. Criteria are started with page(), which fixes
 * today, and the on() and off() helpers set a ticked or unticked criterion.
 */
#include "reports/reportbuilder.h"
#include "reports/reportqueries.h"
#include "reports/reportstexts.h"
#include "shell/session.h"
#include "store/queries.h"
#include "store/textutil.h"

#include "reportsfixture.h"
#include "testdb.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace ReportQueries;

// Lets Criteria travel through QTest data columns.
Q_DECLARE_METATYPE(ReportQueries::Criteria)

namespace {

using Rows = QList<QStringList>;

// Runs a statement with its binds and turns every result row into strings, one per column in
// record order; a query with no rows gives an empty list.
Rows rowsOf(const QString &statement, const QVariantList &binds)
{
    QSqlQuery q = runQuery(statement, binds);
    Rows rows;
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < q.record().count(); ++c)
            row << q.value(c).toString();
        rows << row;
    }
    return rows;
}

// The value that tells the fixture's rows apart: a lot's quantity, an issue
// line's total, a ledger entry's details (report column order).
QStringList tags(ReportsPage page, const Rows &reportRows)
{
    // Pages up to StockInPage read column 10, StockOutPage column 11, and every later page column
    // 4, so this depends on the order of the page enum.
    const int column = page <= StockInPage ? 10 : page == StockOutPage ? 11 : 4;
    QStringList t;
    for (const QStringList &row : reportRows)
        t << row.value(column);
    return t;
}

// A Criterion pairs whether its box is ticked with its text.
Criterion on(const QString &text)
{
    return {true, text};
}

// off() unticks the criterion and keeps any text given, empty by default.
Criterion off(const QString &text = QString())
{
    return {false, text};
}

// Builds the list entry with ListItemText from the id and name; id 1 gets one name and any other
// id the second.
QString godown(int gid)
{
    return ListItemText(QString::number(gid), gid == 1 ? "ہال اے" : "ہال بی");
}

QString supplier(int sid)
{
    // Index 0 is empty so a supplier id indexes the list directly; an id past the end gets an
    // empty name from value().
    static const QStringList names = {"", "علی فارم", "کسان سٹور", "زاہد"};
    return ListItemText(QString::number(sid), names.value(sid));
}

QString contractor(int cid)
{
    return ListItemText(QString::number(cid), cid == 1 ? "اکرم لیبر" : "رشید لیبر");
}

// Every criteria starts from the same fixed today, which is what the captions test expects as
// today's caption text.
Criteria page(ReportsPage p)
{
    Criteria c;
    c.page = p;
    c.today = QDate(2024, 4, 1);
    return c;
}

DateRange dates(const QDate &from, const QDate &to)
{
    return {true, from, to};
}

// Bounds of the periods used in the rows below.
const QDate kMar1(2024, 3, 1);
const QDate kMar10(2024, 3, 10);
const QDate kMar16(2024, 3, 16);
const QDate kMar31(2024, 3, 31);

} // namespace

// Each test slot runs after init(), so the fixture rows that the expected tags name are present in
// every row.
class TestReportQueries : public QObject
{
    Q_OBJECT

private slots:
    // The fixture is inserted right after the database is opened, before every test function and
    // row.
    void init()
    {
        openTestDatabase();
        insertReportsFixture();
    }

    void listAndReportHoldTheSameRows_data();
    void listAndReportHoldTheSameRows();
    void captions_data();
    void captions();
    void refusals_data();
    void refusals();
    void reportsFillTheirLayouts_data();
    void reportsFillTheirLayouts();
    void pageRights_data();
    void pageRights();
    void markingsOfLotsWithStock();
};

void TestReportQueries::listAndReportHoldTheSameRows_data()
{
    QTest::addColumn<Criteria>("criteria");
    QTest::addColumn<QStringList>("expected");

    // The criteria c is reused and changed between rows, so a row carries every field set since
    // the last page() call as well as the one just changed.
    Criteria c = page(GodownPage);
    c.godown = on(godown(1));
    QTest::newRow("godown: lots holding stock, by arrival") << c << QStringList{"101", "103", "105"};
    c.godown = on(godown(2));
    QTest::newRow("godown: an issued-out lot is left out") << c << QStringList{"104"};

    c = page(SupplierStockPage);
    c.supplier = on(supplier(1));
    c.godown = on("");
    c.marking = on("");
    QTest::newRow("supplier: blank godown and marking mean all") << c << QStringList{"101", "104", "105"};
    c.marking = on("ع ف");
    QTest::newRow("supplier: one marking") << c << QStringList{"101", "104"};
    c.marking = on("");
    c.godown = on(godown(2));
    QTest::newRow("supplier: one godown") << c << QStringList{"104"};
    c = page(SupplierStockPage);
    c.supplier = on(supplier(2));
    // An apostrophe inside the marking checks that quote characters in the text do not break the
    // query.
    c.marking = on("O'K");
    QTest::newRow("supplier: marking with an apostrophe") << c << QStringList{"103"};

    c = page(StockInPage);
    QTest::newRow("stock in: every lot ever received") << c << QStringList{"101", "102", "103", "104", "105"};
    c.dates = dates(kMar1, kMar10);
    QTest::newRow("stock in: the last day of the period counts") << c << QStringList{"101", "102", "103"};
    // A from-date after the to-date yields no rows rather than an error.
    c.dates = dates(kMar10, kMar1);
    QTest::newRow("stock in: period backwards") << c << QStringList{};
    c = page(StockInPage);
    c.supplier = on(supplier(1));
    c.packing = on("کریٹ");
    QTest::newRow("stock in: supplier and packing") << c << QStringList{"102", "105"};
    c = page(StockInPage);
    // The spaces around the vehicle text must be trimmed before matching.
    c.vehicle = on(" LES-1 ");
    QTest::newRow("stock in: vehicle, trimmed") << c << QStringList{"101", "102", "104"};
    c = page(StockInPage);
    c.godown = on(godown(1));
    c.dates = dates(kMar10, kMar31);
    QTest::newRow("stock in: godown in a period") << c << QStringList{"103", "105"};
    // off() keeps the texts but unticks them, so godown 1 and supplier 2 must have no effect and
    // only the period narrows the rows.
    c.godown = off(godown(1));
    c.supplier = off(supplier(2));
    QTest::newRow("stock in: unticked lists are ignored") << c << QStringList{"103", "104", "105"};

    c = page(StockOutPage);
    // Stock-out tags are issue-line totals, so one of them carries a decimal.
    QTest::newRow("stock out: every issue line") << c << QStringList{"1020", "530", "777.4"};
    c.godown = on(godown(1));
    QTest::newRow("stock out: godown of the issued lot") << c << QStringList{"530", "777.4"};
    c = page(StockOutPage);
    // A one-day period, with the same date at both ends.
    c.dates = dates(kMar16, kMar16);
    QTest::newRow("stock out: a date with a time of day") << c << QStringList{"777.4"};
    c = page(StockOutPage);
    c.supplier = on(supplier(1));
    c.packing = on("بوری");
    QTest::newRow("stock out: nothing matches") << c << QStringList{};

    c = page(ReceivedPage);
    QTest::newRow("received: receipts only, by date") << c << QStringList{"rec old", "rec one", "rec two"};
    c.dates = dates(kMar1, kMar31);
    c.supplier = on(supplier(1));
    QTest::newRow("received: supplier in a period") << c << QStringList{"rec one"};

    c = page(PaidPage);
    QTest::newRow("paid: payments only") << c << QStringList{"paid one", "paid two"};
    c.contractor = on(contractor(2));
    QTest::newRow("paid: one contractor") << c << QStringList{"paid two"};
}

// The printed rows are first matched against the expected tags, then the list statement must
// return the very same rows, cell for cell.
void TestReportQueries::listAndReportHoldTheSameRows()
{
    QFETCH(Criteria, criteria);
    QFETCH(QStringList, expected);

    const ReportRequest request = report(criteria);
    const Rows printed = rowsOf(request.sql, request.binds);
    QCOMPARE(tags(criteria.page, printed), expected);

    const Statement list = listStatement(criteria);
    Rows listed = rowsOf(list.sql, list.binds);
    // Moving column 3 to the end lines the list up with the report: a row [a, b, c, g, x] becomes
    // [a, b, c, x, g].
    if (criteria.page == StockInPage) {
        // The grid shows the godown fourth; the layout's godown box is its last.
        for (QStringList &row : listed)
            row.move(3, row.size() - 1);
    }
    QCOMPARE(listed, printed);
}

void TestReportQueries::captions_data()
{
    QTest::addColumn<Criteria>("criteria");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("captions"); // name, text, name, text...

    // today is the fixed date of page() in caption form; the two words below are the texts the
    // request uses where a list is not narrowed.
    const QString today = "01-Apr-2024";
    const QString all = "سب";
    const QString everything = "تمام";

    Criteria c = page(GodownPage);
    c.godown = on(godown(2));
    QTest::newRow("godown") << c << "rptRGDown" << QStringList{"Label14", today, "Label7", godown(2)};

    c = page(SupplierStockPage);
    c.supplier = on(supplier(1));
    c.godown = on("");
    c.marking = on("");
    // A blank godown caption carries a trailing space, while the blank marking caption does not.
    QTest::newRow("supplier, blank lists")
        << c << "rptRSupplier"
        << QStringList{"Label14", today, "Label17", all + " ", "Label19", all, "Label7", supplier(1)};
    c.godown = on(godown(1));
    c.marking = on("ع ف");
    QTest::newRow("supplier, chosen lists")
        << c << "rptRSupplier"
        << QStringList{"Label14", today, "Label17", godown(1), "Label19", "ع ف", "Label7", supplier(1)};

    c = page(StockInPage);
    QTest::newRow("stock in, nothing ticked")
        << c << "rptRStockin"
        << QStringList{"Label14", everything, "Label18", all, "Label21", today,
                       "Label23", all, "Label28", everything, "Label7", all};
    c.dates = dates(kMar1, kMar10);
    c.supplier = on(supplier(2));
    c.godown = on(godown(1));
    c.packing = on("بوری");
    c.vehicle = on("LHR-2");
    QTest::newRow("stock in, everything ticked")
        << c << "rptRStockin"
        << QStringList{"Label14", "From : 01-Mar-2024  To : 10-Mar-2024", "Label18", godown(1),
                       "Label21", today, "Label23", "بوری", "Label28", "LHR-2", "Label7", supplier(2)};

    c = page(StockOutPage);
    c.godown = on(godown(2));
    QTest::newRow("stock out, godown ticked")
        << c << "rptRStockOut"
        << QStringList{"Label14", everything, "Label18", godown(2), "Label21", today, "Label23", all,
                       "Label7", all};

    c = page(ReceivedPage);
    QTest::newRow("received, no period") << c << "rptRAmtRec"
                                         << QStringList{"Label14", all, "Label21", today, "Label7", all};
    c = page(PaidPage);
    // With no period Label14 is empty here, and Label7 gets the second word, not the first.
    QTest::newRow("paid, no period") << c << "rptRAmtPaid"
                                     << QStringList{"Label14", "", "Label21", today, "Label7", everything};
    c.dates = dates(kMar1, kMar31);
    c.contractor = on(contractor(1));
    QTest::newRow("paid, period and contractor")
        << c << "rptRAmtPaid"
        << QStringList{"Label14", "From : 01-Mar-2024  To : 31-Mar-2024", "Label21", today,
                       "Label7", contractor(1)};
}

// The captions container is walked in its own order; the expected lists follow the keys in text
// order, as in Label14 before Label7.
void TestReportQueries::captions()
{
    QFETCH(Criteria, criteria);
    QFETCH(QString, layout);
    QFETCH(QStringList, captions);

    const ReportRequest r = report(criteria);
    QCOMPARE(r.layout, layout);
    QVERIFY(r.withHeading);
    QStringList got;
    for (auto it = r.captions.cbegin(); it != r.captions.cend(); ++it)
        got << it.key() << it.value();
    QCOMPARE(got, captions);
}

void TestReportQueries::refusals_data()
{
    QTest::addColumn<Criteria>("criteria");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");

    const QString supplierTitle = "سپلائير";
    const QString noSupplier = "سپلائير موجود نہيں";

    // Empty title, text and focus mean check accepts the criteria.
    Criteria c = page(GodownPage);
    QTest::newRow("godown page has no check") << c << "" << "" << "";

    c = page(SupplierStockPage);
    QTest::newRow("supplier stock needs a supplier") << c << supplierTitle << noSupplier << "Combo2";

    // With both ticked and empty the supplier is refused first; the following rows untick each
    // refused criterion in turn to reach the next check in order.
    c = page(StockInPage);
    c.supplier = on("");
    c.godown = on("");
    QTest::newRow("stock in: supplier before godown") << c << supplierTitle << noSupplier << "Combo4";
    c.supplier = off();
    QTest::newRow("stock in: godown") << c << QString(ReportsTexts::kGodown) << QString(ReportsTexts::kGodownMissing) << "Combo5";
    c.godown = off();
    c.packing = on("");
    QTest::newRow("stock in: packing") << c << QString(ReportsTexts::kPacking) << QString(ReportsTexts::kPackingMissing) << "Combo6";
    c.packing = off();
    // A text of spaces only counts as blank.
    c.vehicle = on("   ");
    QTest::newRow("stock in: blank vehicle") << c << QString(ReportsTexts::kVehicleNumber) << QString(ReportsTexts::kVehicleNumberBlank) << "Text1";
    c.vehicle = off();
    // Unticked criteria are not checked at all, so nothing is refused.
    QTest::newRow("stock in: empty lists left unticked") << c << "" << "" << "";

    c = page(StockOutPage);
    c.godown = on("");
    c.packing = on("");
    QTest::newRow("stock out: godown before packing") << c << QString(ReportsTexts::kGodown) << QString(ReportsTexts::kGodownMissing) << "Combo8";
    c.godown = off();
    QTest::newRow("stock out: packing") << c << QString(ReportsTexts::kPacking) << QString(ReportsTexts::kPackingMissing) << "Combo7";
    // A ticked empty supplier on top of an empty packing is refused as the supplier, so the
    // supplier is checked before packing.
    c.supplier = on("");
    QTest::newRow("stock out: supplier first") << c << supplierTitle << noSupplier << "Combo9";

    c = page(ReceivedPage);
    c.supplier = on("");
    QTest::newRow("received: supplier") << c << supplierTitle << noSupplier << "Combo10";

    c = page(PaidPage);
    c.contractor = on("");
    QTest::newRow("paid: contractor") << c << QString(ReportsTexts::kContractor) << QString(ReportsTexts::kContractorMissing) << "Combo11";
}

void TestReportQueries::refusals()
{
    QFETCH(Criteria, criteria);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, focus);

    // focus names the control the refusal points at.
    const Refusal r = check(criteria);
    QCOMPARE(r.title, title);
    QCOMPARE(r.text, text);
    QCOMPARE(r.focus, focus);
}

void TestReportQueries::reportsFillTheirLayouts_data()
{
    QTest::addColumn<Criteria>("criteria");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("boxTexts");
    QTest::addColumn<QString>("total"); // Function1, empty where the layout has none

    Criteria c = page(GodownPage);
    c.godown = on(godown(1));
    QTest::newRow("godown: supplier names, count")
        << c << "Text7" << QStringList{"علی فارم", "کسان سٹور", "علی فارم"} << "3";

    c = page(SupplierStockPage);
    c.supplier = on(supplier(1));
    QTest::newRow("supplier: godown names, count")
        << c << "Text7" << QStringList{"ہال اے", "ہال بی", "ہال اے"} << "3";

    c = page(StockInPage);
    c.supplier = on(supplier(1));
    QTest::newRow("stock in: the last box shows the godown")
        << c << "Text14" << QStringList{"ہال اے", "ہال بی", "ہال بی", "ہال اے"} << "4";

    c = page(StockOutPage);
    // Text12 prints whole numbers, so 777.4 shows as 777, while the sum keeps the decimal: 1020 +
    // 530 + 777.4 = 2327.4.
    QTest::newRow("stock out: whole totals, sum of Total")
        << c << "Text12" << QStringList{"1020", "530", "777"} << "2327.4";

    c = page(ReceivedPage);
    QTest::newRow("received: sum of AmtRec")
        << c << "Text9" << QStringList{"rec old", "rec one", "rec two"} << "550";

    c = page(PaidPage);
    // The paid layout has no Function1, so the expected total is empty.
    QTest::newRow("paid: amounts, no total") << c << "Text12" << QStringList{"400", "150"} << "";
}

void TestReportQueries::reportsFillTheirLayouts()
{
    QFETCH(Criteria, criteria);
    QFETCH(QString, box);
    QFETCH(QStringList, boxTexts);
    QFETCH(QString, total);

    // The layout named by the request is loaded and built with an empty context, so only the
    // request's rows and captions feed the page model.
    const ReportRequest request = report(criteria);
    QString error;
    ReportLayout layout = ReportLayout::load(request.layout, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    PageModel model;
    error = ReportBuilder::build(layout, request, ReportContext{}, &model);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(model.texts(box), boxTexts);
    // Joining every Function1 text gives an empty string when the layout has no such control.
    QCOMPARE(model.texts("Function1").join(""), total);
    // Label21 and Label14 must print exactly the captions the request gave; a missing label and a
    // missing caption both add nothing.
    QCOMPARE(model.texts("Label21").join("") + model.texts("Label14").join(""),
             request.captions.value("Label21") + request.captions.value("Label14"));
}

void TestReportQueries::pageRights_data()
{
    QTest::addColumn<QList<int>>("sections"); // sections with the report right
    QTest::addColumn<QList<bool>>("pages");

    // Each bool list gives, by page index, whether pageAllowed opens that page; one page needs
    // both sections 2 and 3, and sections 6 and 7 open none of the six.
    QTest::newRow("none") << QList<int>{} << QList<bool>{false, false, false, false, false, false};
    QTest::newRow("master tables") << QList<int>{1} << QList<bool>{true, false, false, false, false, false};
    QTest::newRow("stock in without stock out")
        << QList<int>{2} << QList<bool>{false, false, true, false, false, false};
    QTest::newRow("stock out without stock in")
        << QList<int>{3} << QList<bool>{false, false, false, true, false, false};
    QTest::newRow("stock in and out") << QList<int>{2, 3} << QList<bool>{false, true, true, true, false, false};
    QTest::newRow("accounts") << QList<int>{4, 5} << QList<bool>{false, false, false, false, true, true};
    QTest::newRow("bank and expenses") << QList<int>{6, 7} << QList<bool>{false, false, false, false, false, false};
}

void TestReportQueries::pageRights()
{
    QFETCH(QList<int>, sections);
    QFETCH(QList<bool>, pages);

    SessionRights rights;
    // Sections are numbered from 1 to kSections inclusive.
    for (int s = 1; s <= SessionRights::kSections; ++s) {
        // Every other right of every section, so only the report right decides.
        for (Right r : {Right::Save, Right::Delete, Right::Edit})
            rights.set(s, r, true);
        rights.set(s, Right::Report, sections.contains(s));
    }
    QList<bool> got;
    // Pages are tried by index from 0 to PageCount - 1, the order of the expected list.
    for (int p = 0; p < PageCount; ++p)
        got << pageAllowed(rights, ReportsPage(p));
    QCOMPARE(got, pages);
}

void TestReportQueries::markingsOfLotsWithStock()
{
    QStringList markings;
    // The marking list SQL runs with 1 as its bound value; each marking is read from column 0 in
    // query order.
    QSqlQuery q = runQuery(markingListSql(), {1});
    while (q.next())
        markings << q.value(0).toString();
    // Lot 102 ("خ") is issued out; "ع ف" stands on two lots.
    QCOMPARE(markings, (QStringList{"ا ب", "ع ف"}));
}

QTEST_MAIN(TestReportQueries)
#include "tst_reportqueries.moc"
