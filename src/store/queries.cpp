/*
 * Runs SQL with bound values on the store's connection and builds single-value questions on top of
 * it. runQuery NFC-normalizes text values, then uses the statement cache when one is attached, or
 * else a fresh QSqlQuery on Database::connection(); any failure becomes DbError. The count,
 * max-plus-one, lookup and sum helpers assemble their SELECT from caller-given table, column and
 * condition text and read only the first column. The lookups catch DbError themselves and answer
 * 0.
 */
#include "store/queries.h"

#include "store/database.h"
#include "store/dberror.h"
#include "store/statementcache.h"
#include "store/log.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

QVariant boundValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString().normalized(QString::NormalizationForm_C);
    return value;
}

namespace {

bool prepareAndRun(QSqlQuery &q, const QString &sql, const QVariantList &binds)
{
    if (!q.prepare(sql))
        return false;
    for (const QVariant &v : binds)
        q.addBindValue(v);
    return q.exec();
}

} // namespace

QSqlQuery runQuery(const QString &sql, const QVariantList &values)
{
    QVariantList binds;
    binds.reserve(values.size());
    for (const QVariant &v : values)
        binds << boundValue(v);
    // The cached query has already stepped onto its first row, so a failure shows up in
    // lastError() rather than as a false return.
    if (StatementCache::attached()) {
        QSqlQuery q = StatementCache::run(sql, binds);
        if (q.lastError().isValid())
            throw DbError(q.lastError());
        return q;
    }
    QSqlQuery q(Database::connection());
    const bool server = Database::engine() == DbTarget::Engine::PostgreSQL;
    // A server's forward-only result is read row by row while the connection
    // stays busy, and the next statement would cut it short: its results are
    // read whole instead, as the core reads in one query while writing in another.
    q.setForwardOnly(!server);
    // A server prepares only plain statements, not BEGIN, SAVEPOINT or DDL:
    // those (they take no values) run as they are.
    const bool direct = binds.isEmpty() && server;
    // Only a statement with no values on PostgreSQL runs unprepared; SQLite prepares even
    // value-free statements.
    if (direct ? !q.exec(sql) : !prepareAndRun(q, sql, binds))
        throw DbError(q.lastError());
    // Only this uncached path reports row counts to Database::noteServerChanges; the cached path
    // returns before reaching it.
    if (!q.isSelect())
        Database::noteServerChanges(q.numRowsAffected());
    return q;
}

void execSql(const QString &sql, const QVariantList &binds)
{
    runQuery(sql, binds);
}

int CountRows(const QString &table, const QString &condition, const QVariantList &binds)
{
    QSqlQuery q = runQuery("SELECT COUNT(*) FROM " + table + " WHERE " + condition, binds);
    // No row at all gives 0, the same answer as a zero count.
    return q.next() ? q.value(0).toInt() : 0;
}

int NextNumber(const QString &table, const QString &column)
{
    QSqlQuery q = runQuery("SELECT MAX(" + column + ") FROM " + table);
    // MAX over no rows is NULL, so an empty table gives 1; stored numbers 3 and 7 give 8.
    if (q.next() && !q.value(0).isNull())
        return q.value(0).toInt() + 1;
    return 1;
}

int NextNumberWhere(const QString &table, const QString &column, const QString &condition,
                    const QVariantList &binds)
{
    QSqlQuery q = runQuery("SELECT MAX(" + column + ") FROM " + table + " WHERE " + condition, binds);
    if (q.next() && !q.value(0).isNull())
        return q.value(0).toInt() + 1;
    return 1;
}

QVariant LookupValue(const QString &table, const QString &column, const QString &condition,
                     const QVariantList &binds)
{
    try {
        QSqlQuery q = runQuery("SELECT " + column + " FROM " + table + " WHERE " + condition, binds);
        if (q.next())
            return q.value(0);
    } catch (const DbError &e) {
        // A failure is logged and then folded into the same 0 as no match, so callers cannot tell
        // the two apart.
        qCWarning(lcKesta) << "lookup of" << column << "in" << table << "answered 0:" << e.text();
    }
    return QVariant(0);
}

QVariant LookupLastValue(const QString &table, const QString &column, const QString &condition,
                         const QString &orderColumn, const QVariantList &binds)
{
    try {
        // Last row in ascending order is the first in descending order.
        QSqlQuery q = runQuery("SELECT " + column + " FROM " + table + " WHERE " + condition
                                   + " ORDER BY " + orderColumn + " DESC LIMIT 1",
                               binds);
        if (q.next())
            return q.value(0);
    } catch (const DbError &e) {
        qCWarning(lcKesta) << "lookup of the last" << column << "in" << table << "answered 0:" << e.text();
    }
    return QVariant(0);
}

double SumColumn(const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = runQuery(sql, binds);
    double total = 0;
    // Every row's first column is added, not only the first row's: rows 2.5, 'x' and 4 give 6.5.
    while (q.next()) {
        bool ok = false;
        const double v = q.value(0).toDouble(&ok);
        if (ok)
            total += v;
    }
    return total;
}

QString SumColumnText(const QString &sql, const QVariantList &binds)
{
    // Fixed two decimals and no grouping, so 1234.5 becomes "1234.50".
    return QString::number(SumColumn(sql, binds), 'f', 2);
}

QString NewLotKey(int length, const QString &firstTable, const QString &secondTable,
                  QRandomGenerator *rng)
{
    if (!rng)
        rng = QRandomGenerator::global();
    for (;;) {
        QString key;
        key.reserve(length);
        for (int i = 0; i < length; ++i) {
            // The first character is always a letter, and each later one is a letter or a digit
            // with even odds; a length of 3 could give "Q7K".
            const bool letter = (i == 0) || rng->bounded(2) == 0;
            key += letter ? QChar('A' + rng->bounded(26)) : QChar('0' + rng->bounded(10));
        }
        // A key already in either table is thrown away and a new one drawn, so the loop ends only
        // on an unused key.
        if (CountRows(firstTable, "RNDT=?", {key}) > 0)
            continue;
        // A blank or whitespace-only secondTable skips the second check.
        if (!secondTable.trimmed().isEmpty() && CountRows(secondTable, "RNDT=?", {key}) > 0)
            continue;
        return key;
    }
}
