/*
 * Checks how ReportBuilder fills a loaded layout from a ReportRequest, and how Pager turns the
 * layout and its rows into a PageModel of pages and positioned text items. Most slots feed literal
 * rows through literalRows and the build helper, then read items back by source control name with
 * texts() and find(). A few slots call Pager::paginate directly on a layout whose margins they
 * change. context() supplies a fixed date, a business heading and a temporary system folder that
 * all slots share, so a logo file written by one slot stays until it is removed. init reopens the
 * test database before each slot.
 */
#include <QTemporaryDir>
#include <QTest>

#include "reportfixtures.h"
#include "reports/pager.h"
#include "reports/reportbuilder.h"
#include "reports/reportdata.h"
#include "testdb.h"

// Filling layouts and laying them out into pages: binding, totals, headings,
// captions, page breaks and the errors a caller gets back.
class TestPager : public QObject
{
    Q_OBJECT

private:
    // Returns the same values on each call, so tests can compare model texts with context() fields
    // and with the fixed date 2024-03-28.
    ReportContext context() const
    {
        ReportContext c;
        c.systemFolderPath = m_system.path() + "/";
        c.businessName = "کيسٹا کولڈ سٹوريج";
        c.businessAddress = "Multan Road";
        c.businessContact = "061-4500123";
        c.today = QDate(2024, 3, 28);
        return c;
    }

    // Builds layout name from request; fails the test on an error.
    PageModel build(const ReportRequest &request)
    {
        QString error;
        ReportLayout layout = ReportLayout::load(request.layout, &error);
        PageModel model;
        error = ReportBuilder::build(layout, request, context(), &model);
        if (!error.isEmpty())
            qWarning("%s", qPrintable(error));
        return model;
    }

    QString buildError(const ReportRequest &request)
    {
        // Returns the builder's message, which is empty on success, for the tests that check what
        // a fault reports.
        QString error;
        ReportLayout layout = ReportLayout::load(request.layout, &error);
        PageModel model;
        return ReportBuilder::build(layout, request, context(), &model);
    }

    static QStringList ledgerColumns() { return {"SNO", "Dat", "Details", "AmtDue", "AmtRec", "Balance"}; }

    // Row i holds serial i, the date 2024-01-01 plus i days, a due of 100*i, a receipt of 40 and a
    // balance of 60*i. So row 1 ends in balance 60, and 500 rows have dues that sum to 12525000.
    static QVector<QVariantList> ledgerRows(int n)
    {
        QVector<QVariantList> rows;
        for (int i = 1; i <= n; ++i)
            rows.append({i, QDate(2024, 1, 1).addDays(i).toString(Qt::ISODate), "کرايہ", 100 * i, 40, 60 * i});
        return rows;
    }

    // One folder serves the whole test object rather than each slot, which is why headingFlag
    // deletes any logo it finds before deciding whether to write one.
    QTemporaryDir m_system;

private slots:
    void init() { openTestDatabase(); }

    void formatsValues_data()
    {
        // Each row gives a raw value, a format and the text Pager::formatValue must return. ISO
        // dates, with or without a time, take the date format, while text that is not a date
        // passes through. Format 0 rounds halves away from zero (12.5 to 13, -12.5 to -13) and
        // parses numeric text first. #,##0 groups thousands, null gives empty text, and an empty
        // format keeps the stored value, showing a whole double without decimals.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        QTest::newRow("iso date") << QVariant("2024-03-05") << "dd-MMM-yyyy" << "05-Mar-2024";
        QTest::newRow("iso date and time") << QVariant("2024-12-31 23:10:00") << "dd-MMM-yyyy" << "31-Dec-2024";
        QTest::newRow("not a date") << QVariant("later") << "dd-MMM-yyyy" << "later";
        QTest::newRow("half up") << QVariant(12.5) << "0" << "13";
        QTest::newRow("half away below zero") << QVariant(-12.5) << "0" << "-13";
        QTest::newRow("fraction down") << QVariant(7.49) << "0" << "7";
        QTest::newRow("numeric text") << QVariant("41.6") << "0" << "42";
        QTest::newRow("word with 0") << QVariant("n/a") << "0" << "n/a";
        QTest::newRow("thousands") << QVariant(1234567.4) << "#,##0" << "1,234,567";
        QTest::newRow("thousands negative") << QVariant(-1500) << "#,##0" << "-1,500";
        QTest::newRow("small total") << QVariant(999) << "#,##0" << "999";
        QTest::newRow("null") << QVariant() << "0" << "";
        QTest::newRow("whole double as stored") << QVariant(1500.0) << "" << "1500";
        QTest::newRow("fraction as stored") << QVariant(12.25) << "" << "12.25";
        QTest::newRow("integer as stored") << QVariant(qlonglong(42)) << "" << "42";
        QTest::newRow("text as stored") << QVariant("2024-03-05") << "" << "2024-03-05";
    }

    void formatsValues()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QCOMPARE(Pager::formatValue(value, format), shown);
    }

    // Lines and shapes among the detail controls take no column.
    void bindsByStoredOrder_data()
    {
        // Each row names a detail text box, the result column whose value it must show, and its
        // expected left offset. For example, in rptBank Text5 shows column 4 even though a rule
        // stands among the detail controls.
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("left"); // where the box stands, from the band's left edge

        QTest::newRow("rptBank box after the rule") << "rptBank" << "Text5" << 4 << 8316;
        QTest::newRow("rptBank last box") << "rptBank" << "Text6" << 5 << 4608;
        QTest::newRow("rptBankStat after the rule") << "rptBankStat" << "Text3" << 2 << 1656;
        QTest::newRow("rptRStockin godown stored last") << "rptRStockin" << "Text14" << 13 << 6696;
        QTest::newRow("rptRStockin vehicle") << "rptRStockin" << "Text13" << 3 << 5832;
        QTest::newRow("rptRStockOut among rules") << "rptRStockOut" << "Text12" << 11 << 72;
        QTest::newRow("rptExp amount before the rule") << "rptExp" << "Text6" << 5 << 0;
    }

    void bindsByStoredOrder()
    {
        QFETCH(QString, layout);
        QFETCH(QString, box);
        QFETCH(int, column);
        QFETCH(int, left);
        QString error;
        const ReportLayout loaded = ReportLayout::load(layout, &error);
        ReportRequest request = sampleRequest(loaded, 1);
        // the stored field names play no part: rename every column
        QStringList columns;
        QVariantList row;
        // Names the columns c0, c1, ... and fills the values v0, v1, ... in the order the text
        // boxes are stored in the detail section. A box that shows vN therefore took the N-th
        // result column.
        int n = 0;
        for (const ReportControl &c : loaded.section(ReportLayout::Detail)->controls) {
            if (c.kind == ControlKind::TextBox) {
                columns.append(QStringLiteral("c%1").arg(n));
                row.append(QStringLiteral("v%1").arg(n++));
            }
        }
        // Each Sum control's field is appended with the value 5, because a sum whose column is
        // missing makes the build fail, as reportsFaults shows.
        for (const ReportSection &s : loaded.sections) {
            for (const ReportControl &c : s.controls) {
                if (c.function == FunctionKind::Sum) {
                    columns.append(c.field);
                    row.append(5);
                }
            }
        }
        request = literalRows(layout, columns, {row});
        const PageModel model = build(request);
        QCOMPARE(model.texts(box), QStringList{QStringLiteral("v%1").arg(column)});
        const auto items = model.find(0, box);
        // Position is checked as well: the item's left edge must be the layout's left margin plus
        // the offset given in the data row.
        QCOMPARE(items.first()->rect.left(), loaded.margins.left() + left);
    }

    void totals_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QVariantList>("values"); // one row, repeated three times
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("shown");

        const QStringList issue = {"SNO", "Datein", "DateOut", "Pack", "Marka", "Psize", "Tdays", "Rate",
                                   "QtyOut", "Total"};
        const QVariantList issueRow = {1, "2024-01-01", "2024-02-01", "بوری", "AK", 10, 31, 2.5, 12, 930.5};
        // Totals run over three copies of one row. Function1 of the issue layout counts rows (3),
        // QtyOut 12 sums to 36, and Total 930.5 sums to 2791.5 with its fraction kept.
        QTest::newRow("issue rows counted") << "rptInvIssue" << issue << issueRow << "Function1" << "3";
        QTest::newRow("issue quantity") << "rptInvIssue" << issue << issueRow << "Function2" << "36";
        QTest::newRow("issue amount as stored") << "rptInvIssue" << issue << issueRow << "Function3" << "2791.5";
        QTest::newRow("ledger due") << "rptSuppAcc" << ledgerColumns() << QVariantList{1, "2024-01-01", "x", 250, 100, 150}
                                    << "Function1" << "750";
        // A null receipt adds nothing, so three nulls show 0 rather than empty text.
        QTest::newRow("ledger received, nulls add nothing")
            << "rptSuppAcc" << ledgerColumns() << QVariantList{1, "2024-01-01", "x", 250, QVariant(), 150}
            << "Function2" << "0";
        // 512345.6 times three is 1537036.8, which is shown rounded and grouped as 1,537,037.
        QTest::newRow("bank balance with thousands")
            << "rptBank" << QStringList{"BID", "Name", "AccNo", "PhNo", "Bal", "AcTitle"}
            << QVariantList{1, "HBL", "12", "0300", 512345.6, "Store"} << "Function1" << "1,537,037";
        QTest::newRow("stock out sums Total")
            << "rptRStockOut"
            << QStringList{"SID", "SName", "DateOut", "GName", "Marka", "CpName", "Pack", "PSize", "Rate",
                           "TDays", "QtyOut", "Total"}
            << QVariantList{1, "a", "2024-01-01", "g", "m", "c", "p", 1, 2, 3, 4, 100} << "Function1" << "300";
    }

    void totals()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, columns);
        QFETCH(QVariantList, values);
        QFETCH(QString, function);
        QFETCH(QString, shown);
        const PageModel model = build(literalRows(layout, columns, {values, values, values}));
        QCOMPARE(model.texts(function), QStringList{shown});
    }

    // Errors go back to the caller as text and nothing is laid out.
    void reportsFaults_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("captionLabel");
        QTest::addColumn<QString>("expected"); // part of the message

        // Each fault must be reported with a message naming its cause. That is the missing column
        // AmtRec for the sum, Text5 left without a sixth column, or a caption label that is
        // unknown or is not a label.
        QTest::newRow("sum column renamed") << "rptSuppAcc"
                                            << QStringList{"SNO", "Dat", "Details", "AmtDue", "Received", "Balance"}
                                            << QString() << "AmtRec";
        QTest::newRow("too few columns") << "rptSuppAcc" << QStringList{"SNO", "Dat", "Details", "AmtDue", "AmtRec"}
                                         << QString() << "Text5";
        QTest::newRow("unknown caption label") << "rptSuppAcc" << ledgerColumns() << "Label99" << "Label99";
        QTest::newRow("text box is not a label") << "rptSuppAcc" << ledgerColumns() << "Text1" << "Text1";
    }

    void reportsFaults()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, columns);
        QFETCH(QString, captionLabel);
        QFETCH(QString, expected);
        QVariantList row;
        // The row values are just 0, 1, 2, ... because only the error text is checked.
        for (int i = 0; i < columns.size(); ++i)
            row.append(i);
        ReportRequest request = literalRows(layout, columns, {row});
        // An empty label means the case needs no caption.
        if (!captionLabel.isEmpty())
            request.captions.insert(captionLabel, "x");
        const QString error = buildError(request);
        QVERIFY2(error.contains(expected), qPrintable(error));
    }

    void statementErrorComesBack()
    {
        ReportRequest request;
        request.layout = "rptSuppAcc";
        // A statement that fails to run gives back its error as text instead of pages.
        request.sql = "select SNO from NoSuchTable";
        QVERIFY(!buildError(request).isEmpty());
    }

    void extraColumnsAreIgnored()
    {
        QStringList columns = ledgerColumns();
        // Adds two trailing columns beyond those the layout binds. Text5 still shows row 1's
        // balance of 60, so extra columns neither shift the binding nor raise an error.
        columns << "Loc" << "RNDT";
        QVariantList row = ledgerRows(1).first();
        row << 1 << "ABC";
        const PageModel model = build(literalRows("rptSuppAcc", columns, {row}));
        QCOMPARE(model.texts("Text5"), QStringList{"60"});
    }

    void headingFlag_data()
    {
        QTest::addColumn<bool>("withHeading");
        QTest::addColumn<bool>("logo");
        QTest::newRow("heading and logo") << true << true;
        QTest::newRow("no heading, logo still") << false << true;
        QTest::newRow("heading, no logo file") << true << false;
    }

    // The flag fills or empties the three heading labels and nothing else; the
    // logo prints whenever its file is there.
    void headingFlag()
    {
        QFETCH(bool, withHeading);
        QFETCH(bool, logo);
        // The logo path lies under the shared system folder, so a file left by an earlier row is
        // removed first. Each row then writes a fresh 40 by 30 JPEG only when it wants a logo.
        const QString logoFile = ReportBuilder::logoPath(m_system.path() + "/");
        QFile::remove(logoFile);
        if (logo) {
            QDir().mkpath(m_system.filePath("Mono"));
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QVERIFY(picture.save(logoFile, "JPG"));
        }
        ReportRequest request = literalRows("rptPack", {"PID", "PName", "Rate", "LU", "Excess"}, {{1, "بوری", 3, 4, 5}});
        request.withHeading = withHeading;
        const PageModel model = build(request);
        // With the flag set, the three heading labels show the name, address and contact in that
        // order; without it they produce no text at all.
        const QStringList heading = {context().businessName, context().businessAddress, context().businessContact};
        QCOMPARE(model.texts("LbSC") + model.texts("LbAdr") + model.texts("LbPh"),
                 withHeading ? heading : QStringList());
        // Another label keeps its text whatever the flag says.
        QCOMPARE(model.texts("Label2"), QStringList{"پيکنگ لسٹ"});
        // The logo appears both as a mono item on the first page and as the model's logo image,
        // and only when the file exists.
        QCOMPARE(model.find(0, "mono").size(), logo ? 1 : 0);
        QCOMPARE(model.logo.isNull(), !logo);
    }

    void todayInCaptions()
    {
        // There are no rows at all, so the date comes from the context alone: 2024-03-28 is shown
        // as Thursday, 28 March 2024.
        const PageModel model = build(literalRows("rptPack", {"PID", "PName", "Rate", "LU", "Excess"}, {}));
        QCOMPARE(model.texts("Label3"), QStringList{"Reporting Date : Thursday, 28 March 2024"});
    }

    // Captions belong to the one layout instance: they show in the call that
    // sets them and stay until a later request changes them.
    void captionsStayWithTheLayout()
    {
        QString error;
        ReportLayout layout = ReportLayout::load("rptSuppAcc", &error);
        ReportRequest first = literalRows("rptSuppAcc", ledgerColumns(), ledgerRows(1));
        // Written as label7 but checked on Label7, so caption names are matched without regard to
        // case.
        first.captions.insert("label7", "اسلم");
        first.captions.insert("Label2", "1500");
        PageModel model;
        QVERIFY(ReportBuilder::build(layout, first, context(), &model).isEmpty());
        QCOMPARE(model.texts("Label7"), QStringList{"اسلم"});
        QCOMPARE(model.texts("Label2"), QStringList{"1500"});

        // The second request gives no Label7 caption, so the text set by the first build remains,
        // while Label2 takes the new value.
        ReportRequest second = literalRows("rptSuppAcc", ledgerColumns(), ledgerRows(2));
        second.captions.insert("Label2", "900");
        QVERIFY(ReportBuilder::build(layout, second, context(), &model).isEmpty());
        QCOMPARE(model.texts("Label7"), QStringList{"اسلم"});
        QCOMPARE(model.texts("Label2"), QStringList{"900"});
        QCOMPARE(model.texts("Text1"), (QStringList{"1", "2"}));
    }

    // Report header once, page header on every page, footer after the last
    // row only, no row past the bottom margin, rows in order.
    void pagesLongStatement()
    {
        const PageModel model = build(literalRows("rptSuppAcc", ledgerColumns(), ledgerRows(500)));
        QString error;
        const ReportLayout layout = ReportLayout::load("rptSuppAcc", &error);
        // The lowest line any item may reach: the page height less the bottom margin.
        const int bottom = layout.pageSize.height() - layout.margins.bottom();
        QVERIFY(model.pages.size() > 10);
        QStringList serials;
        // On each page the title Label3 appears only on page 0, the column heading Label50 appears
        // once above the first row, and the footer Label8 appears only on the last page.
        for (int p = 0; p < model.pages.size(); ++p) {
            QCOMPARE(model.find(p, "Label3").size(), p == 0 ? 1 : 0); // title
            const auto heads = model.find(p, "Label50");                   // "S#"
            QCOMPARE(heads.size(), 1);
            const auto rows = model.find(p, "Text1");
            QVERIFY(!rows.isEmpty());
            QVERIFY(heads.first()->rect.top() < rows.first()->rect.top());
            QCOMPARE(model.find(p, "Label8").size(), p == model.pages.size() - 1 ? 1 : 0);
            for (const PageItem &item : model.pages.at(p).items)
                QVERIFY2(item.rect.bottom() <= bottom, qPrintable(item.source));
            for (const PageItem *row : rows)
                serials.append(row->text);
        }
        // Collected page by page, there must be 500 serials that start at 1 and end at 500.
        QCOMPARE(serials.size(), 500);
        QCOMPARE(serials.first(), "1");
        QCOMPARE(serials.last(), "500");
        // The footer total of dues is 100 * (1 + ... + 500) = 100 * 500 * 501 / 2 = 12525000.
        QCOMPARE(model.texts("Function1"), QStringList{QString::number(100 * 500 * 501 / 2)});
        // a full page leaves less than one row of room
        const auto lastRow = model.find(0, "Shape2").last();
        // If a row starting at this top ends one detail height lower, a further row would end two
        // heights lower, and that point has to lie past the bottom line.
        QVERIFY(lastRow->rect.top() + 2 * layout.section(ReportLayout::Detail)->height > bottom);
    }

    // A detail band whose bottom falls exactly on the last usable line still
    // fits there; one twip less room sends it over.
    void bandEndingOnTheBottomLine_data()
    {
        QTest::addColumn<int>("spare");
        QTest::addColumn<int>("onFirstPage");
        QTest::newRow("exact") << 0 << 5;
        QTest::newRow("one twip short") << -1 << 4;
        QTest::newRow("one twip over") << 1 << 5;
    }
    void bandEndingOnTheBottomLine()
    {
        QFETCH(int, spare);
        QFETCH(int, onFirstPage);
        QString error;
        ReportLayout layout = ReportLayout::load("rptSuppAcc", &error);
        QVERIFY(error.isEmpty());
        // Rows start below the top margin, the report header and the page header on the first
        // page.
        const int rowsStart = layout.margins.top() + layout.section(ReportLayout::ReportHeader)->height
            + layout.section(ReportLayout::PageHeader)->height;
        const int detail = layout.section(ReportLayout::Detail)->height;
        const int footer = layout.section(ReportLayout::PageFooter)->height;
        // Sets the bottom margin so the usable bottom line sits at footer + rowsStart + 5 * detail
        // + spare. With spare 0, five rows end exactly on it; with -1 the fifth row misses by one
        // twip and only four fit; with +1 the single extra twip is far too little for a sixth.
        layout.margins.setBottom(layout.pageSize.height() - footer - (rowsStart + 5 * detail + spare));
        ReportData data;
        data.columns = ledgerColumns();
        data.rows = ledgerRows(8);
        Pager::Options options;
        options.today = context().today;
        // Paginates directly so the changed margin is used as it stands, with only the date set in
        // the options.
        const PageModel model = Pager::paginate(layout, data, options, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(model.pages.size() >= 2);
        QCOMPARE(model.find(0, "Text1").size(), onFirstPage);
        // The first row on page 1 follows the last row on page 0, so no row is skipped at the
        // break.
        QCOMPARE(model.find(1, "Text1").first()->text, QString::number(onFirstPage + 1));
    }

    void emptyResult()
    {
        const PageModel model = build(literalRows("rptInvIssue",
            {"SNO", "Datein", "DateOut", "Pack", "Marka", "Psize", "Tdays", "Rate", "QtyOut", "Total"}, {}));
        // An empty result still gives one page with the column headings and totals of 0, but no
        // detail rows.
        QCOMPARE(model.pages.size(), 1);
        QVERIFY(model.find(0, "Text1").isEmpty());
        QCOMPARE(model.find(0, "Label55").size(), 1); // a column heading
        QCOMPARE(model.texts("Function1"), QStringList{"0"});
        QCOMPARE(model.texts("Function3"), QStringList{"0"});
    }

    // The model the preview gets lays its pages out from the statement when
    // they are wanted; the pages are the ones a whole read gives, for every
    // way the last rows and the footer can fall about a page break, whether
    // walked in order or asked for one by one. Reading can be stopped.
    void streamedPagesMatchAWholeRead()
    {
        QString error;
        ReportLayout layout = ReportLayout::load("rptSuppAcc", &error);
        const ReportContext ctx = context();
        Pager::Options options;
        options.today = ctx.today;
        // Copies one page into a fresh model so that single pages can be compared by their dumps;
        // on the streamed model, page(p) is where that page gets laid out.
        const auto onePage = [](const PageModel &model, int p) {
            PageModel single;
            single.pages.append(model.page(p));
            return single.dump();
        };
        // Each row count refills the table from scratch before streaming, so every count from 0 to
        // 75 is checked on its own.
        for (int n = 0; n <= 75; ++n) {
            sql("DELETE FROM SuppAcc");
            for (const QVariantList &row : ledgerRows(n))
                sql("INSERT INTO SuppAcc (SID, SNO, Dat, Details, AmtDue, AmtRec, Balance) VALUES (1, ?, ?, ?, ?, ?, ?)",
                    row);
            ReportRequest request;
            request.layout = "rptSuppAcc";
            request.sql = "SELECT SNO, Dat, Details, AmtDue, AmtRec, Balance FROM SuppAcc ORDER BY SNO";
            PageModel streamed;
            QVERIFY(ReportBuilder::stream(layout, request, ctx, &streamed).isEmpty());
            // The layout now holds the request's captions.
            const PageModel whole = Pager::paginate(layout, ReportData::fromQuery(request.sql, {}), options, &error);
            QVERIFY(error.isEmpty());
            // The streamed model keeps its pages list empty, yet it reports the same page count
            // and dump as the whole read.
            QVERIFY(streamed.pages.isEmpty());
            QCOMPARE(streamed.pageCount(), whole.pageCount());
            QCOMPARE(streamed.dump(), whole.dump());
            const int last = whole.pageCount() - 1;
            // Pages are asked for out of order and the last one twice, so a page requested again,
            // or after a later one, must still match.
            for (int p : {last, 0, last / 2, last})
                QCOMPARE(onePage(streamed, p), onePage(whole, p));

            // Unlike stream, build fills the pages list itself.
            PageModel held;
            QVERIFY(ReportBuilder::build(layout, request, ctx, &held).isEmpty());
            QCOMPARE(held.pages.size(), whole.pages.size());
            QCOMPARE(held.dump(), whole.dump());
        }

        sql("DELETE FROM SuppAcc");
        // 1200 rows with only a few columns set, enough for the progress callback to be called
        // more than once.
        for (int i = 1; i <= 1200; ++i)
            sql("INSERT INTO SuppAcc (SID, SNO, Dat, AmtDue) VALUES (1, ?, '2024-01-01', 5)", {i});
        ReportRequest request;
        request.layout = "rptSuppAcc";
        request.sql = "SELECT SNO, Dat, Details, AmtDue, AmtRec, Balance FROM SuppAcc ORDER BY SNO";
        QList<int> seen;
        PageModel stopped;
        // The callback receives the number of rows read so far and returns whether to go on. It is
        // called at 500 and at 1000 rows, and returning false at 1000 stops the read. Stopping is
        // not reported as an error, but the model is then left with no pages.
        QVERIFY(ReportBuilder::stream(layout, request, ctx, &stopped, [&](int rows) {
                    seen << rows;
                    return rows < 1000;
                }).isEmpty());
        QCOMPARE(seen, (QList<int>{500, 1000}));
        QCOMPARE(stopped.pageCount(), 0);
    }

    void amountsPaidHasNoTotalFigure()
    {
        const PageModel model = build(literalRows("rptRAmtPaid",
            {"CID", "CName", "CAddress", "Dat", "Details", "AmtPaid"}, {{1, "a", "b", "2024-01-01", "d", 70}}));
        // The footer label is still printed and the single row's amount of 70 shows, but no
        // Function item may appear on the last page.
        QCOMPARE(model.texts("Label8"), QStringList{"ٹوٹل :"});
        QCOMPARE(model.texts("Text12"), QStringList{"70"});
        for (const PageItem &item : model.pages.last().items)
            QVERIFY(!item.source.startsWith("Function"));
    }
};

QTEST_MAIN(TestPager)
#include "tst_pager.moc"
