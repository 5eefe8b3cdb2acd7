#pragma once

#include "store/queries.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// Every row of tables in rowid order, one "Table: cell|cell|..." line each,
// to compare the books before and after.
inline QStringList tableRows(const QStringList &tables)
{
    QStringList rows;
    for (const QString &table : tables) {
        QSqlQuery q = runQuery(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < q.record().count(); ++c)
                cells << q.value(c).toString();
            rows << table + ": " + cells.join('|');
        }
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
