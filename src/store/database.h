#pragma once

#include <QSqlDatabase>
#include <QString>

// The one connection the whole program shares.
inline constexpr const char *kConnectionName = "DbConnection";

namespace Database {

// DataBase/KestaData.db beside the program when that folder exists (portable
// installs), otherwise under the XDG data folder.
QString defaultPath();

// Opens (creating when absent) the database at path as DbConnection, registers
// the look-alike folding function and applies pending migrations. ":memory:"
// gives a fresh in-memory database. On failure returns false with the reason.
bool open(const QString &path, QString *error);

// Closes and removes DbConnection.
void close();

QSqlDatabase connection();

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
