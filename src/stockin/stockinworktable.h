#pragma once

#include "stock/stockworktable.h"

// One line of the stock-in entry row, as the user typed it.
struct StockInLine : StockLine
{
    QString vreg;
    QString company;
    int godownId = 0;   // 0: none chosen
    QString godownName;
};

// What EditStockIn shows after copying an invoice into the working table.
struct ReopenedInvoice : ReopenedDocument
{
    int invNo = 0;
};

// The working table TempStockIn: the lines of the invoice being written. It
// serves one stock-in screen at a time.
struct StockInWorkTable : StockWorkTable<StockInWorkTable>
{
    static constexpr const char *kTable = "TempStockIn";
    static constexpr const char *kQtyColumn = "Qty";
    // Column of the lines grids (gridSql, the viewer's) that holds the date.
    static constexpr int kGridDateColumn = 3;

    // Rewrites the line with line.key, or adds it with number line.sno; a
    // changed line keeps its number.
    static void writeLine(const StockInLine &line);
    // Removes line sno and moves the later lines down by one.
    static void deleteLine(int sno) { WorkLines::deleteLine(kTable, "SNO", sno); }
    // The stored line with this key; sno 0 when there is none.
    static StockInLine line(const QString &key);
    // Loading charge of the lines: Qty x the packing's LU.
    static double loadingTotal() { return chargeTotal(); }
    // A lot key unique among the working lines and the stored lots.
    static QString newLotKey();
    // The lines grid, newest first.
    static QString gridSql();

    // EditStockIn: empties the table and copies invoice invNo's lots into it
    // with their numbers and keys. found is false when the invoice has no lots.
    static ReopenedInvoice reopen(int invNo);
};
