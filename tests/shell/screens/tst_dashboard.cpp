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
#include <QTableWidget>

#include <memory>

namespace {

QString daysAgo(int days)
{
    return QDate::currentDate().addDays(-days).toString(Qt::ISODate);
}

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
    void init()
    {
        openTestDatabase();
        sql("INSERT INTO Godown (GID, GName) VALUES (1, 'الف'), (2, 'ب')");
        sql("INSERT INTO Supplier (SID, SName, SAddress, Contact, Balance) VALUES"
            " (7, 'اسلم', 'ملتان', '00', 900), (8, 'اکرم', 'ملتان', '00', 300)");
        sql("INSERT INTO SuppAcc (SID, SNO, Dat, AmtDue, LOC) VALUES (7, 1, ?, 1250, 1)", {daysAgo(0)});
        lot("A", 1, 200, 40);
        lot("B", 2, 100, 25);
        m_ctx = AppContext{};
        m_ctx.messenger = &m_messenger;
        m_registry = ScreenRegistry{};
        m_registry.add("frmSuppAcc", [](AppContext &ctx, QWidget *p) -> QWidget * { return new SuppAccScreen(ctx, p); });
        m_registry.add("frmBlank", [](AppContext &, QWidget *p) {
            auto *w = new QWidget(p);
            w->setObjectName("frmBlank");
            return w;
        });
    }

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
        m_ctx.session.rights.set(4, Right::Report, money);
        QWidget *dash = open();

        QCOMPARE(child<QLabel>(dash, "lblLots90")->text(), QString("2"));
        QCOMPARE(child<QLabel>(dash, "lblLots180")->text(), QString("1"));
        auto *series = qobject_cast<QBarSeries *>(child<QChartView>(dash, "chGodowns")->chart()->series().value(0));
        QVERIFY(series);
        QCOMPARE(series->barSets().value(0)->at(0), 40.0);
        QCOMPARE(series->barSets().value(0)->at(1), 25.0);

        QCOMPARE(child<QWidget>(dash, "frmDues")->isVisibleTo(dash), money);
        QLabel *rent = child<QLabel>(dash, "lblRentSeason");
        QCOMPARE(rent->isVisibleTo(dash), money);
        if (money) {
            QCOMPARE(rent->text(), QString("1250"));
            auto *dues = child<QTableWidget>(dash, "grdDues");
            QCOMPARE(dues->item(0, 0)->text(), QString("اسلم"));
            QCOMPARE(dues->item(0, 1)->text(), QString("900"));
        }
    }

    // A save elsewhere shows on the dashboard when it comes back to the front.
    void comingBackAfterASave()
    {
        QWidget *dash = open();
        QCOMPARE(child<QLabel>(dash, "lblLots90")->text(), QString("2"));
        m_window->openScreen("frmBlank");
        lot("C", 2, 95, 10);
        QCOMPARE(child<QLabel>(dash, "lblLots90")->text(), QString("2"));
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
        QWidget *ledger = m_window->openedScreen("frmSuppAcc");
        QVERIFY(ledger);
        QCOMPARE(child<QLineEdit>(ledger, "Text1")->text(), QString("8"));
        QCOMPARE(child<QLabel>(ledger, "Label2")->text(), QString("اکرم"));
    }

private:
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
    std::unique_ptr<MainWindow> m_window;
};

QTEST_MAIN(TestDashboard)
#include "tst_dashboard.moc"
