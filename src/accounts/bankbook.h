#pragma once

#include "reports/reportpresenter.h"
#include "shell/refusal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// A statement with its bound values, ready for FillGrid or a report.
struct AccountsQuery
{
    QString sql;
    QVariantList binds;
};

// Bank accounts, their deposits and withdrawals, and the running balance of
// each account (BStat.Bal after every entry, in entry-number order). Entry
// numbers are one sequence over all accounts.
namespace BankBook {

enum class Kind { Deposit, Withdrawal };

// The account boxes as typed: code, name, account number, title, contact.
struct Account
{
    QString code;
    QString name;
    QString accNo;
    QString title;
    QString contact;
};

// First empty box, in screen order.
Refusal checkAccount(const Account &account);
// Upsert keyed by the code. Throws DbError.
void saveAccount(const Account &account);
int nextAccountId();
bool accountExists(int bankId);
bool accountHasEntries(int bankId);
// Throws DbError.
void deleteAccount(int bankId);
// The accounts with their balances (an account without entries: null).
AccountsQuery accountList();
ReportRequest accountReport(bool withHeading);

// An entry as stored, to tell whether it changed since a page showed it.
struct StoredEntry
{
    int nbr = 0;
    bool found = false;
    int bankId = 0;
    QString dat;
    QString detail;
    double deposit = 0;
    double withdrawal = 0;

    bool operator==(const StoredEntry &o) const
    {
        return nbr == o.nbr && found == o.found && bankId == o.bankId && dat == o.dat && detail == o.detail && deposit == o.deposit
               && withdrawal == o.withdrawal;
    }
};
StoredEntry storedEntry(int nbr);

// A deposit or withdrawal as its page shows it.
struct Entry
{
    Kind kind = Kind::Deposit;
    QString number;
    QString detail;
    QString amount;
    QDate date;
    int bankId = 0;
    // The entry under number as stored when the page showed it; when given
    // for the same number, a save that finds another refuses with
    // DbError::changedElsewhere(). A number typed over it is the clerk's own choice.
    std::optional<StoredEntry> loaded;
};

int nextEntryNo();
// The checks before saving, in the order the user meets them.
Refusal checkEntry(const Entry &entry);
// Adds the entry, or changes the detail and amount of the account's entry with
// that number (its date stays), and rewrites the running balances from it on.
// One transaction; throws DbError.
void saveEntry(const Entry &entry);
// Removes the account's entry nbr (a missing one changes nothing) and rewrites
// the balances after it. One transaction; throws DbError.
void deleteEntry(int bankId, int nbr);

// The deposits or the withdrawals of one account, by entry number.
AccountsQuery ledger(Kind kind, int bankId);
// Balance after the account's last entry as "0.00"; "0" without entries.
QString currentBalanceText(int bankId);

// An entry whose stored running balance is not the one its account's entries
// give.
struct BalanceFix
{
    int bankId = 0;
    int nbr = 0;
    QVariant stored;
    double balance = 0;
};
// Every such entry, found in one pass without writing.
QList<BalanceFix> WrongBankBalances();

// Running balances of every account in one pass; rewrites only the entries
// whose stored balance is wrong and returns how many. Throws DbError.
int RebuildBankBalances();
// The same for one account, from entry fromNbr on, carrying the balance of
// the entry before it. Throws DbError.
void RebuildBankBalances(int bankId, int fromNbr);

} // namespace BankBook
