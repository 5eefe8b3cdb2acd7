/*
 * Checks the dashboard screen "frmMain" inside a real MainWindow against a seeded test database.
 * init seeds godowns, suppliers, a supplier account row and stock lots, and open() builds a fresh
 * 1366x768 window showing the dashboard. Each test then reads the dashboard's labels, chart and
 * dues grid by object name. The Report right on section 4 decides whether the money figures show.
 * The registry holds a real SuppAccScreen, so a click on a due can open the ledger, and a blank
 * screen that can be put in front of the dashboard and taken away again.
 */
#include "accounts/screens/suppaccscreen.h"
#include "scriptedmessenger.h"
#include "screentest.h"
#include "shell/screens/dashboard.h"
#include "shell/screens/mainwindow.h"
#include "shell/screens/screenregistry.h"
#include "testdb.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

#include <memory>

namespace {

// Returns the date that many days before today as an ISO string, so lot ages stay relative to the
// day the test runs; daysAgo(0) is today.
QString daysAgo(int days)
{
    return QDate::currentDate().addDays(-days).toString(Qt::ISODate);
}

// Inserts one Stockin lot under key in godown gid, dated age days back, with nothing issued, so
// its balance equals qty. Every lot shares InvNo 1 and SNO 1.
void lot(const QString &key, int gid, int age, double qty)
{
    sql("INSERT INTO Stockin (InvNo, SNO, RNDT, DateIn, Qty, QtyIssue, QtyBal, GID) VALUES (1, 1, ?, ?, ?, 0, ?, ?)",
        {key, daysAgo(age), qty, qty, gid});
}

} // namespace

// The figures beside the buttons, in the main window as the owner sees them.
class TestDashboard : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. It gives a fresh database, two godowns and
    // two suppliers with balances 900 and 300. It adds a supplier account entry of 1250 dated
    // today, and lot A (200 days, godown 1, qty 40) and lot B (100 days, godown 2, qty 25).
    void init()
    {
        openTestDatabase();
        sql("INSERT INTO Godown (GID, GName) VALUES (1, 'الف'), (2, 'ب')");
        sql("INSERT INTO Supplier (SID, SName, SAddress, Contact, Balance) VALUES"
            " (7, 'اسلم', 'ملتان', '00', 900), (8, 'اکرم', 'ملتان', '00', 300)");
        sql("INSERT INTO SuppAcc (SID, SNO, Dat, AmtDue, LOC) VALUES (7, 1, ?, 1250, 1)", {daysAgo(0)});
        lot("A", 1, 200, 40);
        lot("B", 2, 100, 25);
        // Resetting the context also drops session rights set by an earlier test, so the messenger
        // has to be assigned again after it.
        m_ctx = AppContext{};
        m_ctx.messenger = &m_messenger;
        m_registry = ScreenRegistry{};
        // The real ledger screen, so aDueOpensTheSuppliersLedger can read what it loaded for the
        // clicked supplier.
        m_registry.add("frmSuppAcc", [](AppContext &ctx, QWidget *p) -> QWidget * { return new SuppAccScreen(ctx, p); });
        // An empty widget named frmBlank that can be opened in front of the dashboard.
        m_registry.add("frmBlank", [](AppContext &, QWidget *p) {
            auto *w = new QWidget(p);
            w->setObjectName("frmBlank");
            return w;
        });
    }

    // Destroys the window and every screen in it, so the next test builds its MainWindow from
    // nothing.
    void cleanup() { m_window.reset(); }

    void figuresFollowTheRight_data()
    {
        QTest::addColumn<bool>("money");
        QTest::newRow("supplier accounts report") << true;
        QTest::newRow("stock only") << false;
    }

    void figuresFollowTheRight()
    {
        QFETCH(bool, money);
        // The stock figures checked next must come out the same in both rows; only the money parts
        // follow this right.
        m_ctx.session.rights.set(4, Right::Report, money);
        QWidget *dash = open();

        // Lots A and B are 200 and 100 days old, so the over-90 count is 2. Only A passes 180
        // days, so the over-180 count is 1.
        QCOMPARE(child<QLabel>(dash, "lblLots90")->text(), QString("2"));
        QCOMPARE(child<QLabel>(dash, "lblLots180")->text(), QString("1"));
        // The chart's first series holds one value per godown in its first bar set: 40 for godown
        // 1 and 25 for godown 2.
        auto *series = qobject_cast<QAbstractBarSeries *>(child<QChartView>(dash, "chGodowns")->chart()->series().value(0));
        QVERIFY(series);
        QCOMPARE(series->barSets().value(0)->at(0), 40.0);
        QCOMPARE(series->barSets().value(0)->at(1), 25.0);

        // isVisibleTo(dash) judges visibility relative to the dashboard alone, so the check does
        // not depend on the window being on screen.
        QCOMPARE(child<QWidget>(dash, "frmDues")->isVisibleTo(dash), money);
        QLabel *rent = child<QLabel>(dash, "lblRentSeason");
        QCOMPARE(rent->isVisibleTo(dash), money);
        if (money) {
            // 1250 is the one supplier account entry dated today. Row 0 of the dues grid starts
            // with supplier 7 and its balance of 900.
            QCOMPARE(rent->text(), QString("1250"));
            auto *dues = child<QTableWidget>(dash, "grdDues");
            QCOMPARE(dues->item(0, 0)->text(), QString("اسلم"));
            QCOMPARE(dues->item(0, 1)->text(), QString("900"));
        }
    }

    // A save elsewhere shows on the dashboard when it comes back to the front.
    void comingBackAfterASave()
    {
        // Lot C, 95 days old, raises the over-90 count to 3, but only once frmMain comes back.
        // While frmBlank is in front, the label keeps showing 2.
        QWidget *dash = open();
        QCOMPARE(child<QLabel>(dash, "lblLots90")->text(), QString("2"));
        m_window->openScreen("frmBlank");
        lot("C", 2, 95, 10);
        QCOMPARE(child<QLabel>(dash, "lblLots90")->text(), QString("2"));
        // The same dashboard widget comes forward, since dash is still read; being brought back is
        // what reloads its figures.
        m_window->openScreen("frmMain");
        QCOMPARE(child<QLabel>(dash, "lblLots90")->text(), QString("3"));
    }

    void aDueOpensTheSuppliersLedger()
    {
        m_ctx.session.rights.set(4, Right::Report, true);
        QWidget *dash = open();
        auto *dues = child<QTableWidget>(dash, "grdDues");
        // Two names share a row: the second stands in the second pair of columns.
        const QRect cell = dues->visualItemRect(dues->item(0, 3));
        QTest::mouseClick(dues->viewport(), Qt::LeftButton, {}, cell.center());
        // Null if the click opened no ledger.
        QWidget *ledger = m_window->openedScreen("frmSuppAcc");
        QVERIFY(ledger);
        QCOMPARE(child<QLineEdit>(ledger, "Text1")->text(), QString("8"));
        QCOMPARE(child<QLabel>(ledger, "Label2")->text(), QString("اکرم"));
    }

    // A store of a season: the whole dashboard shows in a 1366x768 window
    // without scrolling. KESTA_SHOTS=<folder> keeps a picture of it.
    void fitsTheSmallScreen()
    {
        // Seeds a full season. There are 11 more suppliers with balances falling from 250000 by
        // 17000 each, and six more godowns for eight in all. There are 110 lots, one every third
        // day back to 327 days, spread over godowns 1 to 8 by d % 8, each with an issue row on the
        // same day.
        m_ctx.session.rights.set(4, Right::Report, true);
        const QStringList names{"محمد اسلم اينڈ سنز", "چوہدري رشيد ٹريڈرز", "ملک بشير احمد", "حاجي نذير شاہ",
                                "رانا شفيق", "شيخ اکرم", "قريشي برادرز", "اعوان کولڈ", "بٹ ٹريڈرز",
                                "گجر اينڈ کمپني", "علي حسن"};
        for (int i = 0; i < names.size(); ++i)
            sql("INSERT INTO Supplier (SID, SName, Balance) VALUES (?, ?, ?)", {20 + i, names[i], 250000 - i * 17000});
        for (int g = 3; g <= 8; ++g)
            sql("INSERT INTO Godown (GID, GName) VALUES (?, ?)", {g, QString("گودام نمبر %1").arg(g)});
        for (int d = 0; d < 330; d += 3) {
            lot(QString("S%1").arg(d), 1 + d % 8, d, 40 + d % 70);
            sql("INSERT INTO StockIssue (IssNo, SNO, DateOut, QtyOut) VALUES (1, 1, ?, ?)", {daysAgo(d), 30 + d % 50});
        }
        QWidget *dash = open();
        // The window must be active and the dashboard settled before the scroll bar ranges below
        // are read.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QVERIFY(settled(dash));
        // KESTA_SHOTS names a folder. When it is set, the folder is made if needed and a picture
        // of the whole window is saved there as frmMain.png.
        const QString shots = qEnvironmentVariable("KESTA_SHOTS");
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            QVERIFY(m_window->grab().save(QDir(shots).filePath("frmMain.png")));
        }
        // The dashboard is the widget of a QScrollArea, two parents up through its viewport. A
        // maximum of zero on a bar means there is nothing to scroll that way.
        auto *scroll = qobject_cast<QScrollArea *>(dash->parentWidget()->parentWidget());
        QVERIFY(scroll);
        QVERIFY2(scroll->verticalScrollBar()->maximum() == 0, "the dashboard scrolls");
        QVERIFY2(scroll->horizontalScrollBar()->maximum() == 0, "the dashboard scrolls sideways");
        // Each panel must be shown and lie wholly inside the dashboard's own rectangle.
        for (const char *name : {"frmn", "frmFigures", "frmDues"}) {
            auto *w = child<QWidget>(dash, name);
            QVERIFY2(w->isVisible() && dash->rect().contains(QRect(w->mapTo(dash, QPoint()), w->size())), name);
        }
        auto *dues = child<QTableWidget>(dash, "grdDues");
        // With two dues to a row, the grid must hold five rows, ten dues, out of the thirteen
        // suppliers seeded.
        QCOMPARE(dues->rowCount() * 2, 10);
        // The viewport must be at least as tall as every row at row 0's height, so no due is
        // hidden below its edge.
        QVERIFY2(dues->viewport()->height() >= dues->rowCount() * dues->rowHeight(0), "a due is cut off");

    }

private:
    // Builds a new MainWindow, which replaces and destroys any earlier one held in m_window, sizes
    // it to 1366x768, shows it and opens frmMain without a login. Stops the whole run with qFatal
    // if no dashboard widget comes back, since every caller uses it at once.
    QWidget *open()
    {
        m_window = std::make_unique<MainWindow>(m_ctx, m_registry);
        m_window->resize(1366, 768);
        m_window->show();
        QWidget *dash = qobject_cast<QWidget *>(m_window->openScreen("frmMain"));
        if (!dash)
            qFatal("no dashboard");
        return dash;
    }

    ScriptedMessenger m_messenger;
    AppContext m_ctx;
    ScreenRegistry m_registry;
    // Declared last so it is destroyed first, before the context and registry it was built with.
    std::unique_ptr<MainWindow> m_window;
};

QTEST_MAIN(TestDashboard)
#include "tst_dashboard.moc"
