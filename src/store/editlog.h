#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

// The record of every change to the books: who, on which machine, what kind
// of change, to which document or account, and the rows before and after.
// Records are written by the routine that makes the change, inside its
// transaction, so a change that fails leaves none and a change that is kept
// always has one. The table refuses UPDATE and DELETE.
namespace EditLog {

enum class Action {
    Save,
    Resave,
    Delete,
    DataClear,
    ConsoleWrite,
    UserChange,
    PasswordChange,
    BusinessInfo,
    Restore,
    Repair,
    Login,
    RefusedLogin,
};

// The stored name of an action ("save", "re-save", ...), and back; an unknown
// name gives Action::Save with ok false.
QString actionName(Action action);
Action actionFromName(const QString &name, bool *ok = nullptr);
QList<Action> allActions();
// The Urdu caption the screen and the printout show.
QString actionCaption(Action action);
QString actionCaption(const QString &name);

// What the records name as the changed thing: a master table name or the
// settings the change touched.
namespace Kind {
inline const QString StockIn = QStringLiteral("StinM");
inline const QString StockIssue = QStringLiteral("IssM");
inline const QString SupplierLedger = QStringLiteral("SuppAcc");
inline const QString ContractorLedger = QStringLiteral("ContAcc");
inline const QString BankEntry = QStringLiteral("BStat");
inline const QString BankAccount = QStringLiteral("Bank");
inline const QString Expense = QStringLiteral("Expenses");
inline const QString User = QStringLiteral("USR");
inline const QString AdminPassword = QStringLiteral("adlg");
inline const QString Business = QStringLiteral("Info");
inline const QString Database = QStringLiteral("Database");
} // namespace Kind

// The login written into records from now on ("" before anyone logged in).
void setActor(const QString &login);
QString actor();
// This computer's name, as records carry it.
QString machine();

// Appends one record on the open connection, in the caller's transaction.
// before and after are JSON texts (rows() gives them); empty for none.
// Throws DbError.
void record(Action action, const QString &kind, const QString &key, const QString &summary,
            const QString &before = {}, const QString &after = {});

// The rows of a statement as a JSON array of objects keyed by column name;
// "[]" when none. Throws DbError.
QString rows(const QString &sql, const QVariantList &binds = {});

// A document spread over several tables: one array of rows per part, as a
// JSON object keyed by the part's name. Throws DbError.
struct Part
{
    QString name;
    QString sql;
    QVariantList binds;
};
QString parts(const QList<Part> &parts);
// The rows of table whose column holds value, as one part named after the table.
Part rowsOf(const QString &table, const QString &column, const QVariant &value);

// One change to rows that a few statements select: the rows are read when
// the change begins and again when it is recorded, in the same transaction.
// The action follows from what was there: nothing before is a save, nothing
// after a delete, rows on both sides a re-save.
class Change
{
public:
    Change(const QString &kind, const QString &key, const QList<Part> &parts);

    bool existed() const { return m_existed; }
    // Reads the rows again and appends the record. Throws DbError.
    void record(const QString &summary);
    // The same with the action given.
    void record(Action action, const QString &summary);

private:
    void write(Action action, const QString &summary, const QString &after) const;

    QString m_kind;
    QString m_key;
    QList<Part> m_parts;
    QString m_before;
    bool m_existed = false;
};

struct Entry
{
    qint64 id = 0;
    QString at;
    QString login;
    QString machine;
    QString action;
    QString kind;
    QString key;
    QString summary;
    QString before;
    QString after;
};

// What the log screen narrows the records to; empty fields do not narrow.
struct Filter
{
    QDate from;
    QDate to;
    QString login;
    QString action;   // stored action name
    QString kind;
    QString key;
};

// " WHERE ..." narrowing EditLog to the filter (empty for no filter), with
// its binds.
QString whereClause(const Filter &filter, QVariantList *binds);
// The statement listing the filtered records, oldest first, with its binds:
// ID, At, Login, Machine, Action, Kind, DocKey, Summary.
QString listSql(const Filter &filter, QVariantList *binds);
// The filtered records, oldest first. Throws DbError.
QList<Entry> entries(const Filter &filter);
// One record by id; id 0 when there is none. Throws DbError.
Entry entry(qint64 id);
// The logins that appear in the log, for the user filter.
QStringList logins();

// The values of before and after side by side: per part (empty for a plain
// array of rows), per row (rows pair by position) and per column, columns in
// column name order. A value missing on one side is empty there.
struct ChangedValue
{
    QString part;
    int row = 0;
    QString column;
    QString before;
    QString after;
    bool changed = false;
};
QList<ChangedValue> sideBySide(const QString &before, const QString &after);

} // namespace EditLog
