#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// A fresh database with the real migrations, as DbConnection: in memory on
// SQLite, or an emptied schema on the PostgreSQL server that KESTA_TEST_PG
// names. Call in init() of a test; every test starts from an empty schema.
void openTestDatabase();

// Whether openTestDatabase() opens the PostgreSQL server. A test about the
// SQLite file alone skips itself there.
bool testOnServer();

// Runs a statement with bound values; fails the current test on error.
void sql(const QString &statement, const QVariantList &binds = {});
// First column of the first row.
QVariant scalar(const QString &statement, const QVariantList &binds = {});
// One column of every row, as text.
QStringList column(const QString &statement, const QVariantList &binds = {}, int col = 0);

// Texts with every whole number written without ".0": SQL text of a REAL 10
// is "10.0" on SQLite and "10" on a server.
QStringList wholeNumbers(QStringList texts);

// A trigger called name that fails event ("INSERT", "UPDATE", "UPDATE OF Bal",
// "DELETE") on table with message, for the rows where condition holds (an
// expression over NEW./OLD. columns; empty: every row). Lets a test break a
// write halfway on either engine; allowWrites() removes it.
void refuseWrites(const QString &name, const QString &event, const QString &table, const QString &message,
                  const QString &condition = {});
void allowWrites(const QString &name, const QString &table);
