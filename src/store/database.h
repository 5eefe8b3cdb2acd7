#pragma once

#include "store/dbtarget.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

// The one connection the whole program shares.
inline constexpr const char *kConnectionName = "DbConnection";

namespace Database {

// DataBase/KestaData.db beside the program when that folder exists (portable
// installs), otherwise under the XDG data folder.
QString defaultPath();

// Opens (creating when absent, owner-only) the database at path as connection
// name (DbConnection unless told), registers the look-alike folding function,
// applies pending migrations and makes this connection's own working tables.
// ":memory:" gives a fresh in-memory database. A file is checked (quick_check)
// before anything is written into it; damaged is set when that check or the
// first read fails. On failure returns false with the reason.
bool open(const QString &path, QString *error, bool *damaged = nullptr,
          const QString &name = QLatin1String(kConnectionName));

// Opens the books where target says. A SQLite target is the path-based open
// above. A PostgreSQL one connects with the QPSQL driver (the password from
// libpq's password file), makes the folding function and the Urdu collation,
// applies pending migrations under a lock that makes a second computer wait,
// and makes this connection's working tables.
bool open(const DbTarget &target, QString *error, bool *damaged = nullptr,
          const QString &name = QLatin1String(kConnectionName));

// The engine behind DbConnection.
DbTarget::Engine engine();

// Called with the path before migrations are applied to a database that
// already holds books; returning false stops the open with its error.
void setBeforeUpgrade(std::function<bool(const QString &path, QString *error)> hook);

// Closes and removes the connection.
void close(const QString &name = QLatin1String(kConnectionName));

// True while DbConnection has a transaction open.
bool inTransaction();

QSqlDatabase connection();

// Puts the connection's standing authorizer back (it keeps the edit log from
// being dropped or altered) after a caller borrowed the engine's one slot.
void restoreAuthorizer();

// Whether SQLite says the statement cannot change the database file. A
// statement that does not compile counts as writing.
bool isReadOnlyStatement(const QString &sql);

// Counts rows a statement wrote on a server connection, where the engine
// keeps no running total of its own.
void noteServerChanges(int rows);

// Rows written on DbConnection since it opened; a screen that shows figures
// compares it with the count it last read to know whether they went stale.
qint64 changeCount();

// Highest migration applied.
int schemaVersion();

// Brings an older database up to date: six statements, each by itself, every
// error ignored, no message. Safe to run any number of times.
void RunSchemaUpgrade();

// Folds Urdu/Arabic look-alike letters to one form and drops diacritics, so
// a search matches what the user cannot tell apart on screen. Registered on
// the connection as the SQL function kfold(text). The connection also has
// the collation URDU, which sorts names in dictionary order.
QString foldLookAlikes(const QString &text);

} // namespace Database
