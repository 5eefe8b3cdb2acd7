/*
 * Builds three reports from rows inserted into the test database and compares each page model's
 * text dump, line by line, with a file kept under data/ beside this source. compareWithGolden
 * loads the named layout, builds it with a fixed context, and then either rewrites the file or
 * compares against it. Each test slot only seeds its tables and fills a ReportRequest before
 * calling it. init calls openTestDatabase before each slot.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "reports/reportbuilder.h"
#include "testdb.h"

// Whole page models of a few reports compared with dumps kept under data/.
// After a deliberate change to a layout or to the pager, regenerate them with
//   KESTA_REGEN_GOLDEN=1 ctest -R tst_goldenpages
// and read the diff before committing.
class TestGoldenPages : public QObject
{
    Q_OBJECT

private:
    void compareWithGolden(const ReportRequest &request, const QString &file)
    {
        QString error;
        ReportLayout layout = ReportLayout::load(request.layout, &error);
        QVERIFY2(layout.isValid(), qPrintable(error));
        // Every outside input the builder reads is pinned here: an empty folder as the system
        // folder, a fixed heading and a fixed date. As a result the dump is the same on every run
        // and every machine.
        QTemporaryDir system; // no logo there
        ReportContext context;
        context.systemFolderPath = system.path() + "/";
        context.businessName = "کيسٹا کولڈ سٹوريج";
        context.businessAddress = "غلہ منڈي روڈ ملتان";
        context.businessContact = "061-4500123";
        context.today = QDate(2024, 3, 28);
        PageModel model;
        error = ReportBuilder::build(layout, request, context, &model);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QString dump = model.dump();

        // __FILE__ ties the path to this source's folder rather than to the build or working
        // directory, so golden files are read and written next to the test source.
        const QString path = QFileInfo(QStringLiteral(__FILE__)).dir().filePath("data/" + file);
        // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so only
        // the value 1 regenerates. In that mode the file is rewritten and the slot passes without
        // comparing anything.
        if (qEnvironmentVariableIntValue("KESTA_REGEN_GOLDEN") == 1) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(dump.toUtf8());
            qInfo("wrote %s", qPrintable(path));
            return;
        }
        QFile in(path);
        QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(path + " is missing; run with KESTA_REGEN_GOLDEN=1"));
        const QStringList expected = QString::fromUtf8(in.readAll()).split('\n');
        const QStringList actual = dump.split('\n');
        // QCOMPARE returns from the function on its first failure, so the report shows the first
        // line that differs rather than the whole dump.
        for (int i = 0; i < qMin(expected.size(), actual.size()); ++i)
            QCOMPARE(actual.at(i), expected.at(i)); // first differing line
        // Checked after the loop so that a dump that matches line by line but is longer or shorter
        // still fails: 12 actual lines against 10 expected pass the loop and fail here.
        QCOMPARE(actual.size(), expected.size());
    }

private slots:
    void init() { openTestDatabase(); }

    void stockIssueInvoice()
    {
        // Two rows belong to issue 7 and one to issue 8; the bind of 7 below has to keep the issue
        // 8 row out of the invoice.
        const QVariantList lines[] = {
            {7, 1, "2024-01-04", "2024-03-02", "بوری", 10, "اے کے", 30, 58, 2.5, 40, 100},
            {7, 2, "2024-02-11", "2024-03-02", "کريٹ", 5, "ايم", 30, 20, 4, 12.5, 50},
            {8, 1, "2024-01-04", "2024-03-09", "بوری", 10, "اے کے", 30, 65, 2.5, 3, 7.5},
        };
        for (const QVariantList &l : lines)
            sql("insert into StockIssue (IssNo,SNO,DateIn,DateOut,Pack,PSize,Marka,PDays,TDays,Rate,QtyOut,Total) "
                "values (?,?,?,?,?,?,?,?,?,?,?,?)", l);
        ReportRequest request;
        request.layout = "rptInvIssue";
        request.sql = "Select SNO,Datein,DateOut,Pack,Marka,Psize,Tdays,Rate,QtyOut,Total from StockIssue "
                      "where IssNo=? order by SNO";
        request.binds = {7};
        request.withHeading = true;
        // Captions map label control names to the texts those labels show in this build.
        request.captions = {{"Label7", "محمد اسلم\\12"}, {"Label25", "ملتان"}, {"Label14", "7"},
                            {"Label15", "02-Mar-2024"}};
        compareWithGolden(request, "rptInvIssue.golden");
    }

    void supplierLedger()
    {
        // Four rows for supplier 3, nine days apart (2024-01-10, 2024-01-19, 2024-01-28,
        // 2024-02-06). Odd rows are dues of 1200 and even rows receipts of 700, with balances
        // running from 250 to 1000.
        for (int i = 1; i <= 4; ++i)
            sql("insert into SuppAcc (SID,SNO,Dat,Details,AmtDue,AmtRec,Balance) values (?,?,?,?,?,?,?)",
                {3, i, QDate(2024, 1, 1).addDays(9 * i).toString(Qt::ISODate), i % 2 ? "کرايہ سٹاک خارجہ" : "نقد وصولي",
                 i % 2 ? 1200 : 0, i % 2 ? 0 : 700, i * 250});
        // A row for supplier 4 that the Sid=? bind of 3 must leave out of the ledger.
        sql("insert into SuppAcc (SID,SNO,Dat,Details,AmtDue,AmtRec,Balance) values (4,1,'2024-01-01','x',9,9,9)");
        ReportRequest request;
        request.layout = "rptSuppAcc";
        request.sql = "select SNO,Dat,Details,AmtDue,AmtRec,Balance from SuppAcc where Sid=? order by SNO,Dat";
        request.binds = {3};
        request.withHeading = false;
        request.captions = {{"Label7", "غلام رسول"}, {"Label25", "منڈي"}, {"Label14", "28-Mar-2024"},
                            {"Label2", "1000"}};
        compareWithGolden(request, "rptSuppAcc.golden");
    }

    void bankStatement()
    {
        sql("insert into Bank (BID,Name,AccNo,PhNo,AcTitle) values (1,'Habib Bank','0012-44','042-111','Kesta')");
        // The withdrawal of 12500.5 carries a fraction into the balances that appear in the dump.
        const QVariantList entries[] = {
            {1, 1, "2024-03-01", "Opening cash", 50000, 0, 50000},
            {2, 1, "2024-03-04", "Cheque 1023 electricity", 0, 12500.5, 37499.5},
            {3, 1, "2024-03-09", "Rent received", 8000, 0, 45499.5},
        };
        for (const QVariantList &e : entries)
            sql("insert into BStat (Nbr,BID,Dat,Detail,Deposite,Withdrawal,Bal) values (?,?,?,?,?,?,?)", e);
        ReportRequest request;
        request.layout = "rptBankStat";
        request.sql = "select Nbr, Dat as Dated, Detail as Det, Deposite, withdrawal, Bal as Balance from BStat "
                      "where BID=? order by Nbr";
        request.binds = {1};
        request.withHeading = false;
        request.captions = {{"Label11", "Bank : 1     Habib Bank"},
                            {"Label15", "From : 01/03/2024   To :31/03/2024,   Type : All Type Transactions"},
                            {"Label6", "Opening Balance :  0"}};
        compareWithGolden(request, "rptBankStat.golden");
    }
};

QTEST_MAIN(TestGoldenPages)
#include "tst_goldenpages.moc"
