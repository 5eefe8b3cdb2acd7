// Two programs posting into one database file at the same time, each through
// its own connection, as two copies of the program on a shared folder would.
// Between one copy's checks and its save the other may draw the same lots;
// the books must still hold together afterwards.

#include "stockin/stockinposting.h"
#include "stockout/stockissueposting.h"
#include "store/database.h"
#include "store/dberror.h"

#include "../stockout/stockissuefixture.h"
#include "bookschecks.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>

namespace {
const int kOperations = 150; // per copy
const QDate kIssueDay(2024, 4, 1);

// One copy's run: random stock-in invoices and random issues that race the
// other copy's for the same lots. Returns the exit code.
int postRandomly(const QString &path, quint32 seed)
{
    QString error;
    if (!Database::open(path, &error))
        return 2;
    QRandomGenerator rnd(seed);
    const QList<int> suppliers{1, 2, 12};
    const QStringList contractors{ListItemText("1", "اکرم لیبر"), ListItemText("2", "رشید لیبر")};
    for (int op = 0; op < kOperations; ++op) {
        const int sid = suppliers[rnd.bounded(suppliers.size())];
        const QString contractor = contractors[rnd.bounded(2)];
        try {
            if (rnd.bounded(10) < 4) {
                StockInWorkTable::clear();
                const int lines = 1 + rnd.bounded(2);
                for (int l = 1; l <= lines; ++l)
                    StockInWorkTable::writeLine(stockInLine(l, QStringLiteral("S%1-%2-%3").arg(seed).arg(op).arg(l),
                                                            rnd.bounded(2) ? "بوری" : "کریٹ",
                                                            QString::number(5 + rnd.bounded(20))));
                StockInInvoice inv;
                inv.supplierText = QString::number(sid);
                inv.date = QDate(2024, 3, 5);
                inv.contractorId = ListItemKey(contractor);
                if (StockInPosting::checkLines().passed()
                    && StockInPosting::checkInvoice(InvoiceState::Unsaved, inv).passed())
                    StockInPosting::save(inv);
                continue;
            }
            StockIssueWorkTable::clear();
            QSqlQuery lots = runQuery(StockIssueWorkTable::lotPickerSql(), StockIssueWorkTable::lotPickerBinds(sid, 0));
            QStringList keys;
            while (lots.next())
                keys << lots.value(0).toString();
            lots.finish();
            if (keys.isEmpty())
                continue;
            // Often the same few lots as the other copy, to make them collide.
            const int lines = 1 + rnd.bounded(qMin(2, int(keys.size())));
            for (int l = 1; l <= lines; ++l) {
                const QString key = keys[rnd.bounded(qMin(3, int(keys.size())))];
                if (StockIssueWorkTable::hasLot(key))
                    continue;
                StockIssueLine line = issueLine(l, key, "1", kIssueDay);
                const int balance = int(LeadingNumber(line.balance));
                line = issueLine(l, key, QString::number(1 + rnd.bounded(qMax(1, balance))), kIssueDay);
                if (StockIssueChecks::lineChecks(line, QString::number(sid)).passed())
                    StockIssueWorkTable::writeLine(line);
            }
            StockIssueDocument issue;
            issue.supplierText = QString::number(sid);
            issue.date = kIssueDay;
            issue.contractorId = ListItemKey(contractor);
            issue.documentKey = StockIssueWorkTable::newDocumentKey();
            if (!StockIssuePosting::checkIssue(IssueState::Unsaved, issue).passed())
                continue;
            QThread::usleep(rnd.bounded(3000)); // the clerk reading the question
            StockIssuePosting::save(issue);
        } catch (const DbError &e) {
            if (!e.busy())
                return 3;
        }
    }
    Database::close();
    return 0;
}

QStringList problems(const QString &statement)
{
    return rowsOf(statement);
}
} // namespace

class TestTwoCopies : public QObject
{
    Q_OBJECT

private slots:
    void concurrentPostingKeepsTheBooks()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("KestaData.db");
        QString error;
        QVERIFY2(Database::open(path, &error), qPrintable(error));
        insertStockInMasters(); // every lot comes from the runs, with its charges
        Database::close();

        QList<QProcess *> copies;
        for (quint32 seed : {11u, 23u}) {
            auto *copy = new QProcess(this);
            copy->setProcessChannelMode(QProcess::ForwardedChannels);
            copy->start(QCoreApplication::applicationFilePath(), {"--post", path, QString::number(seed)});
            copies << copy;
        }
        for (QProcess *copy : copies) {
            QVERIFY(copy->waitForFinished(300000));
            QCOMPARE(copy->exitStatus(), QProcess::NormalExit);
            QCOMPARE(copy->exitCode(), 0);
        }

        QVERIFY2(Database::open(path, &error), qPrintable(error));
        // Both copies really posted, so the run proves something.
        QVERIFY(CountRows("IssM", "1=1") > 10);
        QVERIFY(CountRows("StinM", "1=1") > 10);
        checkSubsystemsAgree();
        QCOMPARE(problems("SELECT RNDT FROM Stockin WHERE QtyBal < 0"), QStringList());
        QCOMPARE(problems("SELECT 'issue ' || IssNo FROM IssM m WHERE NOT EXISTS"
                          " (SELECT 1 FROM StockIssue i WHERE i.IssNo = m.IssNo)"
                          " UNION ALL SELECT 'invoice ' || InvNo FROM StinM m WHERE NOT EXISTS"
                          " (SELECT 1 FROM Stockin s WHERE s.InvNo = m.InvNo)"),
                 QStringList());
        QCOMPARE(problems("SELECT i.IssNo || ' ' || i.RNDT FROM StockIssue i JOIN IssM m ON m.IssNo = i.IssNo"
                          " JOIN Stockin s ON s.RNDT = i.RNDT JOIN StinM sm ON sm.InvNo = s.InvNo"
                          " WHERE sm.SID <> m.SID"),
                 QStringList());
        Database::close();
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--post") == 0)
        return postRandomly(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toUInt());
    TestTwoCopies tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_twocopies.moc"
