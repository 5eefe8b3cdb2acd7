/*
 * Backs an editable grid of ExpHead, whose rows have no key column, so each head is tracked by the
 * engine's rowid. The rows are the stored heads plus, with the add right, one trailing blank row
 * that collects a new head. setData validates a cell, through acceptCode for codes, stores it in
 * the in-memory row and calls write. write either updates the stored row or, once the blank row
 * has both a code and a name, inserts it and appends it. Validation problems and database errors
 * are reported through refused() instead of exceptions. reload and removeHead let DbError through.
 */
#include "accounts/expensesheadmodel.h"

#include "store/dberror.h"
#include "store/editlog.h"
#include "store/dialect.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "store/transaction.h"

#include <QSqlQuery>

namespace {
const QString kTitle = QStringLiteral("Exp. Head");
// Head lists hand the code back from an item's first four characters.
constexpr int kLargestCode = 9999;
} // namespace

ExpensesHeadModel::ExpensesHeadModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ExpensesHeadModel::setRights(bool canAdd, bool canChange)
{
    // A reset is needed because rowCount depends on m_canAdd; it also discards any half-typed
    // blank row.
    beginResetModel();
    m_canAdd = canAdd;
    m_canChange = canChange;
    m_newRow = {};
    endResetModel();
}

void ExpensesHeadModel::reload()
{
    // ExpHead has no key column; the engine's row id tells two rows apart.
    QSqlQuery q = runQuery("SELECT rowid, EHead, HName FROM ExpHead ORDER BY EHead");
    // The rows are collected in a local list before beginResetModel, so a query that throws leaves
    // the model and its views unchanged.
    QList<Head> heads;
    while (q.next())
        heads.append({q.value(0).toLongLong(), q.value(1), q.value(2).toString()});
    beginResetModel();
    m_heads = heads;
    m_newRow = {};
    endResetModel();
}

int ExpensesHeadModel::rowCount(const QModelIndex &parent) const
{
    // Three stored heads with the add right give four rows, and row 3 is the blank one.
    return parent.isValid() ? 0 : int(m_heads.size()) + (m_canAdd ? 1 : 0);
}

int ExpensesHeadModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

bool ExpensesHeadModel::isNewRow(int row) const
{
    // The blank row exists only with the add right and always sits just past the stored heads.
    return m_canAdd && row == m_heads.size();
}

QVariant ExpensesHeadModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const Head &head = isNewRow(index.row()) ? m_newRow : m_heads.at(index.row());
    // The code is kept as a QVariant, so the blank row's null code shows as an empty cell rather
    // than 0.
    return index.column() == 0 ? head.code : QVariant(head.name);
}

QVariant ExpensesHeadModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return isNewRow(section) ? QVariant("*") : QVariant(section + 1);
    return section == 0 ? QStringLiteral("EHead") : QStringLiteral("HName");
}

Qt::ItemFlags ExpensesHeadModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The blank row is editable under the add right and stored rows under the change right.
    if (isNewRow(index.row()) ? m_canAdd : m_canChange)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ExpensesHeadModel::acceptCode(int row, const QVariant &value, int *code)
{
    bool ok = false;
    *code = value.toString().trimmed().toInt(&ok);
    // Text that is not a whole number, such as "12a" or "", fails toInt and gets the same refusal
    // as 0 or 10000.
    if (!ok || *code < 1 || *code > kLargestCode) {
        emit refused(kTitle, "The head code must be a whole number from 1 to 9999.");
        return false;
    }
    // The row being edited is skipped, so typing a head's own code again passes. The blank row is
    // not in m_heads, so a new code is checked against every stored head.
    for (int r = 0; r < m_heads.size(); ++r) {
        if (r != row && m_heads[r].code.toInt() == *code) {
            emit refused(kTitle, "This head code is already in use.");
            return false;
        }
    }
    // Expenses find their head by its code.
    if (!isNewRow(row) && m_heads[row].code.toInt() != *code && expensesOf(row) > 0) {
        emit refused(kTitle, "Some records are attached to this Head in Expenses. Cannot change its code.");
        return false;
    }
    return true;
}

bool ExpensesHeadModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row();
    // The value goes into the in-memory head before write. If write throws, that head no longer
    // matches the database, which is why the catch reloads every row.
    Head &head = isNewRow(row) ? m_newRow : m_heads[row];
    try {
        if (index.column() == 0) {
            int code = 0;
            if (!acceptCode(row, value, &code))
                return false;
            head.code = code;
        } else {
            const QString name = value.toString().trimmed();
            if (name.isEmpty()) {
                emit refused(kTitle, "Enter the head name, please.");
                return false;
            }
            head.name = name;
        }
        write(row);
    } catch (const DbError &e) {
        emit refused("Error", e.text());
        reload();
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

EditLog::Part ExpensesHeadModel::logPart(qint64 rowId)
{
    return {"ExpHead", "SELECT EHead, HName FROM ExpHead WHERE rowid=?", {rowId}};
}

QString ExpensesHeadModel::logSummary(const Head &head)
{
    // The same summary text is used for the update, insert and delete log entries.
    return QStringLiteral("خرچ کی مد %1: %2").arg(head.code.toString(), head.name);
}

void ExpensesHeadModel::write(int row)
{
    // A stored head is updated in place by rowid, so a change of code keeps the same row.
    if (!isNewRow(row)) {
        const Head &head = m_heads[row];
        TransactionGuard guard;
        EditLog::Change change("ExpHead", head.code.toString(), {logPart(head.rowId)});
        execSql("UPDATE ExpHead SET EHead=?, HName=? WHERE rowid=?", {head.code, head.name, head.rowId});
        change.record(logSummary(head));
        guard.commit();
        return;
    }
    // A new head is written once it is complete.
    if (m_newRow.code.isNull() || m_newRow.name.isEmpty())
        return;
    TransactionGuard guard;
    QSqlQuery q = runQuery(Dialect::insertReturning("INSERT INTO ExpHead (EHead, HName) VALUES (?, ?)", "rowid"),
                           {m_newRow.code, m_newRow.name});
    m_newRow.rowId = Dialect::insertedKey(q);
    const EditLog::Part added = logPart(m_newRow.rowId);
    // An insert has no before-rows, so only the after-part is recorded.
    EditLog::record(EditLog::Action::Save, "ExpHead", m_newRow.code.toString(), logSummary(m_newRow), {},
                    EditLog::parts({added}));
    guard.commit();
    // The written head takes the blank row's place and a new blank row follows.
    const int written = int(m_heads.size());
    // With 3 heads the blank row is row 3. After the insert it holds the written head, and a new
    // blank row 4 is announced as inserted, followed by dataChanged for row 3.
    beginInsertRows({}, written + 1, written + 1);
    m_heads.append(m_newRow);
    m_newRow = {};
    endInsertRows();
    emit dataChanged(index(written, 0), index(written, 1));
}

int ExpensesHeadModel::expensesOf(int row) const
{
    if (row < 0 || row >= m_heads.size())
        return 0;
    // The blank row and out-of-range rows count as 0. The code is compared as a whole number, the
    // same way expenses store EHead.
    return CountRows("Expenses", "EHead=?", {LeadingInt(m_heads[row].code.toString())});
}

void ExpensesHeadModel::removeHead(int row)
{
    // The blank row was never written, so removing it only clears the typed values.
    if (isNewRow(row)) {
        m_newRow = {};
        emit dataChanged(index(row, 0), index(row, 1));
        return;
    }
    if (row < 0 || row >= m_heads.size())
        return;
    TransactionGuard guard;
    // The change is built before the DELETE, so it can still read the row being removed.
    EditLog::Change change("ExpHead", m_heads[row].code.toString(), {logPart(m_heads[row].rowId)});
    execSql("DELETE FROM ExpHead WHERE rowid=?", {m_heads[row].rowId});
    change.record(logSummary(m_heads[row]));
    guard.commit();
    beginRemoveRows({}, row, row);
    m_heads.removeAt(row);
    endRemoveRows();
}
