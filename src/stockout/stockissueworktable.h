#pragma once

#include "stock/stockworktable.h"

#include <QVariant>

// One line of the entry row of the stock-issue screen, as shown; its qty is
// the quantity issued (QtyOut).
struct StockIssueLine : StockLine
{
    QDate dateOut;
    QString balance;    // lot balance when picked (BQty)
    QString totalDays;  // days kept (TDays)
    QString total;      // line rent
};

// A lot offered by the lot picker, with the balance this issue may draw.
struct PickedLot
{
    bool found = false;
    QString key;
    QDate dateIn;
    QString marka;
    QString pack;
    QString size;
    QString rate;
    QString days;
    QString extension;
    QString balance;
};

// What EditStockIssue shows after copying an issue into the working table.
struct ReopenedIssue : ReopenedDocument
{
    int issNo = 0;
    QString documentKey;  // the RNDT of the issue's rent entry; empty when it has none
};

// The working table TempStockIssue: the lines of the issue being written, one
// per lot. It serves one stock-issue screen at a time.
struct StockIssueWorkTable : StockWorkTable<StockIssueWorkTable>
{
    static constexpr const char *kTable = "TempStockIssue";
    static constexpr const char *kQtyColumn = "QtyOut";

    // Rewrites the line of lot line.key, keeping its number, or adds it as
    // line line.sno (the next free number when line.sno is taken by another
    // lot).
    static void writeLine(const StockIssueLine &line);
    // Removes the line of lot key and moves the later lines down by one.
    static void deleteLine(const QString &key) { WorkLines::deleteLine(kTable, "RNDT", key); }
    // The stored line of lot key; sno 0 when there is none.
    static StockIssueLine line(const QString &key);
    static bool hasLot(const QString &key) { return WorkLines::hasLine(kTable, key); }
    // Unloading charge of the lines: QtyOut x the packing's LU.
    static double unloadingTotal() { return chargeTotal(); }
    // Sum of the lines' rent.
    static double rentTotal();
    // A document key unique among the ledger entries and the stored issue lines.
    static QString newDocumentKey();
    // The lines grid, newest first.
    static QString gridSql();

    // The supplier's open lots for the lot picker, oldest first; binds from
    // lotPickerBinds. A reopened issue (issNo > 0) may draw again what it drew
    // before, so that quantity counts as open.
    static QString lotPickerSql();
    static QVariantList lotPickerBinds(int supplierId, int issNo);
    // The lot with key as the picker offers it; found is false when there is none.
    static PickedLot pickLot(const QString &key, int issNo);

    // EditStockIssue: empties the table and copies issue issNo's lines into it
    // as stored. found is false when the issue has no lines.
    static ReopenedIssue reopen(int issNo);
};
