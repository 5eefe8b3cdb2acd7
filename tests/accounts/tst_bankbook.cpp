/*
 * Qt Test suite for BankBook and BankStatement, run against the database that init reopens before
 * every test function. The helpers write Bank rows straight into the table and post entries
 * through BankBook::saveEntry, using the number nextEntryNo hands out. They then read the stored
 * Nbr/Bal pairs of one account back from BStat. The tests cover the form checks, account upsert
 * and listing, running balances rewritten after a change, a delete or an insert between numbers,
 * and the conflict refusal for an entry changed since it was shown. They also cover balance
 * rebuilds, ledger queries, and statement rows, opening balances and report captions.
 */
#include "accounts/bankbook.h"
#include "store/dialect.h"
#include "accounts/bankstatement.h"
#include "store/dberror.h"
#include "store/queries.h"
#include "store/textutil.h"

#include "testdb.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using BankBook::Kind;

namespace {
// Nbr -> Bal of one account, in entry order.
QList<QPair<int, double>> balances(int bid)
{
    // Sorting by Nbr makes the lists compare in the order balances are carried forward, whatever
    // order the rows were saved in.
    QSqlQuery q = runQuery("SELECT Nbr, Bal FROM BStat WHERE BID=? ORDER BY Nbr", {bid});
    QList<QPair<int, double>> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toDouble()});
    return out;
}

// Collects column 0 of any AccountsQuery, run with its own binds, so a test can compare which
// entry or row numbers the query lists.
QList<int> numbers(const AccountsQuery &query)
{
    QSqlQuery q = runQuery(query.sql, query.binds);
    QList<int> out;
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

void addBank(int bid, const QString &name)
{
    // Writes the Bank row directly, without saveAccount; only BID and Name vary, and the other
    // columns take fixed values.
    sql("INSERT INTO Bank (BID, Name, AccNo, PhNo, AcTitle) VALUES (?, ?, 'ACC', '042', 'Title')", {bid, name});
}

// Field order of BankBook::Entry here is kind, number, detail, amount, date, bank; the default
// date is used wherever a test does not care about days.
BankBook::Entry entry(Kind kind, int bid, const QString &number, const QString &amount,
                      const QDate &date = QDate(2024, 3, 5), const QString &detail = "چیک")
{
    return {kind, number, detail, amount, date, bid};
}

void post(Kind kind, int bid, const QString &amount, const QDate &date = QDate(2024, 3, 5))
{
    // The number is taken at call time, so successive posts get consecutive numbers even across
    // different banks.
    BankBook::saveEntry(entry(kind, bid, QString::number(BankBook::nextEntryNo()), amount, date));
}
} // namespace

class TestBankBook : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init before each test function, so no test sees rows left by another.
    void init();

    void accountChecks_data();
    void accountChecks();
    void accountUpsertAndList();
    void entryChecks_data();
    void entryChecks();

    void firstEntriesAndSharedNumbers();
    void changingAnOldEntryRewritesLaterBalances();
    void deleteRewritesLaterBalances();
    void entryChangedSinceShownIsRefused_data();
    void entryChangedSinceShownIsRefused();
    void entryTypedBetweenOthersCountsInOrder();
    void fullRebuildRepairsOnlyWrongRows();
    void failedRebuildLeavesEntryUnchanged();
    void ledgerAndCurrentBalance();

    void statementByType_data();
    void statementByType();
    void openingBalance_data();
    void openingBalance();
    void statementReport();
};

void TestBankBook::init()
{
    openTestDatabase();
}

void TestBankBook::accountChecks_data()
{
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    // Boxes are code, name, account no, title, contact; blank or whitespace-only boxes count as
    // empty, and the first empty box in that order decides the refusal (the "account no" row
    // leaves three boxes empty but only Ac/No is reported).
    QTest::newRow("code") << QStringList{" ", "HBL", "1", "T", "0"} << "SNO" << "Text1";
    QTest::newRow("name") << QStringList{"1", "  ", "1", "T", "0"} << "Name" << "Text2";
    QTest::newRow("account no") << QStringList{"1", "HBL", "", "", ""} << "Ac/No" << "Text3";
    QTest::newRow("title before contact") << QStringList{"1", "HBL", "1", "", ""} << "Title" << "Text11";
    QTest::newRow("contact") << QStringList{"1", "HBL", "1", "T", " "} << "Contact" << "Text4";
    QTest::newRow("complete") << QStringList{"1", "HBL", "1", "T", "0"} << "" << "";
}

void TestBankBook::accountChecks()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    // The five strings go in the row's box order.
    const Refusal r = BankBook::checkAccount({boxes[0], boxes[1], boxes[2], boxes[3], boxes[4]});
    QCOMPARE(r.title, title);
    QCOMPARE(r.focus, focus);
    // Every refusal carries the same text; a complete account gives an empty title, focus and
    // text.
    QCOMPARE(r.text, title.isEmpty() ? QString() : QString("Enter the Box please"));
}

void TestBankBook::accountUpsertAndList()
{
    // On an empty Bank table the next code is 1.
    QCOMPARE(BankBook::nextAccountId(), 1);
    BankBook::saveAccount({"1", "حبیب بینک", "0012", "Kesta Cold Store", "042-111"});
    BankBook::saveAccount({"2", "MCB", "77", "Store", "0300"});
    // Saving code 1 again replaces that account's fields instead of adding a row, so the next code
    // stays 3 (the highest code 2, plus one).
    BankBook::saveAccount({"1", "HBL", "0012-9", "Kesta", "042"});
    QCOMPARE(BankBook::nextAccountId(), 3);
    QCOMPARE(scalar("SELECT AccNo || '|' || AcTitle || '|' || PhNo FROM Bank WHERE BID=1").toString(),
             QString("0012-9|Kesta|042"));
    // Account 2 ends at 500 - 200 = 300, which the list's balance column shows.
    post(Kind::Deposit, 2, "500");
    post(Kind::Withdrawal, 2, "200");

    // Account 1 has no entries: its balance is empty, not 0.
    QSqlQuery q = runQuery(BankBook::accountList().sql);
    // The first listed row is account 1, whose name the second save for code 1 changed to HBL.
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), QString("HBL"));
    QVERIFY(q.value(5).isNull());
    QVERIFY(q.next());
    QCOMPARE(q.value(3).toString(), QString("Store")); // AcTitle before PhNo on screen
    QCOMPARE(q.value(5).toDouble(), 300.0);

    // The account report uses the rptBank layout, and the true argument comes back as withHeading.
    const ReportRequest report = BankBook::accountReport(true);
    QCOMPARE(report.layout, QString("rptBank"));
    QVERIFY(report.withHeading);
    QSqlQuery r = runQuery(report.sql);
    QVERIFY(r.next() && r.next());
    // The report's columns are ordered differently from the screen list: Bal sits at column 4,
    // PhNo at 3 and AcTitle at 5.
    QCOMPARE(Dialect::columnNames(r).value(4), QString("Bal"));
    QCOMPARE(r.value(3).toString(), QString("0300")); // PhNo before Bal, AcTitle last
    QCOMPARE(r.value(5).toString(), QString("Store"));

    // Only account 2 has BStat rows here; account 1 is then deleted and no longer found.
    QVERIFY(BankBook::accountHasEntries(2));
    QVERIFY(!BankBook::accountHasEntries(1));
    BankBook::deleteAccount(1);
    QVERIFY(!BankBook::accountExists(1));
}

void TestBankBook::entryChecks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("bank");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("unlock");
    const int d = int(Kind::Deposit), w = int(Kind::Withdrawal);
    // The number refusal differs by kind: a deposit reports SNO on Text5, a withdrawal reports BID
    // on Text10, and both set unlockFocus.
    QTest::newRow("deposit number") << d << " " << "x" << "5" << 1 << "SNO" << "Fill the box Please" << "Text5" << true;
    QTest::newRow("withdrawal number") << w << "" << "x" << "5" << 1 << "BID" << "Fill the box Please" << "Text10" << true;
    QTest::newRow("detail") << d << "3" << "  " << "5" << 1 << "Details" << "Fill the box Please" << "Text6" << false;
    // Zero and empty amounts share one refusal, but the focused box follows the kind: Text8 for a
    // withdrawal, Text7 for a deposit.
    QTest::newRow("zero amount") << w << "3" << "x" << "0" << 1 << "Null Value" << "Enter the Amount, please" << "Text8" << false;
    QTest::newRow("empty amount") << d << "3" << "x" << "" << 1 << "Null Value" << "Enter the Amount, please" << "Text7" << false;
    QTest::newRow("no bank") << w << "3" << "x" << "5" << 0 << "Bank ?" << "Bank does not exist. Enter the Bank Name, please" << "Text10" << false;
    // Entry 1 is posted to bank 1 in entryChecks, so checking number 1 under bank 2 is refused,
    // while the same number under bank 1 passes.
    QTest::newRow("another bank's number") << d << "1" << "x" << "5" << 2 << "SNO" << "This entry number belongs to another bank." << "Text5" << true;
    QTest::newRow("own number") << d << "1" << "x" << "5" << 1 << "" << "" << "" << false;
    // An unused number passes for any existing bank.
    QTest::newRow("new number") << w << "9" << "x" << "5" << 2 << "" << "" << "" << false;
}

void TestBankBook::entryChecks()
{
    QFETCH(int, kind);
    QFETCH(QString, number);
    QFETCH(QString, detail);
    QFETCH(QString, amount);
    QFETCH(int, bank);
    addBank(1, "HBL");
    addBank(2, "MCB");
    post(Kind::Deposit, 1, "100");
    // Every row checks against banks 1 and 2, with entry 1 already stored as a deposit on bank 1.
    const Refusal r = BankBook::checkEntry({Kind(kind), number, detail, amount, QDate(2024, 1, 1), bank});
    QTEST(r.title, "title");
    QTEST(r.text, "text");
    QTEST(r.focus, "focus");
    QTEST(r.unlockFocus, "unlock");
}

void TestBankBook::firstEntriesAndSharedNumbers()
{
    addBank(1, "HBL");
    addBank(2, "MCB");
    addBank(3, "UBL");
    post(Kind::Deposit, 1, "1000");
    // The first entry of an account has no earlier balance, so its Bal is just its own amount.
    QCOMPARE(balances(1), (QList<QPair<int, double>>{{1, 1000}}));
    post(Kind::Withdrawal, 3, "250");
    // Bank 3's first entry is number 2 and, being a withdrawal with nothing before it, starts at
    // -250.
    QCOMPARE(balances(3), (QList<QPair<int, double>>{{2, -250}}));
    for (int i = 0; i < 3; ++i)
        post(Kind::Withdrawal, 1, "100");
    // One sequence for all accounts.
    QCOMPARE(BankBook::nextEntryNo(), 6);
    post(Kind::Deposit, 2, "70");
    QCOMPARE(balances(2), (QList<QPair<int, double>>{{6, 70}}));
    // Bank 2's deposit in between does not touch bank 1's chain: 1000, then 900, 800, 700 for
    // entries 3 to 5.
    QCOMPARE(balances(1), (QList<QPair<int, double>>{{1, 1000}, {3, 900}, {4, 800}, {5, 700}}));
    // A deposit stores 0 in Withdrawal, not NULL.
    QCOMPARE(scalar("SELECT Withdrawal FROM BStat WHERE Nbr=6").toDouble(), 0.0);
}

void TestBankBook::changingAnOldEntryRewritesLaterBalances()
{
    addBank(1, "HBL");
    addBank(2, "MCB");
    // Entries are 1 (bank 1, +1000), 2 (bank 2, +50), 3 (bank 1, -300) and 4 (bank 1, +200).
    post(Kind::Deposit, 1, "1000", QDate(2024, 1, 1));
    post(Kind::Deposit, 2, "50");
    post(Kind::Withdrawal, 1, "300");
    post(Kind::Deposit, 1, "200");

    // Entry 1 becomes a withdrawal of 400, written on another day: its date stays.
    BankBook::saveEntry(entry(Kind::Withdrawal, 1, "1", "400", QDate(2024, 6, 30), "نیا"));
    // Entry 1 now counts -400, and every later bank 1 balance moves by -1400: 700 becomes -700 and
    // 900 becomes -500; bank 2 stays at 50.
    QCOMPARE(balances(1), (QList<QPair<int, double>>{{1, -400}, {3, -700}, {4, -500}}));
    QCOMPARE(balances(2), (QList<QPair<int, double>>{{2, 50}}));
    // The detail and amounts are replaced (Deposite drops to 0), but Dat keeps the first saved
    // day, not the date passed in.
    QCOMPARE(scalar("SELECT Dat || Detail || CAST(Deposite AS INTEGER) FROM BStat WHERE Nbr=1").toString(),
             QString("2024-01-01نیا0"));
}

void TestBankBook::deleteRewritesLaterBalances()
{
    addBank(1, "HBL");
    post(Kind::Deposit, 1, "1000");
    post(Kind::Withdrawal, 1, "300");
    post(Kind::Deposit, 1, "200");
    // The arguments are the bank and the entry number. Entry 3 is carried forward from entry 1,
    // giving 1000 + 200 = 1200, and it keeps its number 3.
    BankBook::deleteEntry(1, 2);
    QCOMPARE(balances(1), (QList<QPair<int, double>>{{1, 1000}, {3, 1200}}));
    // A number that is not there changes nothing.
    BankBook::deleteEntry(1, 42);
    QCOMPARE(balances(1), (QList<QPair<int, double>>{{1, 1000}, {3, 1200}}));
}

void TestBankBook::entryChangedSinceShownIsRefused_data()
{
    // A shown number with no stored entry yet (3 here) stands for the next free number.
    QTest::addColumn<int>("shown");       // the entry number on the page
    QTest::addColumn<QString>("meanwhile"); // what another terminal did after it was shown
    QTest::addColumn<int>("saved");       // the number the clerk saves under
    QTest::addColumn<bool>("refused");
    // Entry 3 did not exist when shown, so another terminal storing it first makes the save a
    // conflict.
    QTest::newRow("next number taken") << 3 << "add" << 3 << true;
    QTest::newRow("amount changed") << 2 << "change" << 2 << true;
    QTest::newRow("deleted") << 2 << "delete" << 2 << true;
    // A snapshot guards only the number it was taken for: adding entry 3 does not block saving
    // entry 2, and typing 4 over a shown 3 saves a new entry.
    QTest::newRow("another entry added") << 2 << "add" << 2 << false;
    QTest::newRow("number typed over") << 3 << "add" << 4 << false;
    QTest::newRow("nothing") << 3 << "" << 3 << false;
}

void TestBankBook::entryChangedSinceShownIsRefused()
{
    QFETCH(int, shown);
    QFETCH(QString, meanwhile);
    QFETCH(int, saved);
    QFETCH(bool, refused);
    addBank(1, "HBL");
    post(Kind::Deposit, 1, "1000");
    post(Kind::Withdrawal, 1, "300");
    // Entries 1 (+1000) and 2 (-300) exist when the page is loaded.
    const BankBook::StoredEntry loaded = BankBook::storedEntry(shown);

    if (meanwhile == "add")
        post(Kind::Deposit, 1, "70");
    else if (meanwhile == "change")
        BankBook::saveEntry(entry(Kind::Withdrawal, 1, "2", "350"));
    else if (meanwhile == "delete")
        BankBook::deleteEntry(1, 2);
    // Taken after the other terminal's action, so a refused save must leave exactly this state.
    const QList<QPair<int, double>> before = balances(1);

    BankBook::Entry e = entry(Kind::Withdrawal, 1, QString::number(saved), "5");
    // Attaching the snapshot is what lets saveEntry compare the stored entry with what the clerk
    // saw.
    e.loaded = loaded;
    if (!refused) {
        BankBook::saveEntry(e);
        QCOMPARE(scalar("SELECT Withdrawal FROM BStat WHERE Nbr=?", {saved}).toDouble(), 5.0);
        return;
    }
    try {
        BankBook::saveEntry(e);
        QFAIL("saved over another terminal's change");
    } catch (const DbError &error) {
        // conflict() separates this refusal from other database failures.
        QVERIFY(error.conflict());
    }
    QCOMPARE(balances(1), before);
}

void TestBankBook::entryTypedBetweenOthersCountsInOrder()
{
    addBank(1, "HBL");
    BankBook::saveEntry(entry(Kind::Deposit, 1, "1", "100"));
    BankBook::saveEntry(entry(Kind::Deposit, 1, "5", "100"));
    // A number typed into the unlocked box lands between the two.
    BankBook::saveEntry(entry(Kind::Withdrawal, 1, "3", "30"));
    // Balances follow entry numbers, not save order: entry 5 is rewritten from 200 to 170 once
    // entry 3 lands before it.
    QCOMPARE(balances(1), (QList<QPair<int, double>>{{1, 100}, {3, 70}, {5, 170}}));
}

void TestBankBook::fullRebuildRepairsOnlyWrongRows()
{
    addBank(1, "HBL");
    addBank(2, "MCB");
    // Bank 1 rows 1 and 3 already hold the right balance (a NULL amount counts as 0); row 4 lacks
    // Bal and bank 2's row 2 holds 9 instead of -40.
    sql("INSERT INTO BStat (Nbr, BID, Dat, Detail, Deposite, Withdrawal, Bal) VALUES"
        " (1, 1, '2024-01-01', 'a', 100, 0, 100), (2, 2, '2024-01-01', 'b', NULL, 40, 9),"
        " (3, 1, '2024-01-02', 'c', 0, NULL, 100), (4, 1, '2024-01-03', 'd', 50, 0, NULL)");
    // The return value counts the rows rewritten: row 4 becomes 150 and row 2 becomes -40.
    QCOMPARE(BankBook::RebuildBankBalances(), 2);
    QCOMPARE(balances(1), (QList<QPair<int, double>>{{1, 100}, {3, 100}, {4, 150}}));
    QCOMPARE(balances(2), (QList<QPair<int, double>>{{2, -40}}));
    // With every balance right, a second rebuild rewrites nothing.
    QCOMPARE(BankBook::RebuildBankBalances(), 0);
}

void TestBankBook::failedRebuildLeavesEntryUnchanged()
{
    addBank(1, "HBL");
    post(Kind::Deposit, 1, "1000");
    post(Kind::Withdrawal, 1, "300");
    post(Kind::Withdrawal, 1, "100");
    // From here any update of entry 3's Bal fails with "disk full", so changing entry 1 or
    // deleting entry 2 fails when the rebalance reaches entry 3.
    refuseWrites("stop_bal", "UPDATE OF Bal", "BStat", "disk full", "NEW.Nbr=3");
    QVERIFY_THROWS_EXCEPTION(DbError, BankBook::saveEntry(entry(Kind::Deposit, 1, "1", "5000")));
    QVERIFY_THROWS_EXCEPTION(DbError, BankBook::deleteEntry(1, 2));
    // Both failures are undone as a whole: entry 1 keeps its 1000, entry 2 still exists and no
    // balance moved.
    QCOMPARE(scalar("SELECT Deposite FROM BStat WHERE Nbr=1").toDouble(), 1000.0);
    QCOMPARE(balances(1), (QList<QPair<int, double>>{{1, 1000}, {2, 700}, {3, 600}}));
}

void TestBankBook::ledgerAndCurrentBalance()
{
    addBank(1, "HBL");
    // An account without entries shows a plain "0" with no decimals.
    QCOMPARE(BankBook::currentBalanceText(1), QString("0"));
    post(Kind::Deposit, 1, "100", QDate(2024, 12, 9));
    post(Kind::Withdrawal, 1, "350");
    post(Kind::Deposit, 1, "25");
    // A ledger lists only entries of its kind and bank; bank 2 has none.
    QCOMPARE(numbers(BankBook::ledger(Kind::Deposit, 1)), (QList<int>{1, 3}));
    QCOMPARE(numbers(BankBook::ledger(Kind::Withdrawal, 1)), (QList<int>{2}));
    QCOMPARE(numbers(BankBook::ledger(Kind::Deposit, 2)), QList<int>{});
    // The ledger SQL takes the bank as its single bind.
    QSqlQuery q = runQuery(BankBook::ledger(Kind::Deposit, 1).sql, {1});
    QVERIFY(q.next());
    // Dates show as dd-MMM-yyyy.
    QCOMPARE(q.value(1).toString(), QString("09-Dec-2024"));
    QCOMPARE(Dialect::columnNames(q).value(4), QString("Balance"));
    // 100 - 350 + 25 = -225, shown with two decimals.
    QCOMPARE(BankBook::currentBalanceText(1), QString("-225.00"));
}

void TestBankBook::statementByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<QList<double>>("balance");
    // Entries 2 to 5 of bank 1 fall in March with balances 1000-100 = 900, 700, 700+50 = 750 and
    // 650; entry 1 (February), entry 6 (bank 2) and entry 7 (April) are left out.
    QTest::newRow("all") << int(BankStatement::Type::All) << QList<int>{2, 3, 4, 5} << QList<double>{900, 700, 750, 650};
    // Deposits only: their balances still count the withdrawals between them.
    QTest::newRow("deposits") << int(BankStatement::Type::Deposits) << QList<int>{4} << QList<double>{750};
    // Withdrawals 2, 3 and 5 keep their running balances 900, 700 and 650.
    QTest::newRow("withdrawals") << int(BankStatement::Type::Withdrawals) << QList<int>{2, 3, 5}
                                 << QList<double>{900, 700, 650};
}

void TestBankBook::statementByType()
{
    QFETCH(int, type);
    addBank(1, "HBL");
    addBank(2, "MCB");
    // The statement covers 1 March to 31 March, both ends included.
    post(Kind::Deposit, 1, "1000", QDate(2024, 2, 28));
    post(Kind::Withdrawal, 1, "100", QDate(2024, 3, 1));
    post(Kind::Withdrawal, 1, "200", QDate(2024, 3, 15));
    post(Kind::Deposit, 1, "50", QDate(2024, 3, 31));
    post(Kind::Withdrawal, 1, "100", QDate(2024, 3, 31));
    post(Kind::Deposit, 2, "9", QDate(2024, 3, 10));
    post(Kind::Deposit, 1, "1", QDate(2024, 4, 1));

    // Criteria are the bank's list item text, the first and last day, and the entry type.
    const AccountsQuery q = BankStatement::QryDes(
        {ListItemText("1", "HBL"), QDate(2024, 3, 1), QDate(2024, 3, 31), BankStatement::Type(type)});
    QSqlQuery rows = runQuery(q.sql, q.binds);
    // The column names are fixed, including the lower-case "withdrawal".
    QCOMPARE(Dialect::columnNames(rows), (QStringList{"Nbr", "Dated", "Det", "Deposite", "withdrawal", "Balance"}));
    QList<int> listed;
    QList<double> balance;
    while (rows.next()) {
        listed << rows.value(0).toInt();
        balance << rows.value(5).toDouble();
    }
    QTEST(listed, "listed");
    QTEST(balance, "balance");

    // Without an account nothing is listed.
    QCOMPARE(numbers(BankStatement::QryDes({"", QDate(2024, 1, 1), QDate(2024, 12, 31), BankStatement::Type::All})),
             QList<int>{});
}

void TestBankBook::openingBalance_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("caption");
    // With no entry before the first day, the caption puts two spaces before the 0.
    QTest::newRow("before the first entry") << QDate(2024, 1, 1) << "Opening Balance :  0";
    // Entries 1 to 3 fall before 1 March; the last of them, entry 3, left 100 - 100 - 150 = -150.
    QTest::newRow("after two") << QDate(2024, 3, 1) << "Opening Balance : -150";
    // The entry with the higher number was written for an earlier day: the
    // last one by number counts.
    QTest::newRow("by number") << QDate(2024, 5, 1) << "Opening Balance : 349.5";
    // Entries 1 and 2 before 2 February end at 100 - 100 = 0; a balance that is found prints with
    // one space, unlike the empty case.
    QTest::newRow("zero balance found") << QDate(2024, 2, 2) << "Opening Balance : 0";
}

void TestBankBook::openingBalance()
{
    QFETCH(QDate, from);
    addBank(1, "HBL");
    post(Kind::Deposit, 1, "100", QDate(2024, 2, 1));
    post(Kind::Withdrawal, 1, "100", QDate(2024, 2, 1));
    post(Kind::Withdrawal, 1, "150", QDate(2024, 2, 20));
    post(Kind::Deposit, 1, "500", QDate(2024, 4, 10));
    // Entry 9 is dated before entry 4 but numbered after it. It is stored without Bal, so the
    // rebuild for bank 1 and entry 9 fills in 350 - 0.5 = 349.5.
    sql("INSERT INTO BStat (Nbr, BID, Dat, Detail, Deposite, Withdrawal) VALUES (9, 1, '2024-03-05', 'x', 0, 0.5)");
    BankBook::RebuildBankBalances(1, 9);
    QTEST(BankStatement::openingBalanceCaption(1, from), "caption");
}

void TestBankBook::statementReport()
{
    addBank(12, "HBL");
    // This February deposit is the only entry before March, so it sets the opening balance of 800.
    post(Kind::Deposit, 12, "800", QDate(2024, 2, 1));
    BankStatement::Criteria c{ListItemText("12", "HBL"), QDate(2024, 3, 1), QDate(2024, 3, 31),
                              BankStatement::Type::Withdrawals};
    ReportRequest request;
    // reportRequest fills the request and returns a refusal result that passes when the criteria
    // are complete.
    QVERIFY(BankStatement::reportRequest(c, &request).passed());
    QCOMPARE(request.layout, QString("rptBankStat"));
    QVERIFY(!request.withHeading);
    // The report prints the same query, with the same binds, as the statement screen.
    QCOMPARE(request.sql, BankStatement::QryDes(c).sql);
    QCOMPARE(request.binds, BankStatement::QryDes(c).binds);
    QCOMPARE(request.captions.value("Label11"), "Bank : " + ListItemText("12", "HBL"));
    // The range shows as dd/MM/yyyy with the type's singular name.
    QCOMPARE(request.captions.value("Label15"), QString("From : 01/03/2024   To :31/03/2024,   Type : Withdrawal"));
    QCOMPARE(request.captions.value("Label6"), QString("Opening Balance : 800"));

    // Without a bank item the request is refused.
    c.bankItem.clear();
    QVERIFY(!BankStatement::reportRequest(c, &request).passed());
}

QTEST_GUILESS_MAIN(TestBankBook)
#include "tst_bankbook.moc"
