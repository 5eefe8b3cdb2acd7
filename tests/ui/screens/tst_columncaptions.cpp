/*
 * Checks that grid column headings on Urdu screens come out in Urdu. One test requires every
 * caption the caption table knows to contain right-to-left letters. A data-driven pair gathers the
 * grid statements of the stock-in, stock-issue, ledger, master-data and report screens and runs
 * each against the empty test schema. Every result column must then be either already
 * right-to-left or a name the caption table covers. The last pair fills a grid inside a nested
 * widget tree and shows that the heading is translated only when the grid's own screen is made
 * Urdu.
 */
#include "accounts/ledgerbook.h"
#include "masterdata/masterpage.h"
#include "reports/reportqueries.h"
#include "stockin/stockinlookup.h"
#include "stockin/stockinworktable.h"
#include "stockout/stockissuelookup.h"
#include "stockout/stockissueworktable.h"
#include "store/database.h"
#include "testdb.h"
#include "ui/columncaptions.h"
#include "ui/flexgrid.h"
#include "ui/readingorder.h"
#include "ui/widgets.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>


class TestColumnCaptions : public QObject
{
    Q_OBJECT
private slots:
    // Each test function gets a freshly opened test database, closed again after it, so rows
    // inserted by one test never reach another.
    void init() { openTestDatabase(); }
    void cleanup() { Database::close(); }

    void everyCaptionIsUrdu()
    {
        const QStringList names = ColumnCaptions::names();
        // An empty name list would let the loop pass without checking anything, so emptiness is
        // itself a failure.
        QVERIFY(!names.isEmpty());
        // The column name is the failure message, so a missing Urdu caption reports which column
        // lacks one.
        for (const QString &name : names)
            QVERIFY2(hasRightToLeftLetters(ColumnCaptions::urdu(name)), qPrintable(name));
    }

    void gridStatementsOfUrduScreensAreCaptioned_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("binds");
        // Binds default to empty because the test function pads every placeholder beyond the given
        // values with null.
        auto add = [](const QString &what, const QString &sql, const QVariantList &binds = {}) {
            QTest::newRow(qPrintable(what)) << sql << binds;
        };
        add("supplier picker", StockInLookup::supplierPickerSql(), StockInLookup::supplierSearchBinds("1"));
        add("stock-in lines", StockInWorkTable::gridSql());
        add("stock-in viewer", StockInLookup::viewerGridSql(), {0});
        add("stock-issue lines", StockIssueWorkTable::gridSql());
        add("stock-issue viewer", StockIssueLookup::viewerGridSql(), {0});
        add("lot picker", StockIssueWorkTable::lotPickerSql(), StockIssueWorkTable::lotPickerBinds(1, 0));
        // Both ledger kinds go through LedgerBook but give their own picker and grid statements,
        // so each kind adds its own two rows.
        for (const auto kind : {LedgerBook::Kind::Supplier, LedgerBook::Kind::Contractor}) {
            const LedgerBook book(kind);
            const QString which = kind == LedgerBook::Kind::Supplier ? "supplier" : "contractor";
            add(which + " ledger picker", book.pickerSql(), LedgerBook::searchBinds("a"));
            add(which + " ledger", book.gridSql(), {1});
        }
        // Runs over every master page index from 0 to kCount - 1, so a page counted in kCount is
        // covered without editing the test.
        for (int i = 0; i < MasterPage::kCount; ++i) {
            const MasterPage::Statement st = MasterPage::at(i).gridStatement();
            add("master page " + QString::number(i), st.sql, st.binds);
        }
        // Each report page gets a full-year date range plus the filters its screen page offers, so
        // the listed statement is the one that screen would run with those filters on.
        for (int p = 0; p < ReportQueries::PageCount; ++p) {
            ReportQueries::Criteria c;
            c.page = ReportQueries::ReportsPage(p);
            c.dates = {true, QDate(2024, 1, 1), QDate(2024, 12, 31)};
            // Each page filtered by the criteria its screen page offers.
            if (c.page == ReportQueries::PaidPage)
                c.contractor = {true, "1     x"};
            else
                c.supplier = {true, "1     x"};
            // Only the godown and supplier-stock pages also take a godown filter.
            if (c.page == ReportQueries::GodownPage || c.page == ReportQueries::SupplierStockPage)
                c.godown = {true, "1     x"};
            const ReportQueries::Statement st = ReportQueries::listStatement(c);
            add("report page " + QString::number(p), st.sql, st.binds);
        }
    }

    void gridStatementsOfUrduScreensAreCaptioned()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, binds);
        // Run against the empty schema; a placeholder without a value is null.
        QSqlQuery q(Database::connection());
        // A statement naming a table or column the schema lacks fails here, with the driver's
        // message.
        QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text()));
        // Placeholders are counted as '?' characters in the SQL text; with three of them and binds
        // {0}, the first gets 0 and the other two get a null QVariant.
        for (int i = 0; i < int(sql.count(QLatin1Char('?'))); ++i)
            q.addBindValue(i < binds.size() ? binds[i] : QVariant());
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        // The record carries column names even when no row comes back, which is why the empty
        // schema is enough.
        const QSqlRecord record = q.record();
        QVERIFY(record.count() > 0);
        const QStringList captioned = ColumnCaptions::names();
        // A column passes if its name already carries right-to-left letters, as an alias written
        // in Urdu does, or if the caption table can translate it.
        for (int i = 0; i < record.count(); ++i) {
            const QString name = record.fieldName(i);
            QVERIFY2(hasRightToLeftLetters(name) || captioned.contains(name), qPrintable(name));
        }
    }

    // An Urdu screen gets the Urdu caption for GName. An English screen inside a window made Urdu
    // keeps GName, so the outer window's mark does not decide. A grid with no Urdu ancestor also
    // keeps GName.
    void headingsFollowTheScreenLanguage_data()
    {
        QTest::addColumn<bool>("urduScreen");
        QTest::addColumn<bool>("insideUrduWindow");
        QTest::addColumn<QString>("heading");
        QTest::newRow("urdu screen") << true << false << QString::fromUtf8("گودام");
        QTest::newRow("english screen in urdu window") << false << true << QString("GName");
        QTest::newRow("loose grid") << false << false << QString("GName");
    }

    void headingsFollowTheScreenLanguage()
    {
        QFETCH(bool, urduScreen);
        QFETCH(bool, insideUrduWindow);
        QFETCH(QString, heading);
        // One godown row lets the test check that data cells stay as stored while headings change.
        sql("INSERT INTO Godown (GID, GName) VALUES (1, 'North')");
        QWidget window;
        window.setObjectName("frmMDI");
        if (insideUrduWindow)
            makeUrduScreen(&window);
        auto *screen = new QWidget(&window);
        screen->setObjectName("frmScreen");
        if (urduScreen)
            makeUrduScreen(screen);
        // The plain box between screen and grid makes the test cover a grid that is not a direct
        // child of its screen.
        auto *box = new QWidget(screen);
        auto *grid = new FlexGrid(box);
        FillGrid("SELECT GID AS 'نمبر', GName FROM Godown", grid);
        // Column 0 is the S.NO column FillGrid puts first, so the query's columns start at 1.
        QCOMPARE(grid->textMatrix(0, 0), QString("S.NO"));
        QCOMPARE(grid->textMatrix(0, 1), QString::fromUtf8("نمبر")); // an alias stays as chosen
        QCOMPARE(grid->textMatrix(0, 2), heading);
        QCOMPARE(grid->textMatrix(1, 2), QString("North")); // the data is untouched
    }
};

QTEST_MAIN(TestColumnCaptions)
#include "tst_columncaptions.moc"
