#pragma once

#include <QString>
#include <QVariantList>

class QSqlDatabase;
class QSqlQuery;

// Compiled statements of the open connection, kept by their SQL text so a
// statement a posting runs once per line is compiled once per session. A
// statement still being read when the same text runs again gets a second
// compiled copy, so nested use is safe. The rows come back through an
// ordinary forward-only QSqlQuery with the values Qt's own driver gives.
namespace StatementCache {

// Starts caching for db (an open SQLite connection); forgets any earlier one.
void attach(const QSqlDatabase &db);
// Finalizes every cached statement; must run before the connection closes.
// Queries still held by callers read as finished afterwards.
void detach();
bool attached();

// Prepares (or reuses), binds and runs sql; the first row, if any, is
// fetched as part of running it, so a write has happened on return. A
// failure comes back as an inactive query whose lastError() is valid.
QSqlQuery run(const QString &sql, const QVariantList &binds);

// Statements compiled since attach; lets tests see reuse.
int compiledCount();

} // namespace StatementCache
