#pragma once

// What must hold between the books' tables after any sequence of postings:
// each lot's quantities follow from its issues, each posted charge from its
// document line, each ledger's running balances from its entries, and each
// master balance from its ledger.

#include "store/queries.h"
#include "tablerows.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTest>


// A cell as text; whole REAL amounts read the same as integers.
inline QString cellText(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("null");
    bool isNumber = false;
    const double d = v.toDouble(&isNumber);
    if (isNumber && v.typeId() != QMetaType::QString)
        return QString::number(d, 'g', 15);
    return v.toString();
}

// Every row of a statement, cells joined by '|', sorted.
inline QStringList rowsOf(const QString &statement, const QVariantList &binds = {})
{
    QStringList rows;
    QSqlQuery q = runQuery(statement, binds);
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << cellText(q.value(c));
        rows << cells.join('|');
    }
    rows.sort();
    return rows;
}

// Everything a posting or a ledger save can touch.
inline QStringList postedState()
{
    return tableRows({"StinM", "Stockin", "IssM", "StockIssue", "ContAcc", "SuppAcc", "Contractor", "Supplier"});
}

struct LedgerShape
{
    const char *table;
    const char *key;
    const char *credit;
    const char *master;
    const char *balances;
    bool chronological; // contractor ledgers run in (Dat, InvNo) order
};

inline const LedgerShape kSupplierLedger{"SuppAcc", "SID", "AmtRec", "Supplier", "QSupBal", false};
inline const LedgerShape kContractorLedger{"ContAcc", "CID", "AmtPaid", "Contractor", "QContBal", true};

// Every account of the ledger: serials 1..n, each balance the one before plus
// due minus credit (this season's amounts are whole, so no rounding enters),
// and the master row and the balance view both holding the last balance.
inline void checkLedger(const LedgerShape &l)
{
    QSqlQuery accounts = runQuery(QStringLiteral("SELECT %1, Balance FROM %2").arg(l.key, l.master));
    while (accounts.next()) {
        const int account = accounts.value(0).toInt();
        QSqlQuery q = runQuery(QStringLiteral("SELECT SNO, AmtDue, %1, Balance, Dat, %2 FROM %3 WHERE %4=? ORDER BY SNO")
                                   .arg(l.credit, l.chronological ? "InvNo" : "0", l.table, l.key),
                               {account});
        int serial = 0;
        double balance = 0;
        QString lastPlace;
        while (q.next()) {
            QCOMPARE(q.value(0).toInt(), ++serial);
            balance += q.value(1).toDouble() - q.value(2).toDouble();
            QCOMPARE(q.value(3).toDouble(), balance);
            if (l.chronological) {
                const QString place = q.value(4).toString() + QString::asprintf("|%08d", q.value(5).toInt());
                QVERIFY2(place >= lastPlace, qPrintable(QString("%1 %2 out of date order").arg(l.key).arg(account)));
                lastPlace = place;
            }
        }
        QCOMPARE(accounts.value(1).toDouble(), balance);
        QCOMPARE(LookupValue(l.balances, "Bal", QString(l.key) + "=?", {account}).toDouble(), balance);
    }
}

// The cross-checks that hold after every step of the season.
inline void checkSubsystemsAgree()
{
    // Lots: issued = what the issue lines drew, balance = received - issued.
    QCOMPARE(rowsOf("SELECT RNDT, QtyIssue, QtyBal FROM Stockin"),
             rowsOf("SELECT s.RNDT, COALESCE(SUM(i.QtyOut), 0), s.Qty - COALESCE(SUM(i.QtyOut), 0)"
                    " FROM Stockin s LEFT JOIN StockIssue i ON i.RNDT = s.RNDT GROUP BY s.RNDT, s.Qty"));
    // One loading charge per lot, to the invoice's contractor, Qty x LU.
    QCOMPARE(rowsOf("SELECT InvNo, CID, Pack, Qty, AmtDue, AmtPaid FROM ContAcc WHERE Loc=1"),
             rowsOf("SELECT s.InvNo, m.CID, s.Pack, s.Qty, s.Qty * p.LU, 0 FROM Stockin s"
                    " JOIN StinM m ON m.InvNo = s.InvNo JOIN Packing p ON p.PName = s.Pack"));
    // One unloading charge per issue line, to the contractor.
    QCOMPARE(rowsOf("SELECT InvNo, CID, Pack, Qty, AmtDue, AmtPaid FROM ContAcc WHERE Loc=2"),
             rowsOf("SELECT i.IssNo, m.CID, i.Pack, i.QtyOut, i.QtyOut * p.LU, 0 FROM StockIssue i"
                    " JOIN IssM m ON m.IssNo = i.IssNo JOIN Packing p ON p.PName = i.Pack"));
    // One rent entry per issue, to its supplier, the sum of its lines' rent.
    QCOMPARE(rowsOf("SELECT RefNo, SID, AmtDue, AmtRec FROM SuppAcc WHERE LOC=1"),
             rowsOf("SELECT m.IssNo, m.SID, SUM(i.Total), 0 FROM IssM m JOIN StockIssue i ON i.IssNo = m.IssNo"
                    " GROUP BY m.IssNo"));
    checkLedger(kSupplierLedger);
    checkLedger(kContractorLedger);
}

// What several programs posting at once must still leave: no lot issued
// below zero, every header with its lines, and every issue line on a lot of
// the issue's own supplier.
inline void checkDocumentsWhole()
{
    QCOMPARE(rowsOf("SELECT RNDT FROM Stockin WHERE QtyBal < 0"), QStringList());
    QCOMPARE(rowsOf("SELECT 'issue ' || IssNo FROM IssM m WHERE NOT EXISTS"
                    " (SELECT 1 FROM StockIssue i WHERE i.IssNo = m.IssNo)"
                    " UNION ALL SELECT 'invoice ' || InvNo FROM StinM m WHERE NOT EXISTS"
                    " (SELECT 1 FROM Stockin s WHERE s.InvNo = m.InvNo)"),
             QStringList());
    QCOMPARE(rowsOf("SELECT i.IssNo || ' ' || i.RNDT FROM StockIssue i JOIN IssM m ON m.IssNo = i.IssNo"
                    " JOIN Stockin s ON s.RNDT = i.RNDT JOIN StinM sm ON sm.InvNo = s.InvNo"
                    " WHERE sm.SID <> m.SID"),
             QStringList());
}
