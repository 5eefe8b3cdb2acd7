// Two programs posting into one database file at the same time, each through
// its own connection, as two copies of the program on a shared folder would.
// Between one copy's checks and its save the other may draw the same lots;
// the books must still hold together afterwards.

#include "store/database.h"
#include "store/dberror.h"

#include "testdb.h"

#include "bookschecks.h"
#include "randomdocuments.h"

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
            if (rnd.bounded(10) < 4)
                postRandomInvoice(rnd, QStringLiteral("S%1-%2").arg(seed).arg(op), sid, ListItemKey(contractor));
            else
                postRandomIssue(rnd, sid, ListItemKey(contractor), kIssueDay, 3000);
        } catch (const DbError &e) {
            if (!e.busy())
                return 3;
        }
    }
    Database::close();
    return 0;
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

        postSideBySide(path, {11u, 23u}, 300000);
        if (QTest::currentTestFailed())
            return;

        QVERIFY2(Database::open(path, &error), qPrintable(error));
        // Both copies really posted, so the run proves something.
        QVERIFY(CountRows("IssM", "1=1") > 10);
        QVERIFY(CountRows("StinM", "1=1") > 10);
        checkSubsystemsAgree();
        checkDocumentsWhole();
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
