#pragma once

#include "stock/stockdocument.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// What a line of either working table holds, as the entry row shows it.
struct StockLine
{
    int sno = 0;
    QString key;        // lot key (RNDT)
    QDate dateIn;
    QString marka;
    QString pack;
    QString size;
    QString rate;
    QString days;       // agreed period (PDays)
    QString extension;  // extension basis (EDays)
    QString qty;
};

// What the working tables TempStockIn and TempStockIssue share: numbered
// lines (SNO), one per lot key (RNDT), each with a packing (Pack) whose LU
// rate charges the line's quantity to the contractor. Table and column names
// come from code only.
namespace WorkLines {

void clear(const char *table);
int nextLineNo(const char *table);
int lineCount(const char *table);
bool hasLine(const char *table, const QString &key);
// Removes the line whose column holds value and moves the later lines down
// by one.
void deleteLine(const char *table, const char *column, const QVariant &value);
// Sum of quantity column x the packing's LU; lines whose packing is unknown
// add nothing.
double chargeTotal(const char *table, const char *qtyColumn);
// Finds the line of lot key: the columns SNO, RNDT, DateIn, Marka, Pack,
// PSize, the rate, PDays, EDays and the quantity, then the table's own
// columns, fill line's shared fields, figures through number. Returns the
// query on that row; not valid (isValid()) when there is no such line.
QSqlQuery findLine(const QString &select, const QString &key, StockLine *line,
                   QString (*number)(const QVariant &));
// Empties the table and copies the columns of the saved lines of document
// no, as its detail view (with numberColumn) holds them, into the same
// columns of the table, as StockDocument::copyLines does; one transaction.
ReopenedDocument reopen(const char *table, const QString &view, const QString &numberColumn,
                        const QStringList &columns, int no);

// The same, as the kind's own reopened document with its number set in
// number when it was found.
template <typename Reopened>
Reopened reopenAs(int Reopened::*number, const char *table, const QString &view, const QString &numberColumn,
                  const QStringList &columns, int no)
{
    Reopened doc;
    static_cast<ReopenedDocument &>(doc) = reopen(table, view, numberColumn, columns, no);
    if (doc.found)
        doc.*number = no;
    return doc;
}

} // namespace WorkLines

// The shared calls of one working table; Table names it in kTable and its
// quantity column in kQtyColumn.
template <typename Table>
struct StockWorkTable
{
    static void clear() { WorkLines::clear(Table::kTable); }
    static int nextLineNo() { return WorkLines::nextLineNo(Table::kTable); }
    static int lineCount() { return WorkLines::lineCount(Table::kTable); }
    static double chargeTotal() { return WorkLines::chargeTotal(Table::kTable, Table::kQtyColumn); }
};
