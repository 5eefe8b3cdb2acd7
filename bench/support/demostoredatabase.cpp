/*
 * Supplies a cached ten-season demo store built by DemoStore::build on the open connection, sized
 * by an environment scale, and reports the last day anything was posted.
 */
#include "demostoredatabase.h"

#include "admin/demostore.h"
#include "store/database.h"
#include "store/queries.h"

#include <QSqlQuery>

#include <stdexcept>

namespace {

constexpr int kSeasons = 10;

double scale()
{
    bool ok = false;
    const double s = qEnvironmentVariable("KESTA_DEMO_SCALE").toDouble(&ok);
    // A missing, non-numeric, zero or negative value falls back to 1.0.
    return ok && s > 0 ? s : 1.0;
}

QString cacheFile()
{
    // The scale is part of the name, so each scale keeps its own cache file, such as "10x0.5" for
    // 0.5.
    return QStringLiteral("/tmp/kesta-bench-demostore-%1x%2-v1.db").arg(kSeasons).arg(scale());
}

void build()
{
    QSqlDatabase db = Database::connection();
    QString error;
    if (!DemoStore::build(db, DemoOptions{kSeasons, 1, scale()}, &error))
        throw std::runtime_error("the demo store failed: " + error.toStdString());
}

} // namespace

DemoStoreDatabase::DemoStoreDatabase() : m_db(cacheFile(), build) {}

QDate DemoStoreDatabase::lastDay()
{
    // Compares only the date part of each timestamp and takes the later of the newest stock-in and
    // stock-out days.
    QSqlQuery q = runQuery("SELECT MAX(d) FROM (SELECT MAX(substr(DateIn, 1, 10)) AS d FROM Stockin"
                           " UNION ALL SELECT MAX(substr(DateOut, 1, 10)) FROM StockIssue)");
    return q.next() ? QDate::fromString(q.value(0).toString(), Qt::ISODate) : QDate::currentDate();
}
