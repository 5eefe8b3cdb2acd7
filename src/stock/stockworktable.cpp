/*
 * Works on a stock working table by its name: clearing it, numbering and counting its lines,
 * deleting a line and renumbering the rest, finding a line by lot key, totalling contractor
 * charges, and refilling it from a saved document. deleteLine and reopen each run their statements
 * under one TransactionGuard and commit only after the last one.
 */
#include "stock/stockworktable.h"

#include "store/queries.h"
#include "store/textutil.h"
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
    // The always-true condition makes CountRows count every line.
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
    // SNO is read before the delete, while the row still exists; 0 means no line matched, and
    // nothing is renumbered.
    const int sno = LookupValue(t, "SNO", where, {value}).toInt();
    execSql("DELETE FROM " + t + " WHERE " + where, {value});
    if (sno > 0)
        execSql("UPDATE " + t + " SET SNO=SNO-1 WHERE SNO>?", {sno});
    guard.commit();
}

QSqlQuery findLine(const QString &select, const QString &key, StockLine *l, QString (*number)(const QVariant &))
{
    QSqlQuery q = runQuery(select, {key});
    if (!q.next())
        return q; // not on a row: isValid() is false
    l->sno = q.value(0).toInt();
    l->key = q.value(1).toString();
    l->dateIn = parseIsoDate(q.value(2));
    l->marka = q.value(3).toString();
    l->pack = q.value(4).toString();
    l->size = valueText(q.value(5));
    l->rate = number(q.value(6));
    l->days = number(q.value(7));
    l->extension = number(q.value(8));
    l->qty = number(q.value(9));
    return q;
}

double chargeTotal(const char *table, const char *qtyColumn)
{
    const QString t = QLatin1String(table);
    // The inner join drops lines whose Pack has no Packing row; 10 units of a packing whose LU is
    // 5 add 50.
    return SumColumn("SELECT Packing.LU * " + t + "." + QLatin1String(qtyColumn) + " AS LUamt FROM " + t
                     + " INNER JOIN Packing ON " + t + ".Pack = Packing.PName");
}

ReopenedDocument reopen(const char *table, const QString &view, const QString &numberColumn,
                        const QStringList &columns, int no)
{
    const QString list = columns.join(", ");
    const QString select = "SELECT " + list + ", SID, SName, SAddress, Contact, CID, Dat FROM " + view + " WHERE "
                           + numberColumn + "=? ORDER BY SNO";
    QStringList marks;
    // One placeholder per copied column: columns {A, B} give VALUES (?,?), filled in the select's
    // column order.
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = "INSERT INTO " + QLatin1String(table) + " (" + list + ") VALUES (" + marks.join(',') + ")";
    TransactionGuard guard;
    clear(table);
    const ReopenedDocument doc = StockDocument::copyLines(select, columns.size(), insert, no);
    guard.commit();
    return doc;
}

} // namespace WorkLines
