/*
 * Checks XlsxExport::save by writing sheets into a temporary folder and reading them back with
 * Workbook::read. The tests look at each cell's text, number or text kind, bold, border and
 * alignment, the column widths, the progress calls, the failure on a missing folder, and code
 * columns that must stay text. statement() builds the same seven-column, two-row sheet for most
 * tests.
 */
#include "ui/xlsxexport.h"

#include "workbookreader.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// What saving the sheet says back: empty when it was written, otherwise the
// reason (never empty on a failure).
QString saveError(const XlsxExport &sheet, const QString &path, const std::function<void(int)> &progress = {})
{
    QString error;
    if (sheet.save(path, &error, progress))
        return {};
    // A failure with an empty reason becomes a text, so comparing against an empty string still
    // fails.
    return error.isEmpty() ? QStringLiteral("failed without a reason") : error;
}
} // namespace

class TestBankExport : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void sheetCells_data();
    void sheetCells();
    void columnsAsWideAsTheirValues();
    void progressCountsEveryCell();
    void unwritablePlaceIsAnError();
    void codesStayText();

private:
    XlsxExport statement() const;
    QTemporaryDir m_dir;
};

void TestBankExport::init()
{
    QVERIFY(m_dir.isValid());
}

// The statement list as the bank screen exports it.
XlsxExport TestBankExport::statement() const
{
    XlsxExport sheet;
    // Seven headings and two data rows make the 21 cells the tests count.
    sheet.setHeadings({"S.NO", "Nbr", "Dated", "Det", "Deposite", "withdrawal", "Balance"});
    sheet.addRow({"1", "4", "05-Mar-2024", "چیک نمبر 4471 سے جمع", "1500", "0", "1500"});
    sheet.addRow({"2", "9", "06-Mar-2024", "cash", "0", "250.5", "1249.5"});
    // AlignCenter includes the horizontal centre, so column B is centred. Column A is never given
    // an alignment, which the data rows expect as "".
    sheet.setColumnAlignment(1, Qt::AlignCenter);
    sheet.setColumnAlignment(3, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 4; c <= 6; ++c)
        sheet.setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    return sheet;
}

void TestBankExport::sheetCells_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("border");
    QTest::addColumn<QString>("alignment");
    // Headings are always text, bold and thinly bordered, even "S.NO" beside numeric serials.
    QTest::newRow("heading S.NO") << "A1" << "S.NO" << false << true << "thin" << "";
    QTest::newRow("heading Balance") << "G1" << "Balance" << false << true << "thin" << "right";
    QTest::newRow("serial") << "A2" << "1" << true << false << "hair" << "";
    QTest::newRow("centred number") << "B3" << "9" << true << false << "hair" << "center";
    // The date column holds no plain numbers, so it is text; the detail column is text for the
    // same reason.
    QTest::newRow("date stays text") << "C2" << "05-Mar-2024" << false << false << "hair" << "";
    QTest::newRow("Urdu detail") << "D2" << "چیک نمبر 4471 سے جمع" << false << false << "hair" << "left";
    QTest::newRow("fraction") << "F3" << "250.5" << true << false << "hair" << "right";
    QTest::newRow("last cell") << "G3" << "1249.5" << true << false << "hair" << "right";
}

void TestBankExport::sheetCells()
{
    const QString path = m_dir.filePath("statement.xlsx");
    QCOMPARE(saveError(statement(), path), QString());
    const Workbook book = Workbook::read(path);
    QCOMPARE(book.error, QString());
    // Every cell is written, headings included: 7 × 3 = 21.
    QCOMPARE(book.cells.size(), 21);
    QFETCH(QString, ref);
    QVERIFY2(book.cells.contains(ref), qPrintable(ref));
    const WorkbookCell cell = book.cells.value(ref);
    QTEST(cell.text, "text");
    QTEST(cell.number, "number");
    QTEST(cell.bold, "bold");
    QTEST(cell.border, "border");
    QTEST(cell.alignment, "alignment");
}

void TestBankExport::columnsAsWideAsTheirValues()
{
    const QString path = m_dir.filePath("widths.xlsx");
    QCOMPARE(saveError(statement(), path), QString());
    const Workbook book = Workbook::read(path);
    // The widths here count columns from 1: 4 is the detail column D, 1 the serial column A, 3 the
    // dates in C, and 6 the withdrawal column F.
    QCOMPARE(book.widths.size(), 7);
    // The detail column fits its longest text; the serial column stays narrow.
    QVERIFY(book.widths.value(4) >= QString("چیک نمبر 4471 سے جمع").size());
    QVERIFY(book.widths.value(1) < book.widths.value(3));
    QVERIFY(book.widths.value(6) >= QString("withdrawal").size());
}

void TestBankExport::progressCountsEveryCell()
{
    QList<int> heard;
    QCOMPARE(saveError(statement(), m_dir.filePath("p.xlsx"), [&](int cells) { heard << cells; }), QString());
    // One call per cell, counting up from 1 to 21 with no gaps at either end.
    QCOMPARE(heard.size(), 21);
    QCOMPARE(heard.first(), 1);
    QCOMPARE(heard.last(), 21);
}

void TestBankExport::unwritablePlaceIsAnError()
{
    // The folder does not exist, so writing fails and save must give a reason.
    QVERIFY(!saveError(statement(), m_dir.filePath("no such folder/x.xlsx")).isEmpty());
}

// Account numbers and codes that parse as numbers keep their letters; a
// column mixing numbers and words is text throughout.
void TestBankExport::codesStayText()
{
    XlsxExport sheet;
    sheet.setHeadings({"Acc", "Code", "Mixed", "Amount"});
    // Acc: "004512" has a leading zero, so its column is text even though "0" parses. Code: "12e3"
    // and "0x1F" fail the plain shape. Mixed: "15" parses but "cash" makes the column text.
    // Amount: both values are plain, so the column is numeric.
    sheet.addRow({"004512", "12e3", "15", "1,250,000"});
    sheet.addRow({"0", "0x1F", "cash", "-0.5"});
    const QString path = m_dir.filePath("codes.xlsx");
    QCOMPARE(saveError(sheet, path), QString());
    const Workbook book = Workbook::read(path);
    QCOMPARE(book.error, QString());
    for (const char *ref : {"A2", "A3", "B2", "B3", "C2", "C3"})
        QVERIFY2(!book.cells.value(ref).number, ref);
    QCOMPARE(book.cells.value("A2").text, QString("004512"));
    QCOMPARE(book.cells.value("B2").text, QString("12e3"));
    QVERIFY(book.cells.value("D2").number);
    // Stored as a number, the grouped amount reads back without commas.
    QCOMPARE(book.cells.value("D2").text, QString("1250000"));
    QVERIFY(book.cells.value("D3").number);
}

QTEST_MAIN(TestBankExport)
#include "tst_bankexport.moc"
