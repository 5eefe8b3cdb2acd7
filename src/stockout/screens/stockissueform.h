#pragma once

#include "stockin/screens/stockinform.h"

#include <QList>

class FlexGrid;

// Pieces the stock-issue entry screen and its viewer share.
namespace StockIssueForm {

// Grid columns of the lines statements: serial, SNO, RNDT, DateIn, Pack,
// PSize, Marka, PDays, EDays, BQty, DateOut, TDays, Rate, QtyOut, Total.
const QList<int> &gridTwips();
// The captions over the visible columns, in grid order.
QList<StockInForm::Column> lineCaptions();
// Lines grid look: no heading row, tall rows, dates left to right.
void setupLinesGrid(FlexGrid *grid);
// Widths and alignments after the grid has been filled.
void formatLines(FlexGrid *grid);

} // namespace StockIssueForm
