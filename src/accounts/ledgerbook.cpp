/*
 * LedgerBook runs the supplier and contractor ledgers through one code path: Names supplies each
 * kind's table and column names, and entries are found by their RNDT key. save and remove take
 * posting locks on the affected accounts, read the entry again, refuse entries with a nonzero
 * origin, write, and then walk the account's ledger. The walk rewrites the running balances and
 * syncs the master Balance before the edit-log record and the commit. A loaded copy of the entry,
 * if given, must still match the stored one, or the save throws DbError::changedElsewhere().
 */
#include "accounts/ledgerbook.h"

#include "accounts/accountstexts.h"
#include "accounts/ledgerwalk.h"
#include "store/dberror.h"
#include "store/editlog.h"
#include "store/postinglocks.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "store/transaction.h"

#include <QDate>
#include <QSqlQuery>

namespace T = AccountsTexts;

namespace {

// What differs between the two ledgers. Names come from code only.
struct Names
{
    QString table;    // SuppAcc / ContAcc
    QString key;      // SID / CID
    QString credit;   // AmtRec / AmtPaid
    QString origin;   // LOC / Loc
    QString master;   // Supplier / Contractor
    QString name;     // SName / CName
    QString address;  // SAddress / CAddress
    QString balances; // QSupBal / QContBal
    QString keyTable1; // tables a fresh entry key must be unused in
    QString keyTable2;
    QString title;    // title of the account refusals
    QString blank;    // no account typed
    QString missing;  // no such account
};

const Names &names(LedgerBook::Kind kind)
{
    // Built once and returned by reference. Any kind other than Supplier gets the contractor
    // names.
    static const Names supplier{"SuppAcc", "SID", "AmtRec", "LOC", "Supplier", "SName",
                                "SAddress", "QSupBal", "Stockin", "SuppAcc",
                                T::kSupplier, T::kSupplierBlank,
                                T::kSupplierMissing};
    static const Names contractor{"ContAcc", "CID", "AmtPaid", "Loc", "Contractor", "CName",
                                  "CAddress", "QContBal", "ContAcc", "ContAcc",
                                  T::kContractor, T::kContractorBlank,
                                  T::kContractorMissing};
    return kind == LedgerBook::Kind::Supplier ? supplier : contractor;
}

// A REAL amount that holds a whole number comes out as an integer, so the
// grid shows 1000000 rather than a float's exponent form.
QString amountSql(const QString &column)
{
    // 1000000.0 comes out as 1000000, while 12.5 fails the comparison and stays 12.5.
    return "CASE WHEN " + column + " = CAST(" + column + " AS INTEGER) THEN CAST(" + column
           + " AS INTEGER) ELSE " + column + " END";
}

} // namespace

LedgerBook::LedgerBook(Kind kind)
    : m_kind(kind)
{
}

int LedgerBook::section() const
{
    return m_kind == Kind::Supplier ? 4 : 5;
}

QVariantList LedgerBook::searchBinds(const QString &text)
{
    // The first bind matches an account number typed at the start of the text, and the second
    // matches the trimmed text anywhere in the name. These are the two placeholders of find and
    // pickerSql, in that order.
    return {LeadingInt(text), "%" + text.trimmed() + "%"};
}

namespace {
QList<LedgerParty> readParties(const Names &n, const QString &where, const QVariantList &binds)
{
    QList<LedgerParty> found;
    QSqlQuery q = runQuery("SELECT " + n.key + ", " + n.name + ", " + n.address
                               + ", Contact, Balance FROM " + n.master + " WHERE " + where,
                           binds);
    // The selected columns follow LedgerParty's field order: key, name, address, contact, balance.
    while (q.next())
        found << LedgerParty{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toDouble()};
    return found;
}
} // namespace

QList<LedgerParty> LedgerBook::find(const QString &text) const
{
    const Names &n = names(m_kind);
    return readParties(n, n.key + "=? OR kfold(" + n.name + ") LIKE kfold(?) ORDER BY " + n.name + " COLLATE URDU",
                       searchBinds(text));
}

LedgerParty LedgerBook::party(int id) const
{
    const Names &n = names(m_kind);
    const QList<LedgerParty> found = readParties(n, n.key + "=?", {id});
    // An unknown id gives a default LedgerParty.
    return found.isEmpty() ? LedgerParty{} : found.first();
}

QString LedgerBook::pickerSql() const
{
    const Names &n = names(m_kind);
    // The Urdu column titles are the grid's headings; the WHERE uses the same two placeholders as
    // find.
    return "SELECT " + n.key + " AS \"نمبر\", " + n.name + " AS \"نام\", " + n.address
           + " AS \"پتہ\", Contact AS \"رابطہ نمبر\", " + amountSql("Balance") + " AS \"بقايا\" FROM "
           + n.master + " WHERE " + n.key + "=? OR kfold(" + n.name + ") LIKE kfold(?) ORDER BY "
           + n.name + " COLLATE URDU";
}

Refusal LedgerBook::checkAccount(const QString &text) const
{
    const Names &n = names(m_kind);
    // A blank box is reported before any query runs; both refusals put the focus on Text1.
    if (text.trimmed().isEmpty())
        return {Messenger::Icon::Critical, n.title, n.blank, "Text1"};
    if (CountRows(n.master, n.key + "=?", {LeadingInt(text)}) == 0)
        return {Messenger::Icon::Critical, n.title, n.missing, "Text1"};
    return {};
}

double LedgerBook::syncBalance(int account) const
{
    const Names &n = names(m_kind);
    if (m_kind == Kind::Supplier)
        SyncSupplierBalance(account);
    else
        SyncContractorBalance(account);
    // The master Balance is refreshed for the account first, then read back, so the value returned
    // is the refreshed one.
    return LookupValue(n.master, "Balance", n.key + "=?", {account}).toDouble();
}

double LedgerBook::balanceBefore(int account, const QString &key) const
{
    // When the key is already one of this account's entries, its own balance before it is used, so
    // an edit does not count itself. A new entry, or one moving in from another account, starts
    // from the account's current balance in the balances table.
    const LedgerEntry e = entry(key);
    if (e.found && e.account == account)
        return e.balanceBefore();
    const Names &n = names(m_kind);
    return LookupValue(n.balances, "Bal", n.key + "=?", {account}).toDouble();
}

QString LedgerBook::gridSql() const
{
    // Newest entries come first. The trailing origin, key and account columns travel with each
    // grid row.
    if (m_kind == Kind::Supplier)
        return "SELECT SNO AS \"نمبر\", Details AS \"تفصيل\", " + showDateSql("Dat")
               + " AS \"تاريخ\", " + amountSql("AmtDue") + " AS \"بنام\", " + amountSql("AmtRec")
               + " AS \"وصولي\", " + amountSql("Balance")
               + " AS \"بقايا\", LOC, RNDT, SID FROM SuppAcc WHERE SID=? ORDER BY SNO DESC";
    return "SELECT SNO AS \"نمبر\", " + showDateSql("Dat") + " AS \"تاريخ\", Details AS \"تفصيل\","
           " Pack AS \"پيک\", " + amountSql("Rate") + " AS \"ريٹ\", " + amountSql("Qty")
           + " AS \"تعداد\", " + amountSql("AmtDue") + " AS \"واجب الادا\", " + amountSql("AmtPaid")
           + " AS \"ادئيگي\", " + amountSql("Balance")
           + " AS \"بقايا\", Loc, RNDT, CID FROM ContAcc WHERE CID=? ORDER BY SNO DESC";
}

QString LedgerBook::newKey(QRandomGenerator *rng) const
{
    const Names &n = names(m_kind);
    // The key is 20 characters and must be unused in both tables; for contractors both tables are
    // ContAcc.
    return NewLotKey(20, n.keyTable1, n.keyTable2, rng);
}

LedgerEntry LedgerBook::entry(const QString &key) const
{
    LedgerEntry e;
    // A blank key returns a not-found entry without querying.
    if (key.trimmed().isEmpty())
        return e;
    const Names &n = names(m_kind);
    // Supplier rows have no InvNo, so a literal 0 keeps the column positions the same for both
    // kinds.
    const QString invNo = m_kind == Kind::Supplier ? "0" : "InvNo";
    QSqlQuery q = runQuery("SELECT " + n.key + ", SNO, Dat, " + invNo + ", Details, AmtDue, "
                               + n.credit + ", Balance, " + n.origin + ", RNDT FROM " + n.table
                               + " WHERE RNDT=?",
                           {key});
    if (!q.next())
        return e;
    e.found = true;
    e.account = q.value(0).toInt();
    e.sno = q.value(1).toInt();
    e.dat = q.value(2).toString();
    e.invNo = q.value(3).toInt();
    e.details = q.value(4).toString();
    e.due = q.value(5).toDouble();
    e.credit = q.value(6).toDouble();
    e.balance = q.value(7).toDouble();
    e.origin = q.value(8).toInt();
    e.key = q.value(9).toString();
    return e;
}

bool LedgerEntry::sameEntry(const LedgerEntry &other) const
{
    if (found != other.found)
        return false;
    // Two missing entries are equal. sno and balance are left out because walks rewrite them
    // without anyone editing the entry.
    return !found
           || (account == other.account && dat == other.dat && invNo == other.invNo && details == other.details
               && due == other.due && credit == other.credit && origin == other.origin);
}

void LedgerBook::lockAccounts(const QList<int> &accounts) const
{
    PostingLocks locks;
    (m_kind == Kind::Supplier ? locks.suppliers : locks.contractors) = accounts;
    locks.take();
}

bool LedgerBook::save(const LedgerInput &in) const
{
    const Names &n = names(m_kind);
    TransactionGuard guard;
    // The accounts the entry leaves and joins; read again once they are
    // locked, so the comparison below sees the last committed entry.
    lockAccounts({entry(in.key).account, in.account});
    const LedgerEntry old = entry(in.key);
    if (in.loaded && !old.sameEntry(*in.loaded))
        throw DbError::changedElsewhere();
    // Entries with a nonzero origin are written elsewhere and are neither changed nor logged here.
    if (old.found && old.origin != 0)
        return false;
    EditLog::Change change(n.table, QString::number(in.account), {EditLog::rowsOf(n.table, "RNDT", in.key)});

    // Where the walk of the entry's account starts: the entry itself.
    LedgerEntry first = old;
    const bool moved = old.found && old.account != in.account;
    if (!old.found || moved) {
        // A new entry, or one moved to another account, goes last there.
        first.found = true;
        // An entry moving from account 7 as SNO 4 to account 9 gets account 9's next number, say
        // 11.
        first.sno = NextNumberWhere(n.table, "SNO", n.key + "=?", {in.account});
        first.invNo = 0;
        if (!old.found) {
            // A new entry takes the date given, or today. An existing entry keeps its stored date,
            // because the UPDATE below never sets Dat.
            first.dat = isoDate(in.date.isValid() ? in.date : QDate::currentDate());
            execSql("INSERT INTO " + n.table + " (RNDT, SNO, Dat, " + n.key + ") VALUES (?, ?, ?, ?)",
                    {in.key, first.sno, first.dat, in.account});
        } else {
            execSql("UPDATE " + n.table + " SET SNO=? WHERE RNDT=?", {first.sno, in.key});
        }
    }

    const QString rest = m_kind == Kind::Supplier ? ", RefNo=0" : ", Pack='', Rate=0, Qty=0, InvNo=0";
    // Sets origin to 0 and clears the columns only stock postings fill, so the row reads as a
    // hand-typed entry. The Balance shown on screen is written first; the walk then rewrites it.
    execSql("UPDATE " + n.table + " SET " + n.key + "=?, " + n.origin + "=0, Details=?, AmtDue=?, "
                + n.credit + "=?, Balance=?" + rest + " WHERE RNDT=?",
            {in.account, in.details.trimmed(), in.due, in.credit, in.shownBalance, in.key});

    if (moved)
        walkFrom(old.account, old);
    walkFrom(in.account, first);
    change.record(logSummary(in.account, in.details.trimmed()));
    guard.commit();
    return true;
}

bool LedgerBook::remove(const QString &key) const
{
    const Names &n = names(m_kind);
    TransactionGuard guard;
    lockAccounts({entry(key).account});
    const LedgerEntry old = entry(key);
    if (!old.found || old.origin != 0)
        return false;
    EditLog::Change change(n.table, QString::number(old.account), {EditLog::rowsOf(n.table, "RNDT", key)});
    // The origin test is repeated in the DELETE itself. The walk then starts from the deleted
    // entry's number or date, so every later entry is recalculated.
    execSql("DELETE FROM " + n.table + " WHERE RNDT=? AND " + n.origin + "=0", {key});
    walkFrom(old.account, old);
    change.record(logSummary(old.account, old.details));
    guard.commit();
    return true;
}

QString LedgerBook::logSummary(int account, const QString &details) const
{
    const Names &n = names(m_kind);
    // The account's name is looked up at log time, so a missing account gives an empty name.
    const QString who = LookupValue(n.master, n.name, n.key + "=?", {account}).toString();
    return QString(T::kLedgerLog).arg(n.title).arg(account).arg(who, details);
}

void LedgerBook::walkFrom(int account, const LedgerEntry &first) const
{
    if (m_kind == Kind::Supplier)
        RecalcSuppAcc(account, first.found ? first.sno : 1);
    else
        RecalcContAcc(account, first.found ? ContWalkStart{first.dat, first.invNo} : ContWalkStart{});
    syncBalance(account);
}

ReportRequest LedgerBook::statement(int account, const QString &name, const QString &address,
                                    bool withHeading) const
{
    const Names &n = names(m_kind);
    ReportRequest r;
    if (m_kind == Kind::Supplier) {
        r.layout = "rptSuppAcc";
        // Ordered oldest first, the reverse of the grid, so the report reads down to the closing
        // balance.
        r.sql = "SELECT SNO, Dat, Details, AmtDue, AmtRec, Balance FROM SuppAcc WHERE SID=?"
                " ORDER BY SNO, Dat";
    } else {
        r.layout = "rptContAcc";
        r.sql = "SELECT SNO, Dat, Details, Pack, Rate, Qty, AmtDue, AmtPaid, Balance FROM ContAcc"
                " WHERE CID=? ORDER BY SNO, Dat";
    }
    r.binds = {account};
    r.withHeading = withHeading;
    // The closing figure is the stored ledger's, never an amount still being
    // typed on the screen.
    const double closing = LookupValue(n.balances, "Bal", n.key + "=?", {account}).toDouble();
    r.captions = {{"Label7", name},
                  {"Label25", address},
                  {"Label14", showDate(QDate::currentDate())},
                  {"Label2", numberText(closing)}};
    return r;
}


