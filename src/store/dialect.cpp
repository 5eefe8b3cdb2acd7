#include "store/dialect.h"

#include "store/database.h"

#include <QSqlDatabase>
#include <QStringList>

namespace Dialect {

bool isServer()
{
    return Database::connection().driverName() == QLatin1String("QPSQL");
}

QString lockRowsSql(const QString &table, const QString &keyColumn, int count)
{
    if (!isServer() || count <= 0)
        return {};
    const QStringList marks(count, QStringLiteral("?"));
    return "SELECT " + keyColumn + " FROM " + table + " WHERE " + keyColumn + " IN (" + marks.join(", ")
           + ") ORDER BY " + keyColumn + " FOR UPDATE";
}

QString seriesLockSql()
{
    return isServer() ? QStringLiteral("SELECT pg_advisory_xact_lock(?)") : QString();
}

} // namespace Dialect
