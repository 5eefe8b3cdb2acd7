#include "store/postinglocks.h"

#include "store/dialect.h"
#include "store/queries.h"

#include <QSqlQuery>
#include <QVariantList>

#include <algorithm>

namespace {
// Keys of one table, duplicates and empty keys dropped; the statement orders
// them, so the caller's order does not matter.
void lockRows(const QString &table, const QString &column, QVariantList keys)
{
    keys.erase(std::remove_if(keys.begin(), keys.end(), [](const QVariant &k) {
                   return k.isNull() || k.toString().isEmpty() || k.toString() == QLatin1String("0");
               }),
               keys.end());
    const QString sql = Dialect::lockRowsSql(table, column, int(keys.size()));
    if (sql.isEmpty())
        return;
    QSqlQuery q = runQuery(sql, keys);
    while (q.next()) {
    }
}

template<typename T>
QVariantList variants(const QList<T> &values)
{
    QVariantList list;
    for (const T &v : values)
        if (!list.contains(QVariant(v)))
            list << QVariant(v);
    return list;
}

// One lock number per series, in a range of its own among the database's
// advisory locks.
constexpr qint64 kSeriesBase = qint64(0x4b455354) << 16;
} // namespace

void PostingLocks::take() const
{
    if (!documentTable.isEmpty() && document > 0)
        lockRows(documentTable, documentTable == QLatin1String("IssM") ? "IssNo" : "InvNo", {document});
    QStringList lotKeys;
    for (const QString &key : lots)
        if (!lotKeys.contains(key, Qt::CaseInsensitive))
            lotKeys << key;
    lockRows("Stockin", "RNDT", variants(lotKeys));
    lockRows("Contractor", "CID", variants(contractors));
    lockRows("Supplier", "SID", variants(suppliers));
    lockRows("Bank", "BID", variants(banks));

    const QString seriesSql = Dialect::seriesLockSql();
    if (seriesSql.isEmpty())
        return;
    QList<Series> ordered = series;
    std::sort(ordered.begin(), ordered.end());
    for (Series s : std::as_const(ordered))
        runQuery(seriesSql, {kSeriesBase + int(s)}).finish();
}
