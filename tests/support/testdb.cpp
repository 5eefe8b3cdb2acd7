#include "testdb.h"

#include "store/database.h"
#include "store/queries.h"

#include <QSqlQuery>
#include <QTest>

void openTestDatabase()
{
    QString error;
    if (!Database::open(":memory:", &error))
        qFatal("cannot open the test database: %s", qPrintable(error));
}

void sql(const QString &statement, const QVariantList &binds)
{
    execSql(statement, binds);
}

QVariant scalar(const QString &statement, const QVariantList &binds)
{
    QSqlQuery q = runQuery(statement, binds);
    return q.next() ? q.value(0) : QVariant();
}

QStringList column(const QString &statement, const QVariantList &binds, int col)
{
    QSqlQuery q = runQuery(statement, binds);
    QStringList values;
    while (q.next())
        values << q.value(col).toString();
    return values;
}
