// One small season walked the way a clerk works through it, step by step on
// one database: master lists, two stock-in invoices, a stock issue, typed
// ledger entries, corrections, the quantity rebuild, the reports screen and
// the printed documents. After every step the subsystems must tell the same
// story: each lot's quantities follow from its issues, each posted charge
// from its document line, each ledger's running balances from its entries,
// and each master balance from its ledger.

#include "accounts/contledger.h"
#include "accounts/suppledger.h"
#include "admin/businessinfo.h"
#include "admin/dataclear.h"
#include "masterdata/masterpage.h"
#include "reports/reportbuilder.h"
#include "reports/reportqueries.h"
#include "shell/appcontext.h"
#include "stockin/stockinlookup.h"
#include "stockin/stockinposting.h"
#include "stockin/stockinreports.h"
#include "stockin/stockinworktable.h"
#include "stockout/lotqty.h"
#include "stockout/stockissueposting.h"
#include "stockout/stockissuereports.h"
#include "stockout/stockissueworktable.h"
#include "store/queries.h"
#include "store/textutil.h"

#include "../stockout/stockissuefixture.h"
#include "bookschecks.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Sacks: rent 40 per agreed period, weekly extension, loading 5 a unit.
// Crates: rent 20 per period, whole periods, loading 2 a unit.
const QStringList kSacks{"", "بوری", "40", "7", "5"};
const QStringList kCrates{"", "کریٹ", "20", "1", "2"};
const QString kGodown1 = ListItemText("1", "ہال اے");
const QString kGodown2 = ListItemText("2", "ہال بی");
const QString kContractorX = ListItemText("1", "اکرم لیبر");
const QString kContractorY = ListItemText("2", "رشید لیبر");

#define CHECK_AGREEMENT()                                                                          \
    do {                                                                                           \
        checkSubsystemsAgree();                                                                    \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

QString buildReport(const ReportRequest &request, PageModel *model, const ReportContext &context = {})
{
    QString error;
    ReportLayout layout = ReportLayout::load(request.layout, &error);
    if (!error.isEmpty())
        return error;
    return ReportBuilder::build(layout, request, context, model);
}

// A figure as the pages print it, thousands separators dropped.
QString printed(const PageModel &model, const QString &source)
{
    return model.texts(source).join("").remove(',');
}

// Moves a saved invoice and its loading charges back by some days, as if the
// clerk had saved it then. Safe while its contractor has no other entries.
void ageInvoice(int invNo, int days)
{
    const QString dat = isoDate(QDate::currentDate().addDays(-days));
    sql("UPDATE StinM SET Dat=? WHERE InvNo=?", {dat, invNo});
    sql("UPDATE ContAcc SET Dat=? WHERE InvNo=? AND Loc=1", {dat, invNo});
}

double balanceOf(const char *master, const char *key, int id)
{
    return LookupValue(master, "Balance", QString(key) + "=?", {id}).toDouble();
}

} // namespace

class TestSeasonFlow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void masterListsAreKeptThroughTheirPages();
    void twoInvoicesPostLotsAndLoading();
    void issueDrawsPartOfOneLotAndAllOfAnother();
    void typedReceiptAndPaymentJoinThePostedEntries();
    void invoiceResavedAboveWhatWasIssued();
    void invoiceResaveBelowWhatWasIssuedIsRefused();
    void unchangedIssueResaveChangesNothing();
    void quantityRebuildAgreesWithThePostings();
    void mastersInUseAreKnownAsSuch();
    void reportsScreenListsOpenLotsAndIssuedLines();
    void printedDocumentsMatchTheLedgers();
    void nextSeasonLeavesLastSeasonsLedgerEntriesAlone();

private:
    StockInLine lotLine(int sno, const QString &pack, const QString &marka, int daysAgo,
                        const QString &godown, const QString &qty) const;
    StockIssueLine issuedToday(int sno, const QString &key, const QString &qty) const
    {
        return issueLine(sno, key, qty, m_today);
    }
    // Reopens the invoice and returns what the screen then saves.
    StockInInvoice reopenInvoice(int invNo) const;
    int postInvoice(int sid, int cid, const QList<StockInLine> &lines);

    QDate m_today;
    // Lot keys: supplier 1's sacks and crates, supplier 2's sacks.
    QString m_sacksA;
    QString m_cratesA;
    QString m_sacksB;
    int m_invoiceA = 0;
    int m_invoiceB = 0;
    int m_issue = 0;
    QString m_rentKey;
};

void TestSeasonFlow::initTestCase()
{
    openTestDatabase();
    m_today = QDate::currentDate();
}

StockInLine TestSeasonFlow::lotLine(int sno, const QString &pack, const QString &marka, int daysAgo,
                                    const QString &godown, const QString &qty) const
{
    // The screen fills the rate and the extension basis from the packing.
    const PackingTerms terms = StockInChecks::packingTerms(pack);
    StockInLine l;
    l.sno = sno;
    l.key = StockInWorkTable::newLotKey();
    l.dateIn = m_today.addDays(-daysAgo);
    l.vreg = "LES-" + marka;
    l.company = "گرین ویلی";
    l.marka = marka;
    l.pack = pack;
    l.size = "40";
    l.rate = terms.rate;
    l.days = "30";
    l.extension = terms.excess;
    l.godownId = ListItemKey(godown);
    l.godownName = godown.section(QStringLiteral("     "), 1, -1);
    l.qty = qty;
    return l;
}

StockInInvoice TestSeasonFlow::reopenInvoice(int invNo) const
{
    const ReopenedInvoice reopened = StockInWorkTable::reopen(invNo);
    StockInInvoice inv;
    inv.existing = reopened.found;
    inv.invNo = invNo;
    inv.supplierText = QString::number(reopened.supplierId);
    inv.date = reopened.date;
    // The reopened screen shows the contractor's number alone.
    inv.contractorId = ListItemKey(ListItemText(QString::number(reopened.contractorId), QString()));
    return inv;
}

int TestSeasonFlow::postInvoice(int sid, int cid, const QList<StockInLine> &lines)
{
    StockInWorkTable::clear();
    for (const StockInLine &l : lines) {
        if (!StockInChecks::lineChecks(l).passed())
            return 0;
        StockInWorkTable::writeLine(l);
    }
    StockInInvoice inv;
    inv.supplierText = QString::number(sid);
    inv.date = m_today;
    inv.contractorId = ListItemKey(cid == 1 ? kContractorX : kContractorY);
    if (!StockInPosting::checkLines().passed() || !StockInPosting::checkInvoice(InvoiceState::Unsaved, inv).passed())
        return 0;
    return StockInPosting::save(inv);
}

void TestSeasonFlow::masterListsAreKeptThroughTheirPages()
{
    const struct
    {
        MasterPage::Kind kind;
        QStringList typed;
        QStringList kept; // the boxes after saving: number taken, blanks filled
    } records[] = {
        {MasterPage::Packing, kSacks, {"1", "بوری", "40", "7", "5"}},
        {MasterPage::Packing, kCrates, {"2", "کریٹ", "20", "1", "2"}},
        {MasterPage::Contractor, {"", "اکرم لیبر", "", ""}, {"1", "اکرم لیبر", "..", "00"}},
        {MasterPage::Contractor, {"", "رشید لیبر", "منڈی", "0312"}, {"2", "رشید لیبر", "منڈی", "0312"}},
        {MasterPage::Company, {"", "گرین ویلی", "", ""}, {"1", "گرین ویلی", "..", "00"}},
        {MasterPage::Supplier, {"", "علی زرعی فارم", "ملتان روڈ", "0300"}, {"1", "علی زرعی فارم", "ملتان روڈ", "0300"}},
        {MasterPage::Supplier, {"", "کسان سٹور", "", ""}, {"2", "کسان سٹور", "..", "00"}},
        {MasterPage::Godown, {"", "ہال اے"}, {"1", "ہال اے"}},
        {MasterPage::Godown, {"", "ہال بی"}, {"2", "ہال بی"}},
        {MasterPage::Godown, {"", "ہال سی"}, {"3", "ہال سی"}},
    };
    for (const auto &r : records) {
        const MasterPage::SaveResult saved = MasterPage(r.kind).save(r.typed);
        QVERIFY2(saved.saved, qPrintable(saved.message));
        QCOMPARE(saved.fields, r.kept);
    }
    // The stock screens read the terms the packing page saved.
    QCOMPARE(StockInChecks::packingTerms("بوری").rate, QString("40"));
    QCOMPARE(StockInChecks::packingTerms("کریٹ").excess, QString("1"));
    // New accounts open at 0.
    QCOMPARE(rowsOf("SELECT Balance FROM Supplier UNION ALL SELECT Balance FROM Contractor"),
             (QStringList{"0", "0", "0", "0"}));
    CHECK_AGREEMENT();
}

void TestSeasonFlow::twoInvoicesPostLotsAndLoading()
{
    const StockInLine sacksA = lotLine(1, "بوری", "A1", 45, kGodown1, "100");
    const StockInLine cratesA = lotLine(2, "کریٹ", "A2", 40, kGodown2, "40");
    const StockInLine sacksB = lotLine(1, "بوری", "B1", 20, kGodown1, "60");
    m_sacksA = sacksA.key;
    m_cratesA = cratesA.key;
    m_sacksB = sacksB.key;

    // The season runs over days: invoice 1 came ten days ago, invoice 2 five.
    m_invoiceA = postInvoice(1, 1, {sacksA, cratesA});
    QCOMPARE(m_invoiceA, 1);
    ageInvoice(m_invoiceA, 10);
    // Two lots of supplier 1, loaded by X: 100 x 5 + 40 x 2 = 580.
    QCOMPARE(StockInWorkTable::loadingTotal(), 580.0);
    m_invoiceB = postInvoice(2, 2, {sacksB});
    QCOMPARE(m_invoiceB, 2);
    ageInvoice(m_invoiceB, 5);

    QCOMPARE(rowsOf("SELECT RNDT, InvNo, Qty, QtyIssue, QtyBal FROM Stockin"),
             rowsOf("SELECT ?, 1, 100, 0, 100 UNION ALL SELECT ?, 1, 40, 0, 40 UNION ALL SELECT ?, 2, 60, 0, 60",
                    {m_sacksA, m_cratesA, m_sacksB}));
    // X is owed 580 for invoice 1; Y 60 x 5 = 300 for invoice 2.
    QCOMPARE(balanceOf("Contractor", "CID", 1), 580.0);
    QCOMPARE(balanceOf("Contractor", "CID", 2), 300.0);
    QCOMPARE(StockInLookup::contractorBalance(1).toDouble(), 580.0);
    QCOMPARE(rowsOf("SELECT DISTINCT Details || ' ' || Dat FROM ContAcc WHERE CID=2"),
             QStringList{"Load for کسان سٹور Inv No:2 " + isoDate(m_today.addDays(-5))});
    // Stock arriving charges no rent.
    QCOMPARE(scalar("SELECT COUNT(*) FROM SuppAcc").toInt(), 0);
    CHECK_AGREEMENT();
}

void TestSeasonFlow::issueDrawsPartOfOneLotAndAllOfAnother()
{
    // The picker offers supplier 1's lots, oldest first, with what they hold.
    QSqlQuery offered = runQuery(StockIssueWorkTable::lotPickerSql(), StockIssueWorkTable::lotPickerBinds(1, 0));
    QStringList lots;
    while (offered.next())
        lots << offered.value(0).toString() + ":" + cellText(offered.value(13));
    QCOMPARE(lots, (QStringList{m_sacksA + ":100", m_cratesA + ":40"}));

    StockIssueWorkTable::clear();
    m_rentKey = StockIssueWorkTable::newDocumentKey();
    const StockIssueLine sacks = issuedToday(1, m_sacksA, "30");
    const StockIssueLine crates = issuedToday(2, m_cratesA, "40");
    // Sacks kept 45 days on 30-day terms with weekly extension: one period
    // plus 3 started weeks at a quarter rate, 30 x 40 + 3 x 30 x 10 = 2100.
    QCOMPARE(sacks.totalDays, QString("45"));
    QCOMPARE(sacks.total, QString("2100"));
    // Crates kept 40 days in whole 30-day periods: 2 x 20 x 40 = 1600.
    QCOMPARE(crates.total, QString("1600"));
    for (const StockIssueLine &l : {sacks, crates}) {
        QVERIFY(StockIssueChecks::lineChecks(l, "1").passed());
        StockIssueWorkTable::writeLine(l);
    }
    StockIssueDocument issue;
    issue.supplierText = "1";
    issue.date = m_today;
    issue.contractorId = ListItemKey(kContractorY);
    issue.documentKey = m_rentKey;
    QVERIFY(StockIssuePosting::checkIssue(IssueState::Unsaved, issue).passed());
    m_issue = StockIssuePosting::save(issue);
    QCOMPARE(m_issue, 1);

    QCOMPARE(rowsOf("SELECT RNDT, QtyIssue, QtyBal FROM Stockin"),
             rowsOf("SELECT ?, 30, 70 UNION ALL SELECT ?, 40, 0 UNION ALL SELECT ?, 0, 60",
                    {m_sacksA, m_cratesA, m_sacksB}));
    // Rent 2100 + 1600 charged to supplier 1 under the issue's key.
    QCOMPARE(rowsOf("SELECT RNDT, SID, RefNo, AmtDue FROM SuppAcc"),
             QStringList{m_rentKey + "|1|1|3700"});
    QCOMPARE(balanceOf("Supplier", "SID", 1), 3700.0);
    QCOMPARE(balanceOf("Supplier", "SID", 2), 0.0);
    // Y unloads 30 x 5 + 40 x 2 = 230 on top of his 300; X is untouched.
    QCOMPARE(balanceOf("Contractor", "CID", 2), 530.0);
    QCOMPARE(balanceOf("Contractor", "CID", 1), 580.0);
    // The drawn-out crates are no longer offered.
    offered = runQuery(StockIssueWorkTable::lotPickerSql(), StockIssueWorkTable::lotPickerBinds(1, 0));
    QVERIFY(offered.next());
    QCOMPARE(offered.value(0).toString(), m_sacksA);
    QVERIFY(!offered.next());
    CHECK_AGREEMENT();
}

void TestSeasonFlow::typedReceiptAndPaymentJoinThePostedEntries()
{
    const SuppLedger suppliers;
    const double supplierOpening = suppliers.syncBalance(1);
    QCOMPARE(supplierOpening, 3700.0);
    QVERIFY(SuppLedger::checkEntry("0", "1000", "نقد وصولي").passed());
    // What the screen shows after the entry must be what the walk stores.
    const double shownSupplier = SuppLedger::closing(QString::number(supplierOpening), "0", "1000");
    QVERIFY(suppliers.save({1, suppliers.newKey(), "نقد وصولي", 0, 1000, shownSupplier}));
    QCOMPARE(balanceOf("Supplier", "SID", 1), shownSupplier);
    QCOMPARE(shownSupplier, 2700.0);

    const ContLedger contractors;
    const double contractorOpening = contractors.syncBalance(2);
    QCOMPARE(contractorOpening, 530.0);
    QVERIFY(ContLedger::checkEntry("200", "رقم کي ادئيگي").passed());
    const double shownContractor = ContLedger::closing(QString::number(contractorOpening), "200");
    QVERIFY(contractors.save({2, contractors.newKey(), "رقم کي ادئيگي", 0, 200, shownContractor}));
    QCOMPARE(balanceOf("Contractor", "CID", 2), shownContractor);
    QCOMPARE(shownContractor, 330.0);
    // Y's ledger runs by date: loading 300 five days ago, then today the
    // payment before the unloading of 150 and 80.
    QCOMPARE(column("SELECT SNO || ':' || Loc || ':' || CAST(Balance AS INTEGER) FROM ContAcc WHERE CID=2 ORDER BY SNO"),
             (QStringList{"1:1:300", "2:0:100", "3:2:250", "4:2:330"}));

    // The ledgers leave the posted rent entry alone.
    const QStringList before = postedState();
    QVERIFY(!suppliers.save({1, m_rentKey, "changed", 0, 0, 0}));
    QVERIFY(!suppliers.remove(m_rentKey));
    QCOMPARE(postedState(), before);
    CHECK_AGREEMENT();
}

void TestSeasonFlow::invoiceResavedAboveWhatWasIssued()
{
    const QStringList untouched = rowsOf("SELECT * FROM ContAcc WHERE CID=2") + rowsOf("SELECT * FROM SuppAcc");
    const StockInInvoice inv = reopenInvoice(m_invoiceA);
    QVERIFY(inv.existing);
    QCOMPARE(inv.date, m_today.addDays(-10));
    QCOMPARE(StockInWorkTable::lineCount(), 2);
    // 30 sacks went out; 80 stays above that.
    StockInLine sacks = StockInWorkTable::line(m_sacksA);
    sacks.qty = "80";
    QVERIFY(StockInChecks::lineChecks(sacks).passed());
    StockInWorkTable::writeLine(sacks);
    QVERIFY(StockInPosting::checkInvoice(InvoiceState::Clean, inv).passed());
    QCOMPARE(StockInPosting::save(inv), m_invoiceA);

    // The lot keeps its key and its issues: 80 received, 30 out, 50 left.
    QCOMPARE(rowsOf("SELECT Qty, QtyIssue, QtyBal FROM Stockin WHERE RNDT=?", {m_sacksA}),
             QStringList{"80|30|50"});
    // X's loading follows: 80 x 5 + 40 x 2 = 480; nobody else's ledger moves.
    QCOMPARE(balanceOf("Contractor", "CID", 1), 480.0);
    QCOMPARE(column("SELECT DISTINCT Dat FROM ContAcc WHERE CID=1"), QStringList{isoDate(m_today.addDays(-10))});
    QCOMPARE(rowsOf("SELECT * FROM ContAcc WHERE CID=2") + rowsOf("SELECT * FROM SuppAcc"), untouched);
    CHECK_AGREEMENT();
}

void TestSeasonFlow::invoiceResaveBelowWhatWasIssuedIsRefused()
{
    const QStringList before = postedState();
    const StockInInvoice inv = reopenInvoice(m_invoiceA);
    StockInLine sacks = StockInWorkTable::line(m_sacksA);
    sacks.qty = "25"; // 30 already went out
    StockInWorkTable::writeLine(sacks);
    const Refusal refusal = StockInPosting::checkInvoice(InvoiceState::Clean, inv);
    QCOMPARE(refusal.text, QString("خارج شدہ تعداد سے کم نہيں ہو سکتي"));
    QCOMPARE(refusal.icon, Messenger::Icon::Critical);
    QCOMPARE(postedState(), before);
    StockInWorkTable::clear();
    CHECK_AGREEMENT();
}

void TestSeasonFlow::unchangedIssueResaveChangesNothing()
{
    const QStringList stored = rowsOf("SELECT SNO, RNDT, DateIn, DateOut, Pack, QtyOut, Total FROM StockIssue WHERE IssNo=?",
                                      {m_issue});
    const QStringList before = postedState();
    const ReopenedIssue reopened = StockIssueWorkTable::reopen(m_issue);
    QVERIFY(reopened.found);
    QCOMPARE(reopened.documentKey, m_rentKey);
    QCOMPARE(rowsOf("SELECT SNO, RNDT, DateIn, DateOut, Pack, QtyOut, Total FROM TempStockIssue"), stored);
    // The rent on the reopened lines is what was charged.
    QCOMPARE(StockIssueWorkTable::rentTotal(), 3700.0);
    // The reopened issue may draw again what it drew: A1's 50 left plus its
    // own 30, and the crates' 40.
    QCOMPARE(StockIssueWorkTable::pickLot(m_sacksA, m_issue).balance, QString("80"));
    QCOMPARE(StockIssueWorkTable::pickLot(m_cratesA, m_issue).balance, QString("40"));
    QCOMPARE(StockIssueWorkTable::pickLot(m_cratesA, 0).balance, QString("0"));

    StockIssueDocument issue;
    issue.existing = true;
    issue.issNo = m_issue;
    issue.supplierText = QString::number(reopened.supplierId);
    issue.date = reopened.date;
    issue.contractorId = ListItemKey(ListItemText(QString::number(reopened.contractorId), QString()));
    issue.documentKey = reopened.documentKey;
    QVERIFY(StockIssuePosting::checkIssue(IssueState::Clean, issue).passed());
    QCOMPARE(StockIssuePosting::save(issue), m_issue);

    QCOMPARE(postedState(), before);
    CHECK_AGREEMENT();
}

void TestSeasonFlow::quantityRebuildAgreesWithThePostings()
{
    const QString lots = "SELECT RNDT, Qty, QtyIssue, QtyBal FROM Stockin";
    const QStringList posted = rowsOf(lots);
    RebuildLotQuantities();
    QCOMPARE(rowsOf(lots), posted);
    for (const QString &key : {m_sacksA, m_cratesA, m_sacksB})
        UpdateLotQty(key);
    QCOMPARE(rowsOf(lots), posted);
    // Twice in a row gives the same figures.
    RebuildLotQuantities();
    QCOMPARE(rowsOf(lots), posted);
    CHECK_AGREEMENT();
}

void TestSeasonFlow::mastersInUseAreKnownAsSuch()
{
    // A grid row's cells: number, name.
    const struct
    {
        MasterPage::Kind kind;
        QStringList row;
        bool used;
    } cases[] = {
        {MasterPage::Packing, {"2", "کریٹ"}, true},
        {MasterPage::Contractor, {"1", "اکرم لیبر"}, true},
        {MasterPage::Contractor, {"2", "رشید لیبر"}, true},
        {MasterPage::Company, {"1", "گرین ویلی"}, true},
        {MasterPage::Supplier, {"2", "کسان سٹور"}, true},
        {MasterPage::Godown, {"2", "ہال بی"}, true},
        {MasterPage::Godown, {"3", "ہال سی"}, false},
    };
    for (const auto &c : cases)
        QVERIFY2(MasterPage(c.kind).inUse(c.row) == c.used, qPrintable(c.row.join(' ')));
}

void TestSeasonFlow::reportsScreenListsOpenLotsAndIssuedLines()
{
    using namespace ReportQueries;
    auto listed = [](const Criteria &c, const QStringList &columns) {
        const Statement st = listStatement(c);
        QStringList rows;
        QSqlQuery q = runQuery(st.sql, st.binds);
        while (q.next()) {
            QStringList cells;
            for (const QString &column : columns)
                cells << cellText(q.value(q.record().indexOf(column)));
            rows << cells.join('|');
        }
        return rows;
    };
    const QStringList lotColumns{"مارکہ", "تعداد", "خارجہ", "بقايا"};

    // Godown 1 holds sacks of both suppliers: A1 (80 - 30) and B1, oldest first.
    Criteria godown;
    godown.page = GodownPage;
    godown.godown = {true, kGodown1};
    QCOMPARE(listed(godown, lotColumns), (QStringList{"A1|80|30|50", "B1|60|0|60"}));
    // Godown 2 held only the crates, all gone out.
    godown.godown = {true, kGodown2};
    QCOMPARE(listed(godown, lotColumns), QStringList{});

    // Supplier 1 still holds only the sacks.
    Criteria supplier;
    supplier.page = SupplierStockPage;
    supplier.supplier = {true, ListItemText("1", "علی زرعی فارم")};
    QCOMPARE(listed(supplier, lotColumns), QStringList{"A1|80|30|50"});
    QSqlQuery markings = runQuery(markingListSql(), {1});
    QVERIFY(markings.next());
    QCOMPARE(markings.value(0).toString(), QString("A1"));
    QVERIFY(!markings.next());

    // The dated pages open on the last 20 days, both ends included: of the
    // lots only B1 (20 days old) arrived then; both lines went out today.
    const DateRange lastDays{true, m_today.addDays(-20), m_today};
    Criteria received;
    received.page = StockInPage;
    received.dates = lastDays;
    QCOMPARE(listed(received, lotColumns), QStringList{"B1|60|0|60"});
    // Without dates, every lot ever received, drawn out or not.
    received.dates.on = false;
    QCOMPARE(listed(received, lotColumns), (QStringList{"A1|80|30|50", "A2|40|40|0", "B1|60|0|60"}));

    // The issued lines, with their rent adding up to the rent entry.
    Criteria issued;
    issued.page = StockOutPage;
    issued.dates = lastDays;
    issued.supplier = {true, ListItemText("1", "علی زرعی فارم")};
    QCOMPARE(listed(issued, {"مارکہ", "تعداد", "رقم"}), (QStringList{"A1|30|2100", "A2|40|1600"}));

    Criteria receipts;
    receipts.page = ReceivedPage;
    receipts.dates = lastDays;
    QCOMPARE(listed(receipts, {"SID", "رقم"}), QStringList{"1|1000"});
    Criteria payments;
    payments.page = PaidPage;
    payments.dates = lastDays;
    QCOMPARE(listed(payments, {"CID", "رقم"}), QStringList{"2|200"});

    // The printed pages carry the same rows.
    godown.godown = {true, kGodown1};
    const struct
    {
        Criteria criteria;
        QString source;
        QString figure;
    } reports[] = {
        {godown, "Function1", "2"},
        {supplier, "Function1", "1"},
        {received, "Function1", "3"},
        {issued, "Function1", "3700"},
        {receipts, "Function1", "1000"},
    };
    for (const auto &r : reports) {
        QVERIFY(check(r.criteria).passed());
        PageModel model;
        const QString error = buildReport(report(r.criteria), &model);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(printed(model, r.source), r.figure);
    }
}

void TestSeasonFlow::printedDocumentsMatchTheLedgers()
{
    const SuppLedger suppliers;
    const ContLedger contractors;
    const LedgerParty supplier = suppliers.party(1);
    ReportRequest fromStockScreen;
    QVERIFY(StockInReports::supplierStatement("1", supplier.name, supplier.addressLine(), false, &fromStockScreen)
                .passed());
    const struct
    {
        QString what;
        ReportRequest request;
        QMap<QString, QString> figures;
    } cases[] = {
        // Two lots, 80 + 40 units.
        {"invoice", StockInReports::invoice(m_invoiceA, "", "", showDate(m_today), false),
         {{"Function1", "2"}, {"Function2", "120"}}},
        // Two lines, 30 + 40 units, the rent entry's 3700.
        {"issue", StockIssueReports::issue(m_issue, "", "", showDate(m_today), false),
         {{"Function1", "2"}, {"Function2", "70"}, {"Function3", "3700"}}},
        // Rent 3700 due, 1000 received, 2700 left.
        {"supplier ledger", suppliers.statement(1, supplier.name, supplier.addressLine(), false),
         {{"Function1", "3700"}, {"Function2", "1000"}, {"Label2", "2700"}}},
        {"supplier statement from the stock screens", fromStockScreen,
         {{"Function1", "3700"}, {"Function2", "1000"}, {"Label2", "2700"}}},
        // X: loading 400 + 80.
        {"contractor X ledger", contractors.statement(1, "", "", false), {{"Label2", "480"}}},
        // Y: loading 300 + unloading 230 - paid 200.
        {"contractor Y ledger", contractors.statement(2, "", "", false), {{"Label2", "330"}}},
    };
    for (const auto &c : cases) {
        PageModel model;
        const QString error = buildReport(c.request, &model);
        QVERIFY2(error.isEmpty(), qPrintable(c.what + ": " + error));
        for (auto it = c.figures.cbegin(); it != c.figures.cend(); ++it)
            QVERIFY2(printed(model, it.key()) == it.value(),
                     qPrintable(c.what + " " + it.key() + ": " + printed(model, it.key())));
    }

    // The business heading saved on the information screen heads the
    // invoice while the stock-in area's heading flag is on.
    AppContext ctx;
    const AdminMessage saved = BusinessInfo::save(ctx, {"کولڈ سٹور", "ملتان روڈ", "061-4512"});
    QCOMPARE(saved.icon, Messenger::Icon::Information);
    const ReportContext heading{ctx.systemFolderPath, ctx.businessName, ctx.businessAddress, ctx.businessContact};
    for (const bool on : {true, false}) {
        BusinessInfo::setFlag(2, on);
        PageModel model;
        QVERIFY(buildReport(StockInReports::invoice(m_invoiceA, "", "", "", AppContext::headingFlag(2)), &model,
                            heading)
                    .isEmpty());
        QCOMPARE(model.texts("LbSC").join(""), on ? QString("کولڈ سٹور") : QString());
    }

    // A ledger statement's last printed balance is its closing figure.
    PageModel model;
    QVERIFY(buildReport(contractors.statement(2, "", "", false), &model).isEmpty());
    QCOMPARE(model.texts("Text5").last().remove(','), QString("330"));
    QVERIFY(buildReport(suppliers.statement(1, "", "", false), &model).isEmpty());
    QCOMPARE(model.texts("Text5").last().remove(','), QString("2700"));
}

// At the season's end the stock is cleared while the accounts carry over.
// The next season's documents must not take last season's ledger entries
// for their own when they are corrected.
void TestSeasonFlow::nextSeasonLeavesLastSeasonsLedgerEntriesAlone()
{
    DataClear::Ticks ticks{};
    ticks[DataClear::Stock] = true;
    DataClear::run(ticks);
    QCOMPARE(scalar("SELECT COUNT(*) FROM Stockin").toInt() + scalar("SELECT COUNT(*) FROM StockIssue").toInt(), 0);
    const QString entries = "SELECT CID, Dat, Details, AmtDue, AmtPaid, Loc, InvNo FROM ContAcc"
                            " UNION ALL SELECT SID, Dat, Details, AmtDue, AmtRec, LOC, RefNo FROM SuppAcc";
    const QStringList lastSeason = rowsOf(entries);

    // Supplier 2 brings 50 sacks, loaded by X, and takes 10 out again the
    // same day through X: one period, 10 x 40 = 400 rent.
    const StockInLine sacks = lotLine(1, "بوری", "C1", 0, kGodown1, "50");
    const int invNo = postInvoice(2, 1, {sacks});
    QVERIFY(invNo > 0);
    StockIssueWorkTable::clear();
    StockIssueWorkTable::writeLine(issuedToday(1, sacks.key, "10"));
    StockIssueDocument issue;
    issue.supplierText = "2";
    issue.date = m_today;
    issue.contractorId = ListItemKey(kContractorX);
    issue.documentKey = StockIssueWorkTable::newDocumentKey();
    QVERIFY(StockIssuePosting::checkIssue(IssueState::Unsaved, issue).passed());
    const int issNo = StockIssuePosting::save(issue);
    // Numbering goes on after the highest number last season's entries
    // carry: invoices 1-2, issue 1.
    QCOMPARE(invNo, 3);
    QCOMPARE(issNo, 2);

    // Both are corrected without a change.
    QCOMPARE(StockInPosting::save(reopenInvoice(invNo)), invNo);
    const ReopenedIssue reopened = StockIssueWorkTable::reopen(issNo);
    QCOMPARE(reopened.documentKey, issue.documentKey);
    issue.existing = true;
    issue.issNo = issNo;
    QCOMPARE(StockIssuePosting::save(issue), issNo);

    // Last season's entries are all still there, next to this season's
    // loading of 50 x 5, unloading of 10 x 5 and rent of 400.
    const QStringList now = rowsOf(entries);
    for (const QString &row : lastSeason)
        QVERIFY2(now.contains(row), qPrintable("lost: " + row));
    QCOMPARE(now.size(), lastSeason.size() + 3);
    // Supplier 1 still owes 2700; supplier 2 owes this season's rent; X is
    // owed 480 + 250 + 50.
    QCOMPARE(balanceOf("Supplier", "SID", 1), 2700.0);
    QCOMPARE(balanceOf("Supplier", "SID", 2), 400.0);
    QCOMPARE(balanceOf("Contractor", "CID", 1), 780.0);
    QCOMPARE(balanceOf("Contractor", "CID", 2), 330.0);
    QCOMPARE(rowsOf("SELECT QtyIssue, QtyBal FROM Stockin"), QStringList{"10|40"});
    checkLedger(kSupplierLedger);
    checkLedger(kContractorLedger);
}

QTEST_MAIN(TestSeasonFlow)
#include "tst_seasonflow.moc"
