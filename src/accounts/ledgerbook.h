#pragma once

#include "reports/reportpresenter.h"
#include "shell/refusal.h"
#include "store/textutil.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

class QRandomGenerator;

// A supplier or contractor as the ledger screens show him.
struct LedgerParty
{
    int id = 0;
    QString name;
    QString address;
    QString contact;
    double balance = 0;

    // Address and phone on one line, as the screens and statements print it.
    QString addressLine() const { return addressWithContact(address, contact); }
};

// One stored ledger entry.
struct LedgerEntry
{
    bool found = false;
    int account = 0;
    int sno = 0;
    QString dat; // ISO date
    int invNo = 0;
    QString details;
    double due = 0;
    double credit = 0; // AmtRec / AmtPaid
    double balance = 0;
    int origin = 0;    // LOC: 0 typed on a ledger screen, otherwise posted
    QString key;       // RNDT

    double balanceBefore() const { return balance - due + credit; }
    // Whether other says what this entry says. Serial and balance are left
    // out: walks rewrite them when entries before this one change.
    bool sameEntry(const LedgerEntry &other) const;
};

// A hand-typed entry as a ledger screen saves it.
struct LedgerInput
{
    int account = 0;
    QString key;       // RNDT: a fresh key adds an entry, a stored one rewrites it
    QString details;
    double due = 0;
    double credit = 0;
    double shownBalance = 0; // written, then replaced by the walk
    QDate date;              // a new entry's date; today when null
    // The stored entry as the screen loaded it (found false for a fresh key).
    // When given, the save refuses with DbError::changedElsewhere() if the entry now
    // stored is not that one: another terminal changed it meanwhile.
    std::optional<LedgerEntry> loaded;
};

// The rules one account ledger (SuppAcc or ContAcc) shares with the other:
// finding the account, the grid and statement, saving and deleting the
// entries typed by hand. Posted entries (origin not 0) are never changed or
// deleted here. Every write runs with its walk and balance sync in one
// transaction; database errors throw DbError.
class LedgerBook
{
public:
    enum class Kind { Supplier, Contractor };

    explicit LedgerBook(Kind kind);

    Kind kind() const { return m_kind; }
    // Rights section and report-heading area of the ledger.
    int section() const;

    // Accounts whose number is the text's number or whose name holds the
    // text (look-alike letters folded), by name.
    QList<LedgerParty> find(const QString &text) const;
    // The same search for the pick list, with its Urdu headings; binds from
    // searchBinds.
    QString pickerSql() const;
    static QVariantList searchBinds(const QString &text);
    // The account with that number; id 0 when there is none.
    LedgerParty party(int id) const;

    // The two account checks that saving and printing make first.
    Refusal checkAccount(const QString &text) const;

    // Copies the account's current balance into its master row and returns it.
    double syncBalance(int account) const;
    // The balance before the entry with key when that entry is in the
    // account; otherwise the account's current balance.
    double balanceBefore(int account, const QString &key) const;

    // The ledger grid, newest entry first; bind the account.
    QString gridSql() const;
    // A fresh entry key, unused in the ledger; a seeded rng repeats its keys.
    QString newKey(QRandomGenerator *rng = nullptr) const;
    LedgerEntry entry(const QString &key) const;

    // Adds the entry (fresh key) or rewrites the hand-typed entry with that
    // key, then walks and syncs each touched account. False, with nothing
    // written, when the key belongs to a posted entry.
    bool save(const LedgerInput &in) const;
    // Deletes the hand-typed entry with key and walks its account. False when
    // there is no such entry or it was posted.
    bool remove(const QString &key) const;

    // The account statement, closed by the stored ledger's balance.
    ReportRequest statement(int account, const QString &name, const QString &address,
                            bool withHeading) const;


private:
    // Walks the account from the given entry's place on (whole when none)
    // and copies the balance into the master row.
    void walkFrom(int account, const LedgerEntry &first) const;
    // Locks the accounts' master rows for the rest of the transaction.
    void lockAccounts(const QList<int> &accounts) const;
    // The edit log's line for an entry of the account.
    QString logSummary(int account, const QString &details) const;

    Kind m_kind;
};
