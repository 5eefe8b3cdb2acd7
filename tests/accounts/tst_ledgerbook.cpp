/*
 * Qt Test suite for the supplier and contractor ledgers behind LedgerBook (SuppLedger and
 * ContLedger). Entries live in SuppAcc or ContAcc, keyed by account (SID/CID) and serial SNO, with
 * a running Balance per entry and a closing Balance on the Supplier or Contractor row. Each test
 * stores entries directly with addEntry and has RecalcSuppAcc or RecalcContAcc walk the account to
 * fill the balances. It then saves or removes hand entries through the book and compares the
 * "details:balance" list and the master balance. Most tests run once per kind through the Kind
 * column registered with Q_DECLARE_METATYPE.
 */
#include "accounts/accountstexts.h"
#include "accounts/contledger.h"
#include "accounts/ledgerwalk.h"
#include "accounts/suppledger.h"
#include "store/dberror.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "testdb.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

using Kind = LedgerBook::Kind;

// Maps each kind to its entry table, account column, master table and credit column (AmtRec for
// suppliers, AmtPaid for contractors).
const char *table(Kind k) { return k == Kind::Supplier ? "SuppAcc" : "ContAcc"; }
const char *keyCol(Kind k) { return k == Kind::Supplier ? "SID" : "CID"; }
const char *master(Kind k) { return k == Kind::Supplier ? "Supplier" : "Contractor"; }
const char *credit(Kind k) { return k == Kind::Supplier ? "AmtRec" : "AmtPaid"; }

void addSupplier(int sid, const QString &name)
{
    sql("INSERT INTO Supplier (SID, SName, SAddress, Contact, Balance) VALUES (?, ?, 'ملتان', '0300', 0)",
        {sid, name});
}

void addContractor(int cid, const QString &name)
{
    sql("INSERT INTO Contractor (CID, CName, CAddress, Contact, Balance) VALUES (?, ?, 'لاہور', '0321', 0)",
        {cid, name});
}

// A stored entry as the postings or an earlier screen session left it; the
// caller walks the account afterwards.
void addEntry(Kind k, int account, const QString &key, double due, double cred, int origin,
              const QString &dat = "2024-01-10", int invNo = 0)
{
    // The serial is the next SNO within that account alone, so SNOs run 1..n per account.
    const int sno = NextNumberWhere(table(k), "SNO", QString(keyCol(k)) + "=?", {account});
    // The key is stored both as Details and as RNDT, and an empty key stores RNDT as NULL; origin
    // goes to LOC or Loc, and only contractor rows carry InvNo.
    if (k == Kind::Supplier)
        sql("INSERT INTO SuppAcc (SID, SNO, Dat, Details, AmtDue, AmtRec, LOC, RNDT) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {account, sno, dat, key, due, cred, origin, key.isEmpty() ? QVariant() : key});
    else
        sql("INSERT INTO ContAcc (CID, SNO, Dat, Details, AmtDue, AmtPaid, Loc, InvNo, RNDT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {account, sno, dat, key, due, cred, origin, invNo, key.isEmpty() ? QVariant() : key});
}

void walk(Kind k, int account)
{
    // Entries written by addEntry have no balance until the account is walked.
    if (k == Kind::Supplier)
        RecalcSuppAcc(account);
    else
        RecalcContAcc(account);
}

LedgerBook book(Kind k)
{
    return LedgerBook(k);
}

// "details:balance" of every entry in SNO order; SNOs must run 1..n.
QStringList ledger(Kind k, int account)
{
    QStringList out;
    // Balances go through numberText, so a comparison sees what the screen would show.
    QSqlQuery q = runQuery(QString("SELECT SNO, Details, Balance FROM %1 WHERE %2=? ORDER BY SNO")
                               .arg(table(k), keyCol(k)),
                           {account});
    while (q.next()) {
        // A break in 1..n numbering returns a single marker line, so every comparison fails rather
        // than hiding a missed renumber.
        if (q.value(0).toInt() != out.size() + 1)
            return {"SNO gap at " + q.value(0).toString()};
        out << q.value(1).toString() + ":" + numberText(q.value(2).toDouble());
    }
    return out;
}

double masterBalance(Kind k, int account)
{
    return scalar(QString("SELECT Balance FROM %1 WHERE %2=?").arg(master(k), keyCol(k)), {account}).toDouble();
}

// loaded is left at its default, so a save through this input does no conflict check unless a test
// attaches a snapshot.
LedgerInput input(int account, const QString &key, const QString &details, double due, double cred)
{
    LedgerInput in;
    in.account = account;
    in.key = key;
    in.details = details;
    in.due = due;
    in.credit = cred;
    return in;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry LedgerBook::Kind values.
Q_DECLARE_METATYPE(LedgerBook::Kind)

namespace {
// Adds one data row for each kind, for tests whose steps are the same for both.
void bothLedgers()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("supplier") << Kind::Supplier;
    QTest::newRow("contractor") << Kind::Contractor;
}
} // namespace

class TestLedgerBook : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void newEntryGoesLastWithItsBalance_data();
    void newEntryGoesLastWithItsBalance();
    void newEntryColumns();
    void changedAmountMovesLaterBalances_data();
    void changedAmountMovesLaterBalances();
    void contractorPaymentRoundsAndSorts();
    void entryMovedToAnotherAccount_data();
    void entryMovedToAnotherAccount();
    void postedEntriesStayUntouched_data();
    void postedEntriesStayUntouched();
    void deleteRenumbersAndRewalks_data();
    void deleteRenumbersAndRewalks();
    void failureLeavesNothingWritten_data();
    void failureLeavesNothingWritten();
    void entryChangedSinceLoadIsRefused_data();
    void entryChangedSinceLoadIsRefused();
    void findFoldsLookAlikes_data();
    void findFoldsLookAlikes();
    void balanceBeforeAnEntry();
    void accountChecks_data();
    void accountChecks();
    void entryChecks_data();
    void entryChecks();
    void statementRequests_data();
    void statementRequests();
    void gridShowsWholeAmountsAndDates();
};

void TestLedgerBook::init()
{
    openTestDatabase();
    // Stored names spell yeh as U+06CC.
    addSupplier(1, QString::fromUtf8("اکرم عل\u06cc"));
    // Accounts 1 and 2 of each kind exist in every test, with a master balance of 0.
    addSupplier(2, QString::fromUtf8("بش\u06ccر احمد"));
    addContractor(1, QString::fromUtf8("نذ\u06ccر خان"));
    addContractor(2, "رشید");
}

void TestLedgerBook::newEntryGoesLastWithItsBalance_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<double>("due");
    QTest::addColumn<double>("credit");
    QTest::addColumn<QStringList>("expected");

    // Supplier: 2500 of rent, then a payment of 1000 to him.
    QTest::newRow("supplier payment") << Kind::Supplier << 1000.0 << 0.0
                                      << QStringList{"RENT1:2500", "new:3500"};
    QTest::newRow("supplier receipt") << Kind::Supplier << 0.0 << 3000.0
                                      << QStringList{"RENT1:2500", "new:-500"};
    // Contractor: 2500 of loading owed; a payment lowers, a negative one raises.
    QTest::newRow("contractor payment") << Kind::Contractor << 0.0 << 1000.0
                                        << QStringList{"RENT1:2500", "new:1500"};
    QTest::newRow("contractor negative payment") << Kind::Contractor << 0.0 << -100.0
                                                 << QStringList{"RENT1:2500", "new:2600"};
}

void TestLedgerBook::newEntryGoesLastWithItsBalance()
{
    QFETCH(Kind, kind);
    QFETCH(double, due);
    QFETCH(double, credit);
    QFETCH(QStringList, expected);

    // A posted entry (origin 1) with an old date stands first, so the new entry goes after it.
    addEntry(kind, 1, "RENT1", 2500, 0, 1, "2000-01-01");
    walk(kind, 1);
    const LedgerBook b = book(kind);
    // The details " new " are stored trimmed.
    QVERIFY(b.save(input(1, b.newKey(), " new ", due, credit)));
    QCOMPARE(ledger(kind, 1), expected);
    // The master row ends on the last entry's balance.
    QCOMPARE(numberText(masterBalance(kind, 1)), expected.last().section(':', 1));
}

void TestLedgerBook::newEntryColumns()
{
    const SuppLedger s;
    const QString key = s.newKey();
    QVERIFY(s.save(input(2, key, "ادائيگي", 700, 0)));
    QSqlQuery q = runQuery("SELECT SID, SNO, Dat, LOC, RefNo, AmtDue, AmtRec FROM SuppAcc WHERE RNDT=?", {key});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    // The supplier's first own entry gets SNO 1 and today's date, with LOC and RefNo 0 and AmtRec
    // 0.
    QCOMPARE(q.value(1).toInt(), 1);
    QCOMPARE(q.value(2).toString(), isoDate(QDate::currentDate()));
    QCOMPARE(q.value(3).toInt(), 0);
    QCOMPARE(q.value(4).toInt(), 0);
    QCOMPARE(q.value(5).toDouble(), 700.0);
    QCOMPARE(q.value(6).toDouble(), 0.0);

    const ContLedger c;
    const QString ckey = c.newKey();
    QVERIFY(c.save(input(1, ckey, "رقم کي ادئيگي", 0, 300)));
    q = runQuery("SELECT CID, Loc, InvNo, Pack, Rate, Qty, AmtDue, AmtPaid, Dat FROM ContAcc WHERE RNDT=?", {ckey});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toInt(), 0);
    QCOMPARE(q.value(2).toInt(), 0);
    // A hand contractor entry stores an empty Pack, zero Rate, Qty and AmtDue, and Loc and InvNo
    // of 0.
    QCOMPARE(q.value(3).toString(), QString());
    QCOMPARE(q.value(4).toDouble(), 0.0);
    QCOMPARE(q.value(5).toDouble(), 0.0);
    QCOMPARE(q.value(6).toDouble(), 0.0);
    QCOMPARE(q.value(7).toDouble(), 300.0);
    QCOMPARE(q.value(8).toString(), isoDate(QDate::currentDate()));
}

void TestLedgerBook::changedAmountMovesLaterBalances_data()
{
    bothLedgers();
}

void TestLedgerBook::changedAmountMovesLaterBalances()
{
    QFETCH(Kind, kind);
    // Balances start at 1000, 1000 - 200 = 800 and 800 + 500 = 1300.
    addEntry(kind, 1, "A", 1000, 0, 1, "2024-01-01", 5);
    addEntry(kind, 1, "PAY", 0, 200, 0, "2024-01-02");
    addEntry(kind, 1, "C", 500, 0, 1, "2024-01-03", 6);
    walk(kind, 1);
    QCOMPARE(ledger(kind, 1), (QStringList{"A:1000", "PAY:800", "C:1300"}));

    const LedgerBook b = book(kind);
    // Raising the payment from 200 to 300 lowers it and every later balance by 100.
    QVERIFY(b.save(input(1, "PAY", "PAY", 0, 300)));
    QCOMPARE(ledger(kind, 1), (QStringList{"A:1000", "PAY:700", "C:1200"}));
    QCOMPARE(masterBalance(kind, 1), 1200.0);
    // A change keeps the entry's date.
    QCOMPARE(scalar(QString("SELECT Dat FROM %1 WHERE RNDT='PAY'").arg(table(kind))).toString(),
             QString("2024-01-02"));
}

void TestLedgerBook::contractorPaymentRoundsAndSorts()
{
    // An unloading entry of today, posted earlier, and a balance of 1000.
    const QString today = isoDate(QDate::currentDate());
    // Both posted entries have empty keys; the second is dated today with InvNo 13.
    addEntry(Kind::Contractor, 1, "", 1000, 0, 2, "2024-01-01", 12);
    addEntry(Kind::Contractor, 1, "", 10, 0, 2, today, 13);
    walk(Kind::Contractor, 1);
    const ContLedger c;
    QVERIFY(c.save(input(1, c.newKey(), "pay", 0, 250.5)));
    // Today's payment has InvNo 0 and so walks before today's posted entry;
    // halves go to the even neighbour: 1000 - 250.5 -> 750, then 760.
    QCOMPARE(ledger(Kind::Contractor, 1), (QStringList{":1000", "pay:750", ":760"}));
    // The master takes the rounded last balance.
    QCOMPARE(masterBalance(Kind::Contractor, 1), 760.0);
}

void TestLedgerBook::entryMovedToAnotherAccount_data()
{
    bothLedgers();
}

void TestLedgerBook::entryMovedToAnotherAccount()
{
    QFETCH(Kind, kind);
    // MOVE is a hand entry (origin 0) between two posted ones on account 1; account 2 holds X.
    addEntry(kind, 1, "A", 100, 0, 1, "2024-01-01", 3);
    addEntry(kind, 1, "MOVE", 40, 0, 0, "2024-01-02");
    addEntry(kind, 1, "B", 10, 0, 1, "2024-01-03", 4);
    addEntry(kind, 2, "X", 5, 0, 1, "2024-01-01", 7);
    walk(kind, 1);
    walk(kind, 2);

    QVERIFY(book(kind).save(input(2, "MOVE", "MOVE", 40, 0)));
    // Account 1 loses MOVE, B is renumbered to SNO 2, and its balance becomes 100 + 10 = 110.
    QCOMPARE(ledger(kind, 1), (QStringList{"A:100", "B:110"}));
    QCOMPARE(masterBalance(kind, 1), 110.0);
    // On account 2 MOVE is added after X, giving 5 + 40 = 45.
    QCOMPARE(ledger(kind, 2), (QStringList{"X:5", "MOVE:45"}));
    QCOMPARE(masterBalance(kind, 2), 45.0);
}

void TestLedgerBook::postedEntriesStayUntouched_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("origin");
    QTest::newRow("supplier rent") << Kind::Supplier << 1;
    QTest::newRow("contractor loading") << Kind::Contractor << 1;
    QTest::newRow("contractor unloading") << Kind::Contractor << 2;
}

void TestLedgerBook::postedEntriesStayUntouched()
{
    QFETCH(Kind, kind);
    QFETCH(int, origin);
    // Any non-zero origin marks an entry posted from elsewhere.
    addEntry(kind, 1, "POSTED", 900, 0, origin);
    addEntry(kind, 1, "HAND", 0, 100, 0);
    walk(kind, 1);
    const QStringList before = ledger(kind, 1);

    const LedgerBook b = book(kind);
    // save and remove return false for a posted entry instead of throwing.
    QVERIFY(!b.save(input(1, "POSTED", "changed", 1, 0)));
    QVERIFY(!b.remove("POSTED"));
    // Posted contractor entries carry no key; the grid shows it as 0.
    QVERIFY(!b.remove("0"));
    // An empty key is refused too and matches no entry.
    QVERIFY(!b.remove(""));
    QCOMPARE(ledger(kind, 1), before);
    // The posted amount stays 900.
    QCOMPARE(scalar(QString("SELECT AmtDue FROM %1 WHERE RNDT='POSTED'").arg(table(kind))).toDouble(), 900.0);
}

void TestLedgerBook::deleteRenumbersAndRewalks_data()
{
    bothLedgers();
}

void TestLedgerBook::deleteRenumbersAndRewalks()
{
    QFETCH(Kind, kind);
    addEntry(kind, 1, "A", 500, 0, 1, "2024-01-01", 1);
    // Before the delete the balances run 500, 300, 600, 550.
    addEntry(kind, 1, "GONE", 0, 200, 0, "2024-01-02");
    addEntry(kind, 1, "C", 300, 0, 1, "2024-01-03", 2);
    addEntry(kind, 1, "D", 0, 50, 0, "2024-01-04");
    walk(kind, 1);

    QVERIFY(book(kind).remove("GONE"));
    // The later entries are renumbered without a gap and walked again: 500, 500 + 300 = 800, 800 -
    // 50 = 750.
    QCOMPARE(ledger(kind, 1), (QStringList{"A:500", "C:800", "D:750"}));
    QCOMPARE(masterBalance(kind, 1), 750.0);
}

void TestLedgerBook::failureLeavesNothingWritten_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("action");
    for (Kind k : {Kind::Supplier, Kind::Contractor}) {
        const char *n = k == Kind::Supplier ? "supplier" : "contractor";
        QTest::addRow("%s new", n) << k << "new";
        QTest::addRow("%s change", n) << k << "change";
        QTest::addRow("%s delete", n) << k << "delete";
    }
}

void TestLedgerBook::failureLeavesNothingWritten()
{
    QFETCH(Kind, kind);
    QFETCH(QString, action);
    addEntry(kind, 1, "A", 500, 0, 1);
    addEntry(kind, 1, "HAND", 0, 200, 0);
    addEntry(kind, 1, "C", 300, 0, 1);
    walk(kind, 1);
    const QStringList before = ledger(kind, 1);
    const double balance = masterBalance(kind, 1);

    // The master row refuses every update, so the walk's last step fails
    // after the entry itself has been written.
    refuseWrites("refuse", "UPDATE", master(kind), "refused");
    const LedgerBook b = book(kind);
    // The lambda is called at once, so whichever action the row names runs inside the throw check.
    QVERIFY_THROWS_EXCEPTION(DbError, [&] {
        if (action == "new")
            b.save(input(1, b.newKey(), "x", 0, 10));
        else if (action == "change")
            b.save(input(1, "HAND", "x", 0, 10));
        else
            b.remove("HAND");
    }());
    // The entry write is undone with the failed walk, so the list, HAND's credit of 200 and the
    // master balance all stay as before.
    QCOMPARE(ledger(kind, 1), before);
    QCOMPARE(scalar(QString("SELECT %1 FROM %2 WHERE RNDT='HAND'").arg(credit(kind), table(kind))).toDouble(), 200.0);
    QCOMPARE(masterBalance(kind, 1), balance);
}

void TestLedgerBook::entryChangedSinceLoadIsRefused_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("meanwhile"); // what another terminal did after the load
    QTest::addColumn<bool>("refused");
    for (Kind k : {Kind::Supplier, Kind::Contractor}) {
        const char *n = k == Kind::Supplier ? "supplier" : "contractor";
        QTest::addRow("%s: amount changed", n) << k << "amount" << true;
        QTest::addRow("%s: deleted", n) << k << "delete" << true;
        QTest::addRow("%s: moved to another account", n) << k << "move" << true;
        // Its balance and serial are the walk's, not the entry's own words.
        QTest::addRow("%s: an earlier entry deleted", n) << k << "earlier" << false;
        QTest::addRow("%s: nothing", n) << k << "nothing" << false;
    }
}

void TestLedgerBook::entryChangedSinceLoadIsRefused()
{
    QFETCH(Kind, kind);
    QFETCH(QString, meanwhile);
    QFETCH(bool, refused);
    // Balances run -50, 450, 250 before the snapshot of HAND is taken.
    addEntry(kind, 1, "EARLY", 0, 50, 0);
    addEntry(kind, 1, "A", 500, 0, 1);
    addEntry(kind, 1, "HAND", 0, 200, 0);
    walk(kind, 1);
    const LedgerBook b = book(kind);
    const LedgerEntry loaded = b.entry("HAND");

    // Each action goes through the book without a snapshot, so it is never refused itself.
    if (meanwhile == "amount")
        QVERIFY(b.save(input(1, "HAND", "HAND", 0, 250)));
    else if (meanwhile == "delete")
        QVERIFY(b.remove("HAND"));
    else if (meanwhile == "move")
        QVERIFY(b.save(input(2, "HAND", "HAND", 0, 200)));
    else if (meanwhile == "earlier")
        QVERIFY(b.remove("EARLY"));
    const QStringList one = ledger(kind, 1);
    const QStringList two = ledger(kind, 2);

    // The clerk's save under account 1 carries the snapshot taken before the other terminal acted.
    LedgerInput in = input(1, "HAND", "typed here", 0, 300);
    in.loaded = loaded;
    if (!refused) {
        QVERIFY(b.save(in));
        // A save that is not refused keeps HAND last with the new details and credit.
        QVERIFY(ledger(kind, 1).last().startsWith("typed here:"));
        QCOMPARE(scalar(QString("SELECT %1 FROM %2 WHERE RNDT='HAND'").arg(credit(kind), table(kind))).toDouble(), 300.0);
        return;
    }
    try {
        b.save(in);
        QFAIL("saved over another terminal's change");
    } catch (const DbError &e) {
        QVERIFY(e.conflict());
    }
    // A refused save touches neither account, which matters when HAND had moved to account 2.
    QCOMPARE(ledger(kind, 1), one);
    QCOMPARE(ledger(kind, 2), two);
}

void TestLedgerBook::findFoldsLookAlikes_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("ids");

    // Stored names use Farsi yeh (ی); typed text may bring Arabic yeh (ي).
    QTest::newRow("supplier by number") << Kind::Supplier << "2" << QList<int>{2};
    QTest::newRow("supplier Arabic yeh") << Kind::Supplier << QString::fromUtf8("عل\u064a") << QList<int>{1};
    // A single letter found in both suppliers' names lists both.
    QTest::newRow("supplier name part, by name") << Kind::Supplier << QString::fromUtf8("ر") << QList<int>{1, 2};
    QTest::newRow("supplier none") << Kind::Supplier << "zz" << QList<int>{};
    QTest::newRow("contractor Arabic yeh") << Kind::Contractor << QString::fromUtf8("نذ\u064aر") << QList<int>{1};
    // Blanks around a number are ignored.
    QTest::newRow("contractor number with blanks") << Kind::Contractor << " 2 " << QList<int>{2};
}

void TestLedgerBook::findFoldsLookAlikes()
{
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    QFETCH(QList<int>, ids);
    QList<int> found;
    for (const LedgerParty &p : book(kind).find(text))
        found << p.id;
    QCOMPARE(found, ids);

    // The pick list runs the same search.
    QSqlQuery q = runQuery(book(kind).pickerSql(), LedgerBook::searchBinds(text));
    QList<int> listed;
    while (q.next())
        listed << q.value(0).toInt();
    QCOMPARE(listed, ids);
}

void TestLedgerBook::balanceBeforeAnEntry()
{
    // Balances run 500, 300, 600.
    addEntry(Kind::Supplier, 1, "A", 500, 0, 1);
    addEntry(Kind::Supplier, 1, "B", 0, 200, 0);
    addEntry(Kind::Supplier, 1, "C", 300, 0, 1);
    walk(Kind::Supplier, 1);
    const SuppLedger s;
    // For B this is A's balance, 500.
    QCOMPARE(s.balanceBefore(1, "B"), 500.0);     // the entry's own account
    QCOMPARE(s.balanceBefore(1, "NEWKEY"), 600.0); // a fresh key: the current balance
    QCOMPARE(s.balanceBefore(2, "B"), 0.0);       // another account's entry
}

void TestLedgerBook::accountChecks_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("supplier blank") << Kind::Supplier << "  " << QString(AccountsTexts::kSupplierBlank);
    QTest::newRow("supplier missing") << Kind::Supplier << "9" << QString(AccountsTexts::kSupplierMissing);
    // A name alone is refused as missing, as for any text that is not an existing account number.
    QTest::newRow("supplier name only") << Kind::Supplier << "اکرم" << QString(AccountsTexts::kSupplierMissing);
    QTest::newRow("supplier found") << Kind::Supplier << "1" << "";
    QTest::newRow("contractor blank") << Kind::Contractor << "" << QString(AccountsTexts::kContractorBlank);
    QTest::newRow("contractor missing") << Kind::Contractor << "3" << QString(AccountsTexts::kContractorMissing);
    QTest::newRow("contractor found") << Kind::Contractor << "2" << "";
}

void TestLedgerBook::accountChecks()
{
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    QFETCH(QString, message);
    const Refusal m = book(kind).checkAccount(text);
    QCOMPARE(m.text, message);
    // Every refusal is critical, titled with the kind and focused on Text1.
    if (!m.passed()) {
        QCOMPARE(m.icon, Messenger::Icon::Critical);
        QCOMPARE(m.title, QString(kind == Kind::Supplier ? AccountsTexts::kSupplier : AccountsTexts::kContractor));
        QCOMPARE(m.focus, QString("Text1"));
    }
}

void TestLedgerBook::entryChecks_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");

    // The supplier check takes paid, received and details; paid "0" with nothing received is
    // refused on Text3.
    QTest::newRow("supplier no amount") << Kind::Supplier << "0" << "" << "x" << QString(AccountsTexts::kAmount) << "Text3";
    QTest::newRow("supplier no description") << Kind::Supplier << "5" << "" << "  " << QString(AccountsTexts::kDescription) << "Text6";
    // A receipt alone is an amount.
    QTest::newRow("supplier receipt only") << Kind::Supplier << "" << "5" << "x" << "" << "";
    // The contractor check takes only paid and details; "0" is refused on Text8.
    QTest::newRow("contractor no payment") << Kind::Contractor << "0" << "" << "x" << QString(AccountsTexts::kPayment) << "Text8";
    // A negative payment passes the amount check, so the empty description is what is refused.
    QTest::newRow("contractor no description") << Kind::Contractor << "-1" << "" << "" << QString(AccountsTexts::kDescription) << "Text6";
    // A cleared screen leaves "0" in the description, which counts as text.
    QTest::newRow("contractor description 0") << Kind::Contractor << "0.5" << "" << "0" << "" << "";
}

void TestLedgerBook::entryChecks()
{
    QFETCH(Kind, kind);
    QFETCH(QString, paid);
    QFETCH(QString, received);
    QFETCH(QString, details);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    const Refusal m = kind == Kind::Supplier ? SuppLedger::checkEntry(paid, received, details)
                                                   : ContLedger::checkEntry(paid, details);
    QCOMPARE(m.title, title);
    QCOMPARE(m.focus, focus);
    if (!m.passed())
        QCOMPARE(m.icon, Messenger::Icon::Critical);
}

void TestLedgerBook::statementRequests_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("order");
    // Rows come in SNO order; only the contractor walk puts dates first.
    QTest::newRow("supplier") << Kind::Supplier << "rptSuppAcc" << 6 << QStringList{"B", "A"};
    QTest::newRow("contractor") << Kind::Contractor << "rptContAcc" << 9 << QStringList{"A", "B"};
}

void TestLedgerBook::statementRequests()
{
    QFETCH(Kind, kind);
    QFETCH(QString, layout);
    QFETCH(int, columns);
    QFETCH(QStringList, order);
    // Entry B (SNO 1) is dated after entry A (SNO 2); Z on account 2 must stay out of the
    // statement.
    addEntry(kind, 1, "B", 200, 0, 1, "2024-02-01");
    addEntry(kind, 1, "A", 0, 50.5, 0, "2024-01-01");
    addEntry(kind, 2, "Z", 999, 0, 1);
    walk(kind, 1);

    // The name and address go to captions Label7 and Label25, and false comes back as withHeading.
    const ReportRequest r = book(kind).statement(1, "نام", "پتہ(1)", false);
    QCOMPARE(r.layout, layout);
    QCOMPARE(r.withHeading, false);
    QCOMPARE(r.captions.value("Label7"), QString("نام"));
    QCOMPARE(r.captions.value("Label25"), QString("پتہ(1)"));
    QCOMPARE(r.captions.value("Label14"), showDate(QDate::currentDate()));
    // The closing balance 200 - 50.5 = 149.5 shows as the whole number 150.
    QCOMPARE(r.captions.value("Label2"), QString("150"));
    QSqlQuery q = runQuery(r.sql, r.binds);
    QStringList details;
    while (q.next()) {
        // Suppliers print 6 columns and contractors 9.
        QCOMPARE(q.record().count(), columns);
        details << q.value(2).toString();
    }
    QCOMPARE(details, order);
}

void TestLedgerBook::gridShowsWholeAmountsAndDates()
{
    addEntry(Kind::Contractor, 1, "", 1250000, 0, 1, "2024-03-05", 2);
    addEntry(Kind::Contractor, 1, "P", 0, 0.5, 0, "2024-12-31");
    walk(Kind::Contractor, 1);
    // The grid SQL takes the contractor id as its single bind.
    QSqlQuery q = runQuery(ContLedger().gridSql(), {1});
    QVERIFY(q.next()); // newest first
    QCOMPARE(q.value(1).toString(), QString("31-Dec-2024"));
    // A payment's credit keeps its fraction, 0.5.
    QCOMPARE(q.value(7).toString(), QString("0.5"));
    // The payment row's balance, 1250000 - 0.5 = 1249999.5, shows whole as 1250000, written out
    // without an exponent.
    QCOMPARE(q.value(8).toString(), QString("1250000"));
    QCOMPARE(q.value(10).toString(), QString("P"));
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), QString("05-Mar-2024"));
    // The posted row's amount due shows as 1250000 in full.
    QCOMPARE(q.value(6).toString(), QString("1250000"));
    QCOMPARE(q.value(9).toInt(), 1);
}

QTEST_GUILESS_MAIN(TestLedgerBook)
#include "tst_ledgerbook.moc"
