#pragma once

class QRandomGenerator;

#include <QString>
#include <QVariant>
#include <QVariantList>

class QSqlQuery;

// Small single-question helpers over DbConnection. Table and column names come
// from code; every value travels as a bound parameter ("?" placeholders in the
// condition, values in binds). Routines that do not trap errors throw DbError.

// A value as it is bound: text in Unicode NFC, so a letter typed composed or
// as letter + mark is stored and searched as one.
QVariant boundValue(const QVariant &value);

// Prepares and runs sql with binds; throws DbError on failure.
QSqlQuery runQuery(const QString &sql, const QVariantList &binds = {});
// Runs a statement that returns no rows; throws DbError on failure.
void execSql(const QString &sql, const QVariantList &binds = {});

int CountRows(const QString &table, const QString &condition, const QVariantList &binds = {});
// Largest value plus one; 1 for an empty table.
int NextNumber(const QString &table, const QString &column);
int NextNumberWhere(const QString &table, const QString &column, const QString &condition,
                    const QVariantList &binds = {});
// First row's value; the number 0 when no row matches or the statement fails.
// A stored null comes back as a null QVariant.
QVariant LookupValue(const QString &table, const QString &column, const QString &condition,
                     const QVariantList &binds = {});
// Last row's value in orderColumn order; 0 when no row or on failure.
QVariant LookupLastValue(const QString &table, const QString &column, const QString &condition,
                         const QString &orderColumn, const QVariantList &binds = {});
// Sum of the first column (non-numbers add 0), in double precision.
double SumColumn(const QString &sql, const QVariantList &binds = {});
// The same sum as text "0.00".
QString SumColumnText(const QString &sql, const QVariantList &binds = {});
// Random key of length characters (first a letter, then letters or digits)
// found in neither table's RNDT. secondTable may be empty. A seeded rng
// gives the same keys again (demo stores); otherwise the global one.
QString NewLotKey(int length, const QString &firstTable, const QString &secondTable = {},
                  QRandomGenerator *rng = nullptr);
