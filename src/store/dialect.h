#pragma once

#include <QString>

// The few statements whose text differs between the engines.
namespace Dialect {

// Whether DbConnection talks to a server rather than a SQLite file.
bool isServer();

// Locks the rows of table whose keyColumn is one of count bound keys until
// the transaction ends, in key order, so two writers meet in the same order
// and neither waits for the other in a circle. Empty on SQLite, where the
// write transaction already holds the whole file.
QString lockRowsSql(const QString &table, const QString &keyColumn, int count);

// Takes one bound number as a lock held until the transaction ends, for a
// series of document numbers no row stands for yet. Empty on SQLite.
QString seriesLockSql();

} // namespace Dialect
