#include "stock/stockworktable.h"

#include "store/queries.h"
#include "store/transaction.h"

namespace WorkLines {

void clear(const char *table)
{
    execSql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
}

int nextLineNo(const char *table)
{
    return NextNumber(table, "SNO");
}

int lineCount(const char *table)
{
    return CountRows(table, "1=1");
}

bool hasLine(const char *table, const QString &key)
{
    return CountRows(table, "RNDT=?", {key}) > 0;
}

void deleteLine(const char *table, const char *column, const QVariant &value)
{
    const QString t = QLatin1String(table);
    const QString where = QLatin1String(column) + QStringLiteral("=?");
    TransactionGuard guard;
    const int sno = LookupValue(t, "SNO", where, {value}).toInt();
    execSql("DELETE FROM " + t + " WHERE " + where, {value});
    if (sno > 0)
        execSql("UPDATE " + t + " SET SNO=SNO-1 WHERE SNO>?", {sno});
    guard.commit();
}

double chargeTotal(const char *table, const char *qtyColumn)
{
    const QString t = QLatin1String(table);
    return SumColumn("SELECT Packing.LU * " + t + "." + QLatin1String(qtyColumn) + " AS LUamt FROM " + t
                     + " INNER JOIN Packing ON " + t + ".Pack = Packing.PName");
}

ReopenedDocument reopen(const char *table, const QString &select, int lineColumns, const QString &insert,
                        int no)
{
    TransactionGuard guard;
    clear(table);
    const ReopenedDocument doc = StockDocument::copyLines(select, lineColumns, insert, no);
    guard.commit();
    return doc;
}

} // namespace WorkLines
