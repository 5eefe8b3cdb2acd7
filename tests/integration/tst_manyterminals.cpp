// Two terminals posting into one set of books at the same time, each on its
// own connection and in its own process: stock-in invoices, issues racing
// each other for the same few lots, and hand-typed supplier ledger entries
// on the same suppliers, some of them changed again from a stale load. On a
// server both write at once; on a file the second waits for the first. Every
// refusal and every "try again" is allowed; wrong books are not.

#include "accounts/ledgerbook.h"
#include "admin/bookcheck.h"
#include "store/database.h"
#include "store/dberror.h"
#include "store/dbtarget.h"

#include "testdb.h"

#include "bookschecks.h"
#include "randomdocuments.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <cstdio>
#include <cstring>

namespace {
const int kOperations = 300; // per terminal
const QDate kIssueDay(2024, 4, 1);

// The books the test runs on: the server KESTA_TEST_PG names, or a file.
bool openBooks(const QString &where, QString *error)
{
    if (!DbTarget::isUrl(where))
        return Database::open(where, error);
    const DbTarget target = DbTarget::fromUrl(where, error);
    return error->isEmpty() && Database::open(target, error);
}

// A payment typed on the supplier ledger, or a typed one (either
// terminal's) loaded, looked at for a moment and saved with a new amount:
// the other terminal may have changed it meanwhile.
void postPayment(QRandomGenerator &rnd, int sid)
{
    const LedgerBook book(LedgerBook::Kind::Supplier);
    LedgerInput in;
    in.account = sid;
    in.details = QStringLiteral("cash");
    in.credit = 10 + rnd.bounded(90);
    in.date = kIssueDay;
    in.key = book.newKey();
    in.loaded = LedgerEntry{};
    // The newest few, which the other terminal is likely to be changing too.
    const QStringList typed = column("SELECT RNDT FROM SuppAcc WHERE LOC=0 ORDER BY SNO DESC, RNDT LIMIT 3");
    if (!typed.isEmpty() && rnd.bounded(3)) {
        in.key = typed.at(rnd.bounded(int(typed.size())));
        in.loaded = book.entry(in.key);
        in.account = in.loaded->account;
        QThread::usleep(rnd.bounded(5000));
    }
    book.save(in);
}

// One terminal's run; the exit code says how it ended.
int postRandomly(const QString &where, quint32 seed)
{
    QString error;
    if (!openBooks(where, &error)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(error));
        return 2;
    }
    QRandomGenerator rnd(seed);
    const QList<int> suppliers{1, 2, 12};
    for (int op = 0; op < kOperations; ++op) {
        const int sid = suppliers[rnd.bounded(suppliers.size())];
        const int cid = 1 + rnd.bounded(2);
        try {
            const int kind = rnd.bounded(20);
            if (kind < 6)
                postRandomInvoice(rnd, QStringLiteral("T%1-%2").arg(seed).arg(op), sid, cid);
            else if (kind < 15)
                postRandomIssue(rnd, sid, cid, kIssueDay, 2000);
            else
                postPayment(rnd, sid);
        } catch (const DbError &e) {
            if (!e.retryable()) {
                std::fprintf(stderr, "operation %d: %s\n", op, qPrintable(e.text()));
                return 3;
            }
        }
    }
    Database::close();
    return 0;
}
} // namespace

class TestManyTerminals : public QObject
{
    Q_OBJECT

private slots:
    void twoTerminalsKeepTheBooks()
    {
        QTemporaryDir dir;
        const QString server = qEnvironmentVariable("KESTA_TEST_PG");
        QString where = dir.filePath("KestaData.db");
        if (!server.isEmpty()) {
            openTestDatabase(); // this program's own emptied database on the server
            const QSqlDatabase db = Database::connection();
            QUrlQuery query;
            query.addQueryItem("host", db.hostName());
            query.addQueryItem("port", QString::number(db.port()));
            where = QStringLiteral("postgresql://%1@/%2?%3").arg(db.userName(), db.databaseName(), query.toString(QUrl::FullyEncoded));
        } else {
            QString error;
            QVERIFY2(Database::open(where, &error), qPrintable(error));
        }
        insertStockInMasters(); // every lot comes from the runs, with its charges
        Database::close();

        postSideBySide(where, {5u, 17u}, 500000);
        if (QTest::currentTestFailed())
            return;

        QString error;
        QVERIFY2(openBooks(where, &error), qPrintable(error));
        // Both kinds of document and the typed entries really went in, so the
        // run proves something.
        QVERIFY(CountRows("IssM", "1=1") > 20);
        QVERIFY(CountRows("StinM", "1=1") > 20);
        QVERIFY(CountRows("SuppAcc", "LOC=0") > 5);

        checkSubsystemsAgree();
        QVERIFY(BookCheck::run().clean());
        // Numbers handed out at save time: each once, in every table that carries it.
        QCOMPARE(rowsOf("SELECT RNDT FROM Stockin GROUP BY RNDT HAVING COUNT(*) > 1"), QStringList());
        QCOMPARE(rowsOf("SELECT RefNo FROM SuppAcc WHERE LOC=1 GROUP BY RefNo HAVING COUNT(*) > 1"), QStringList());
        QCOMPARE(rowsOf("SELECT RNDT FROM SuppAcc GROUP BY RNDT HAVING COUNT(*) > 1"), QStringList());
        checkDocumentsWhole();
        Database::close();
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--post") == 0)
        return postRandomly(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toUInt());
    TestManyTerminals tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_manyterminals.moc"
