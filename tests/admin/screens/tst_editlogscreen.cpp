/*
 * Tests the edit log screen and the history dialogs of the stock-in and stock-issue viewers. init
 * builds the log: invoice 3 is saved under one actor and then resaved under another with its
 * quantity changed from 10 to 12. EditLog::setActor names who each save is logged under, and
 * cleanup clears it again. Slots get past the administrator password through unlocked(). They then
 * filter the record grid, read the side-by-side change grid, or check the report request and the
 * exported workbook.
 */
#include "admin/screens/editlogscreen.h"
#include "shell/appcontext.h"
#include "shell/settingsfiles.h"
#include "stockin/screens/stockinviewscreen.h"
#include "stockin/stockinposting.h"
#include "stockout/screens/stockissueviewscreen.h"
#include "stockout/stockissueposting.h"
#include "store/editlog.h"
#include "store/queries.h"
#include "ui/flexgrid.h"

#include "../../accounts/screens/workbookreader.h"
#include "../../stockout/stockissuefixture.h"
#include "recordingreports.h"
#include "screentest.h"
#include "scriptedmessenger.h"
#include "testdb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Contractor 1 as a combo item, used for every document saved here.
const QString kContractor1 = ListItemText("1", "اکرم لیبر");

// One column of a grid's data rows.
QStringList gridColumn(FlexGrid *grid, int col)
{
    QStringList out;
    // Row 0 is the header, so data rows start at 1.
    for (int r = 1; r < grid->rows(); ++r)
        out << grid->textMatrix(r, col);
    return out;
}

// Saves the fixture invoice for contractor 1; with existing set and a number, it saves over that
// invoice instead.
int saveInvoice(bool existing = false, int invNo = 0)
{
    return StockInPosting::save(fixtureInvoice(kContractor1, existing, invNo));
}

// Invoice 3 saved by ahmad and corrected by bilal (10 sacks become 12).
void invoiceWithCorrection()
{
    // Each save is logged under the actor set just before it.
    EditLog::setActor("ahmad");
    StockInWorkTable::clear();
    StockInWorkTable::writeLine(stockInLine(1, "K1", "بوری", "10"));
    // This new save becomes invoice 3, which the rest of the file reopens and looks up.
    saveInvoice(false, 0);
    EditLog::setActor("bilal");
    // reopen loads invoice 3 back into the work table, so the UPDATE changes its quantity before
    // the second save.
    StockInWorkTable::reopen(3);
    sql("UPDATE TempStockIn SET Qty=12");
    saveInvoice(true, 3);
    // Emptying the work table keeps its lines out of later saves.
    StockInWorkTable::clear();
}

// Grid column holding the action text; it becomes column F in the exported sheet.
constexpr int kActionColumn = 5;
// Grid column whose summary names the document number.
constexpr int kSummaryColumn = 8;
} // namespace

class TestEditLogScreen : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        openTestDatabase();
        insertIssueFixture();
        const QString folder = m_dir.path() + "/sys/";
        QDir().mkpath(folder);
        SettingsFiles::StartValues start;
        QString error;
        QVERIFY2(SettingsFiles::prepare(folder, &start, &error), qPrintable(error));
        m_messenger.clear();
        m_reports.clear();
        m_ctx = AppContext{};
        m_ctx.systemFolderPath = folder;
        m_ctx.adminPasswordHash = start.adminPasswordHash;
        m_ctx.messenger = &m_messenger;
        m_ctx.reports = &m_reports;
        m_ctx.session.loggedIn = true;
        // Every right on every section, so no screen disables a button for lack of rights.
        for (int s = 1; s <= SessionRights::kSections; ++s)
            for (Right r : {Right::Save, Right::Delete, Right::Report, Right::Edit})
                m_ctx.session.rights.set(s, r, true);
        invoiceWithCorrection();
    }
    void cleanup()
    {
        m_screen.reset();
        // Clearing the actor stops later saves being logged under the last name set.
        EditLog::setActor({});
    }

    void passwordOpensTheLog()
    {
        auto *s = open(new EditLogScreen(m_ctx));
        auto *frame = child<QFrame>(s, "Frame1");
        typeInto(s, "Text3", "wrong");
        pressEnter(s, "Text3");
        QVERIFY(!frame->isVisible());
        QCOMPARE(m_messenger.last().text, QString("Password Invalid. Can not login"));
        typeInto(s, "Text3", "Qorvo");
        pressEnter(s, "Text3");
        QVERIFY(frame->isVisible());
        auto *records = child<FlexGrid>(s, "grdLog");
        // Two records in save order: the first save, then the correction.
        QCOMPARE(gridColumn(records, kActionColumn), QStringList({"محفوظ", "دوبارہ محفوظ"}));
        QCOMPARE(child<QComboBox>(s, "Combo1")->count(), 3); // blank, ahmad, bilal
    }

    void filtersAndSideBySide()
    {
        auto *s = unlocked();
        auto *users = child<QComboBox>(s, "Combo1");
        // Picking the second actor and pressing Command1 limits the grid to the correction.
        users->setCurrentText("bilal");
        click(s, "Command1");
        auto *records = child<FlexGrid>(s, "grdLog");
        QCOMPARE(gridColumn(records, kActionColumn), QStringList({"دوبارہ محفوظ"}));

        // The correction's changed quantity stands out beside its old value.
        auto *change = child<FlexGrid>(s, "grdChange");
        // Rows of the change grid hold the table in column 1, the field in 3, the old value in 4
        // and the new value in 5.
        auto *model = qobject_cast<QStandardItemModel *>(change->model());
        QVERIFY(model);
        bool found = false;
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->item(r, 1)->text() == "Stockin" && model->item(r, 3)->text() == "Qty") {
                QCOMPARE(model->item(r, 4)->text(), QString("10"));
                QCOMPARE(model->item(r, 5)->text(), QString("12"));
                // A changed value gets a background brush, while an unchanged field such as SID
                // keeps the default.
                QVERIFY(model->item(r, 5)->background() != QBrush());
                found = true;
            }
            if (model->item(r, 3)->text() == "SID")
                QCOMPARE(model->item(r, 5)->background(), QBrush());
        }
        QVERIFY(found);

        users->setCurrentText({});
        auto *actions = child<QComboBox>(s, "Combo2");
        // Action filter items carry a key as item data, and findData picks the save action by it.
        actions->setCurrentIndex(actions->findData("save"));
        click(s, "Command1");
        QCOMPARE(gridColumn(records, kActionColumn), QStringList({"محفوظ"}));
        // A new record has nothing before it.
        QCOMPARE(change->textMatrix(1, 4), QString());

        actions->setCurrentIndex(0);
        // No record belongs to invoice 4, so Enter in the number box leaves only the header row.
        typeInto(s, "Text1", "4");
        pressEnter(s, "Text1");
        QCOMPARE(records->rows(), 1);
        typeInto(s, "Text1", "");
        // A date of tomorrow matches no record either.
        child<QDateEdit>(s, "DTPicker1")->setDate(QDate::currentDate().addDays(1));
        click(s, "Command1");
        QCOMPARE(records->rows(), 1);
    }

    void printAndExport()
    {
        auto *s = unlocked();
        child<QComboBox>(s, "Combo1")->setCurrentText("ahmad");
        // Command2 sends one report request; running its SQL with its binds shows the rows the
        // report would print.
        click(s, "Command2");
        QCOMPARE(m_reports.requests().size(), 1);
        const ReportRequest r = m_reports.requests().first();
        QCOMPARE(r.layout, QString("rptEditLog"));
        QVERIFY(r.captions.value("Label1").contains("ahmad"));
        QSqlQuery q = runQuery(r.sql, r.binds);
        QVERIFY(q.next());
        // Query columns 3 to 5 hold action, document type and document number, and only the first
        // actor's save matches.
        QCOMPARE(q.value(3).toString(), QString("محفوظ"));
        QCOMPARE(q.value(4).toString(), QString("سٹاک داخلہ"));
        QCOMPARE(q.value(5).toString(), QString("3"));
        QVERIFY(!q.next());

        // The export writes what the grid shows, so the grid is first filtered to the first actor:
        // header in row 1, one record in row 2 and no row 3.
        click(s, "Command1");
        QTemporaryDir out;
        QString opened;
        // The folder and opener are replaced so the file lands in a temporary folder and nothing
        // is launched; the opener receives the exported path.
        s->setExportFolder(out.path());
        s->setWorkbookOpener([&](const QString &path) {
            opened = path;
            return true;
        });
        click(s, "Command3");
        QVERIFY(!s->lastExport().isEmpty());
        QCOMPARE(opened, s->lastExport());
        const Workbook book = Workbook::read(s->lastExport());
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        QCOMPARE(book.cells.value("F1").text, QString("عمل"));
        QCOMPARE(book.cells.value("F2").text, QString("محفوظ"));
        QVERIFY(!book.cells.contains("F3"));
    }

    void historyListsTheDocumentsRecords()
    {
        // Another invoice's record must not show in invoice 3's history.
        StockInWorkTable::writeLine(stockInLine(1, "K9", "بوری", "1"));
        saveInvoice(false, 0);
        auto *viewer = open(new StockInViewScreen(m_ctx));
        typeInto(viewer, "Text2", "3");
        pressEnter(viewer, "Text2");
        // cmdHistory opens a frmHistory dialog under the viewer listing only invoice 3's records,
        // with the actor in column 3.
        click(viewer, "cmdHistory");
        auto *history = viewer->findChild<QDialog *>("frmHistory");
        QVERIFY(history && history->isVisible());
        auto *records = child<FlexGrid>(history, "grdLog");
        QCOMPARE(gridColumn(records, kActionColumn), QStringList({"محفوظ", "دوبارہ محفوظ"}));
        QCOMPARE(gridColumn(records, 3), QStringList({"ahmad", "bilal"}));
        history->close();

        // The issue viewer lists an issue's records the same way.
        StockIssueWorkTable::clear();
        StockIssueWorkTable::writeLine(issueLine(1, "LOTA", "5"));
        StockIssueDocument d;
        d.supplierText = "1";
        d.date = QDate::currentDate();
        d.contractorId = ListItemKey(kContractor1);
        d.documentKey = "RENT1";
        const int issNo = StockIssuePosting::save(d);
        // Held in m_second so that the stock-in viewer held by m_screen is not deleted.
        auto *issues = new StockIssueViewScreen(m_ctx);
        m_second.reset(issues);
        issues->show();
        typeInto(issues, "Text2", QString::number(issNo));
        pressEnter(issues, "Text2");
        click(issues, "cmdHistory");
        auto *issueHistory = issues->findChild<QDialog *>("frmHistory");
        QVERIFY(issueHistory);
        // The new issue has exactly one record, and its summary names the issue number.
        QCOMPARE(gridColumn(child<FlexGrid>(issueHistory, "grdLog"), kSummaryColumn).size(), 1);
        QVERIFY(gridColumn(child<FlexGrid>(issueHistory, "grdLog"), kSummaryColumn).first().contains(QString::number(issNo)));
    }

    void screenshots()
    {
        const QString folder = qEnvironmentVariable("KESTA_SHOTS");
        if (folder.isEmpty())
            QSKIP("set KESTA_SHOTS to a folder to keep pictures of the screens");
        QDir().mkpath(folder);
        auto *s = unlocked();
        s->resize(1366, 700);
        // Selecting a data row fills the change grid for the picture, and qWait gives it time to
        // repaint.
        child<FlexGrid>(s, "grdLog")->setCurrentRow(2);
        QTest::qWait(50);
        QVERIFY(s->grab().save(folder + "/editlog.png"));
        auto *viewer = open(new StockInViewScreen(m_ctx));
        typeInto(viewer, "Text2", "3");
        pressEnter(viewer, "Text2");
        click(viewer, "cmdHistory");
        auto *history = viewer->findChild<QDialog *>("frmHistory");
        QVERIFY(history);
        QTest::qWait(50);
        QVERIFY(history->grab().save(folder + "/editlog-history.png"));
        QVERIFY(viewer->grab().save(folder + "/stockin-viewer.png"));
    }

private:
    template <typename T>
    T *open(T *screen)
    {
        m_screen.reset(screen);
        screen->resize(1200, 700);
        screen->show();
        screen->activateWindow();
        if (!QTest::qWaitForWindowActive(screen))
            qWarning("window not active");
        return screen;
    }
    // Opens the log screen and types the administrator password, so a slot starts past the gate.
    EditLogScreen *unlocked()
    {
        auto *s = open(new EditLogScreen(m_ctx));
        typeInto(s, "Text3", "Qorvo");
        pressEnter(s, "Text3");
        return s;
    }

    QTemporaryDir m_dir;
    AppContext m_ctx;
    ScriptedMessenger m_messenger;
    RecordingReports m_reports;
    std::unique_ptr<QWidget> m_screen;
    // Second owned screen, so two viewers can be open at the same time.
    std::unique_ptr<QWidget> m_second;
};

QTEST_MAIN(TestEditLogScreen)
#include "tst_editlogscreen.moc"
