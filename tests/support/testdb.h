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
