#pragma once

#include "store/queries.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// Every row of tables, one "Table: cell|cell|..." line each, to compare the
// books before and after. Each table's rows are sorted: the order rows lie in
// is no part of the books. A server's own rowid column is left out.
inline QStringList tableRows(const QStringList &tables)
{
    QStringList rows;
    for (const QString &table : tables) {
        QStringList lines;
        QSqlQuery q = runQuery(QStringLiteral("SELECT * FROM %1").arg(table));
        const QSqlRecord record = q.record();
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < record.count(); ++c)
                if (record.fieldName(c) != QLatin1String("rowid"))
                    cells << q.value(c).toString();
            lines << table + ": " + cells.join('|');
        }
        lines.sort();
        rows << lines;
    }
    return rows;
}

// A payment of amount to contractor cid on date, as the first entry of his
// ledger, which the postings' walks must keep in its place.
inline void payContractor(int cid, const QString &date, double amount)
{
    execSql("INSERT INTO ContAcc (CID, Dat, SNO, Details, AmtDue, AmtPaid, Balance, Loc, InvNo, RNDT)"
            " VALUES (?, ?, 1, 'paid', 0, ?, ?, 0, 0, 'MANUAL1')",
            {cid, date, amount, -amount});
}
