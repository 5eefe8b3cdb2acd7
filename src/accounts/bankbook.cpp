/*
 * Keeps the bank book: accounts live in Bank and their entries in BStat, each entry storing a
 * running balance Bal. Saving or deleting an entry happens in one sequence. It opens a transaction
 * and takes the account's posting lock. It then snapshots the affected rows for the edit log and
 * writes the change. Finally it recomputes Bal from that entry number onwards and records the log
 * line before committing. Balances are deposits minus withdrawals summed in Nbr order within each
 * BID, restarting at 0 for every account. The whole-book check and rebuild walk all of BStat
 * ordered by BID and then Nbr.
 */
#include "accounts/bankbook.h"

#include "accounts/accountstexts.h"
#include "store/dberror.h"
#include "store/editlog.h"
#include "store/postinglocks.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "store/transaction.h"

#include <QSqlQuery>

#include <limits>
#include <utility>
#include <vector>

namespace T = AccountsTexts;

namespace BankBook {

namespace {

// An account without entries has no balance (the printed list leaves it
// empty); a null amount counts as 0.
const char *const kBalanceSql =
    "CASE WHEN COUNT(BStat.Nbr) > 0 THEN SUM(COALESCE(BStat.Deposite, 0))"
    " - SUM(COALESCE(BStat.Withdrawal, 0)) END AS Bal";

// The LEFT JOIN keeps accounts with no entries. Grouping on every selected Bank column lets
// kBalanceSql aggregate one row per account. The text is appended straight after the select list,
// so it begins with a space.
const char *const kAccountJoin =
    " FROM Bank LEFT JOIN BStat ON BStat.BID = Bank.BID"
    " GROUP BY Bank.BID, Bank.Name, Bank.AccNo, Bank.AcTitle, Bank.PhNo ORDER BY Bank.BID";

// Form box names and refusal titles for one entry kind. amountColumn picks the BStat column that
// ledger lists.
struct EntryUi
{
    const char *numberBox;
    const char *numberTitle;
    const char *detailBox;
    const char *amountBox;
    const char *amountColumn;
};

// Any kind other than Deposit gets the withdrawal set. The sets are function-local statics, so the
// returned references stay valid.
const EntryUi &ui(Kind kind)
{
    static const EntryUi deposit{"Text5", "SNO", "Text6", "Text7", "Deposite"};
    static const EntryUi withdrawal{"Text10", "BID", "Text9", "Text8", "Withdrawal"};
    return kind == Kind::Deposit ? deposit : withdrawal;
}

// Walks entries in entry-number order from a starting balance and rewrites
// the balances that differ. q yields Nbr, BID, deposit, withdrawal, Bal;
// each new BID starts again from 0.
QString entrySummary(int bankId, int nbr, const QString &detail)
{
    // Builds the edit-log line from the bank's name, looked up by id, plus the entry number and
    // detail.
    const QString bank = LookupValue("Bank", "Name", "BID=?", {bankId}).toString();
    return QString(T::kBankEntryLog).arg(bank).arg(nbr).arg(detail);
}

// Walks the entries of q (Nbr, BID, deposit, withdrawal, Bal; by BID, Nbr)
// and returns those whose stored balance is wrong.
QList<BankBook::BalanceFix> wrongBalances(QSqlQuery &q, double startBalance, int startBank)
{
    // The running total starts at startBalance while rows belong to startBank, and restarts at 0
    // whenever BID changes. Passing INT_MIN as startBank resets on the very first row. For
    // example, a deposit of 100 then a withdrawal of 30 give 100 and 70. If the second row holds a
    // null or 75, it is returned with its read value and 70. The comparison is exact, so any
    // difference at all counts as wrong.
    QList<BankBook::BalanceFix> changes;
    int bank = startBank;
    double running = startBalance;
    while (q.next()) {
        if (q.value(1).toInt() != bank) {
            bank = q.value(1).toInt();
            running = 0;
        }
        running += q.value(2).toDouble() - q.value(3).toDouble();
        if (q.value(4).isNull() || q.value(4).toDouble() != running)
            changes.append({bank, q.value(0).toInt(), q.value(4), running});
    }
    return changes;
}

// All fixes are gathered before the first UPDATE runs, so no write happens while q is still being
// stepped. Each update is keyed on Nbr alone, relying on entry numbers not being shared between
// accounts. Returns the number of rows rewritten, 0 when every balance already matched.
int rewriteBalances(QSqlQuery &q, double startBalance, int startBank)
{
    const QList<BankBook::BalanceFix> changes = wrongBalances(q, startBalance, startBank);
    for (const BankBook::BalanceFix &c : changes)
        execSql("UPDATE BStat SET Bal=? WHERE Nbr=?", {c.balance, c.nbr});
    return int(changes.size());
}

// Null amounts read as 0, matching kBalanceSql. The BID-then-Nbr order is what lets wrongBalances
// restart at each account.
const QString kAllEntries = QStringLiteral("SELECT Nbr, BID, COALESCE(Deposite, 0), COALESCE(Withdrawal, 0), Bal"
                                           " FROM BStat ORDER BY BID, Nbr");


// An account's running balances are rewritten from an entry on: one writer
// per account at a time.
void lockBank(int bankId)
{
    // Locks only this account. Callers take it right after opening their TransactionGuard, before
    // reading any entries.
    PostingLocks locks;
    locks.banks = {bankId};
    locks.take();
}
} // namespace

Refusal checkAccount(const Account &account)
{
    // Boxes are checked in form order, and whitespace alone counts as blank. The first blank box's
    // refusal is returned, or an empty Refusal when all are filled.
    const std::pair<const QString *, Refusal> boxes[] = {
        {&account.code, Refusal::critical("SNO", "Enter the Box please", "Text1")},
        {&account.name, Refusal::critical("Name", "Enter the Box please", "Text2")},
        {&account.accNo, Refusal::critical("Ac/No", "Enter the Box please", "Text3")},
        {&account.title, Refusal::critical("Title", "Enter the Box please", "Text11")},
        {&account.contact, Refusal::critical("Contact", "Enter the Box please", "Text4")},
    };
    for (const auto &[text, refusal] : boxes)
        if (text->trimmed().isEmpty())
            return refusal;
    return {};
}

void saveAccount(const Account &account)
{
    // The code's leading integer becomes BID. A missing row is first inserted bare, so new and
    // changed accounts share the same UPDATE. The log snapshot is taken before either write.
    const int bid = LeadingInt(account.code);
    TransactionGuard guard;
    EditLog::Change change(EditLog::Kind::BankAccount, QString::number(bid), {EditLog::rowsOf("Bank", "BID", bid)});
    if (CountRows("Bank", "BID=?", {bid}) == 0)
        execSql("INSERT INTO Bank (BID) VALUES (?)", {bid});
    execSql("UPDATE Bank SET Name=?, AccNo=?, PhNo=?, AcTitle=? WHERE BID=?",
            {account.name, account.accNo, account.contact, account.title, bid});
    change.record(QString(T::kBankAccountLog).arg(bid).arg(account.name));
    guard.commit();
}

int nextAccountId()
{
    return NextNumber("Bank", "BID");
}

bool accountExists(int bankId)
{
    return CountRows("Bank", "BID=?", {bankId}) > 0;
}

bool accountHasEntries(int bankId)
{
    return CountRows("BStat", "BID=?", {bankId}) > 0;
}

void deleteAccount(int bankId)
{
    TransactionGuard guard;
    EditLog::Change change(EditLog::Kind::BankAccount, QString::number(bankId), {EditLog::rowsOf("Bank", "BID", bankId)});
    // The name is read before the DELETE so the log line can still show it. BStat rows of this BID
    // are not touched here.
    const QString name = LookupValue("Bank", "Name", "BID=?", {bankId}).toString();
    execSql("DELETE FROM Bank WHERE BID=?", {bankId});
    change.record(QString(T::kBankAccountLog).arg(bankId).arg(name));
    guard.commit();
}

AccountsQuery accountList()
{
    return {QString("SELECT Bank.BID, Bank.Name, Bank.AccNo, Bank.AcTitle, Bank.PhNo, ") + kBalanceSql
                + kAccountJoin,
            {}};
}

ReportRequest accountReport(bool withHeading)
{
    ReportRequest request;
    request.layout = "rptBank";
    // Column order of the layout's detail boxes: code, name, account number,
    // contact, balance, title.
    request.sql = QString("SELECT Bank.BID, Bank.Name, Bank.AccNo, Bank.PhNo, ") + kBalanceSql
                  + ", Bank.AcTitle" + kAccountJoin;
    request.withHeading = withHeading;
    return request;
}

int nextEntryNo()
{
    return NextNumber("BStat", "Nbr");
}

Refusal checkEntry(const Entry &entry)
{
    // Checks run in a fixed order: number, detail, amount, bank, then number ownership. An amount
    // whose leading number is 0, including non-numeric text, is refused. bankId 0 means no bank
    // was matched. For example, number 12 for bank 3 is refused if entry 12 exists under bank 5.
    const EntryUi &u = ui(entry.kind);
    if (entry.number.trimmed().isEmpty())
        return Refusal::critical(u.numberTitle, "Fill the box Please", u.numberBox).unlockingFocus();
    if (entry.detail.trimmed().isEmpty())
        return Refusal::critical("Details", "Fill the box Please", u.detailBox);
    if (LeadingNumber(entry.amount) == 0)
        return Refusal::critical("Null Value", "Enter the Amount, please", u.amountBox);
    if (entry.bankId == 0)
        return Refusal::critical("Bank ?", "Bank does not exist. Enter the Bank Name, please", u.numberBox);
    // Entry numbers are shared by all accounts; one of another account's
    // numbers would take that entry over.
    const int nbr = LeadingInt(entry.number);
    if (CountRows("BStat", "Nbr=? AND BID<>?", {nbr, entry.bankId}) > 0)
        return Refusal::critical(u.numberTitle, "This entry number belongs to another bank.", u.numberBox).unlockingFocus();
    return {};
}

StoredEntry storedEntry(int nbr)
{
    StoredEntry e;
    e.nbr = nbr;
    QSqlQuery q = runQuery("SELECT BID, Dat, Detail, COALESCE(Deposite, 0), COALESCE(Withdrawal, 0) FROM BStat WHERE Nbr=?",
                           {nbr});
    // With no row, found stays false and the other fields keep their defaults.
    if (!q.next())
        return e;
    e.found = true;
    e.bankId = q.value(0).toInt();
    e.dat = q.value(1).toString();
    e.detail = q.value(2).toString();
    e.deposit = q.value(3).toDouble();
    e.withdrawal = q.value(4).toDouble();
    return e;
}

void saveEntry(const Entry &entry)
{
    const int nbr = LeadingInt(entry.number);
    const double amount = LeadingNumber(entry.amount);
    // The amount goes into the column of the entry's kind, and the other column is stored as 0.
    const double deposit = entry.kind == Kind::Deposit ? amount : 0;
    const double withdrawal = entry.kind == Kind::Withdrawal ? amount : 0;

    TransactionGuard guard;
    lockBank(entry.bankId);
    // This check only applies when the entry was loaded under the same number. If the stored row
    // no longer equals what was loaded, the throw leaves the guard uncommitted.
    if (entry.loaded && entry.loaded->nbr == nbr && !(storedEntry(nbr) == *entry.loaded))
        throw DbError::changedElsewhere();
    EditLog::Change change(EditLog::Kind::BankEntry, QString::number(nbr), {EditLog::rowsOf("BStat", "Nbr", nbr)});
    if (CountRows("BStat", "BID=? AND Nbr=?", {entry.bankId, nbr}) == 0) {
        // Bal is written as 0 here and corrected by the rebuild below.
        execSql("INSERT INTO BStat (Nbr, BID, Dat, Detail, Deposite, Withdrawal, Bal) VALUES (?, ?, ?, ?, ?, ?, 0)",
                {nbr, entry.bankId, isoDate(entry.date), entry.detail, deposit, withdrawal});
    } else {
        // A changed entry keeps the date it was written with.
        execSql("UPDATE BStat SET Detail=?, Deposite=?, Withdrawal=? WHERE BID=? AND Nbr=?",
                {entry.detail, deposit, withdrawal, entry.bankId, nbr});
    }
    // The rebuild continues from the balance of the entry just before nbr, so every later entry of
    // this account is recomputed.
    RebuildBankBalances(entry.bankId, nbr);
    change.record(entrySummary(entry.bankId, nbr, entry.detail));
    guard.commit();
}

void deleteEntry(int bankId, int nbr)
{
    TransactionGuard guard;
    lockBank(bankId);
    EditLog::Change change(EditLog::Kind::BankEntry, QString::number(nbr), {EditLog::rowsOf("BStat", "Nbr", nbr)});
    const QString detail = LookupValue("BStat", "Detail", "BID=? AND Nbr=?", {bankId, nbr}).toString();
    execSql("DELETE FROM BStat WHERE BID=? AND Nbr=?", {bankId, nbr});
    // Rebuilding from the deleted number re-chains the following entries onto the balance of the
    // entry before it.
    RebuildBankBalances(bankId, nbr);
    change.record(entrySummary(bankId, nbr, detail));
    guard.commit();
}

AccountsQuery ledger(Kind kind, int bankId)
{
    const QString amount = ui(kind).amountColumn;
    // Only rows with a positive amount in this kind's column are listed, so deposits and
    // withdrawals appear on separate lists.
    return {"SELECT Nbr, " + showDateSql("Dat") + " AS Dated, Detail, " + amount
                + ", Bal AS Balance FROM BStat WHERE BID=? AND " + amount + ">0 ORDER BY Nbr",
            {bankId}};
}

QString currentBalanceText(int bankId)
{
    // The balance is that of the highest-numbered entry. It is shown with two decimals, or as "0"
    // when the account has no entries.
    QSqlQuery q = runQuery("SELECT Bal FROM BStat WHERE BID=? ORDER BY Nbr DESC LIMIT 1", {bankId});
    if (!q.next())
        return "0";
    return QString::number(q.value(0).toDouble(), 'f', 2);
}

QList<BalanceFix> WrongBankBalances()
{
    // Only reports the wrong balances and writes nothing.
    QSqlQuery q = runQuery(kAllEntries);
    return wrongBalances(q, 0, std::numeric_limits<int>::min());
}

int RebuildBankBalances()
{
    // Recomputes every account's balances in one transaction and returns how many rows changed.
    TransactionGuard guard;
    QSqlQuery q = runQuery(kAllEntries);
    const int changed = rewriteBalances(q, 0, std::numeric_limits<int>::min());
    guard.commit();
    return changed;
}

void RebuildBankBalances(int bankId, int fromNbr)
{
    TransactionGuard guard;
    QSqlQuery before = runQuery("SELECT Bal FROM BStat WHERE BID=? AND Nbr<? ORDER BY Nbr DESC LIMIT 1",
                                {bankId, fromNbr});
    // The start is the balance of the nearest earlier entry in this account, or 0 when there is
    // none. finish() releases that result before the next query runs.
    const double start = before.next() ? before.value(0).toDouble() : 0;
    before.finish();
    QSqlQuery q = runQuery("SELECT Nbr, BID, COALESCE(Deposite, 0), COALESCE(Withdrawal, 0), Bal"
                           " FROM BStat WHERE BID=? AND Nbr>=? ORDER BY Nbr",
                           {bankId, fromNbr});
    // Passing bankId as startBank makes the first row continue from start instead of restarting at
    // 0.
    rewriteBalances(q, start, bankId);
    guard.commit();
}

} // namespace BankBook
