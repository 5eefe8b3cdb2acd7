#pragma once

#include "store/dbtarget.h"

#include <QString>
#include <QStringList>

class QSqlDatabase;
class QSqlQuery;

// The SQL that differs between the two engines. Everything else the core runs
// is one text on both; what cannot be, is asked for here.
namespace Dialect {

using Engine = DbTarget::Engine;

// The engine behind a connection (DbConnection unless given).
Engine engine();
Engine engine(const QSqlDatabase &db);

// Starts the outermost write transaction. SQLite takes the file's write lock
// at once; PostgreSQL locks rows as they are written, so plain READ COMMITTED
// is enough and the postings lock what they change.
QString beginWrite(Engine e);

// A column, table or view definition written in SQLite's types, in the
// engine's: on PostgreSQL, case-insensitive text becomes citext, REAL a
// double and INTEGER a 64-bit integer (what SQLite stores).
QString definition(Engine e, const QString &sqliteDdl);
// The same for DbConnection.
QString definition(const QString &sqliteDdl);

// An INSERT that hands back the new row's key column: appends RETURNING on
// PostgreSQL. Read the key with insertedKey().
QString insertReturning(const QString &insert, const QString &keyColumn);
// The key an insertReturning() statement made; q has been run.
qint64 insertedKey(QSqlQuery &q);

// The names of a result's columns as the schema spells them. A server folds
// unquoted names to lower case; here they get back the case of the tables
// and views the migrations make; a name the statement quotes stays as it is.
QStringList columnNames(const QSqlQuery &query);

// PostgreSQL's kfold(text): the same folding as Database::foldLookAlikes,
// its letter lists taken from that routine so the two cannot drift.
QString foldFunctionSql();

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
