#pragma once

#include "stockin/stockdocument.h"

#include <QDate>
#include <QString>
#include <QVariant>

// One line of the entry row, as the user typed it.
struct StockInLine
{
    int sno = 0;
    QString key;        // lot key (RNDT)
    QDate dateIn;
    QString vreg;
    QString company;
    QString marka;
    QString pack;
    QString size;
    QString rate;
    QString days;
    QString extension;
    int godownId = 0;   // 0: none chosen
    QString godownName;
    QString qty;
};

// What EditStockIn shows after copying an invoice into the working table.
struct ReopenedInvoice : ReopenedDocument
{
    int invNo = 0;
};

// The working table TempStockIn: the lines of the invoice being written. It
// serves one stock-in screen at a time.
namespace StockInWorkTable {

void clear();
// Rewrites the line with line.key, or adds it with number line.sno; a changed
// line keeps its number.
void writeLine(const StockInLine &line);
// Removes line sno and moves the later lines down by one.
void deleteLine(int sno);
// The stored line with this key; sno 0 when there is none.
StockInLine line(const QString &key);
int nextLineNo();
int lineCount();
// Loading charge of the lines: Qty x the packing's LU; lines whose packing is
// unknown add nothing.
double loadingTotal();
// A lot key unique among the working lines and the stored lots.
QString newLotKey();
// The lines grid, newest first.
QString gridSql();

// EditStockIn: empties the table and copies invoice invNo's lots into it with
// their numbers and keys. found is false when the invoice has no lots.
ReopenedInvoice reopen(int invNo);

} // namespace StockInWorkTable
