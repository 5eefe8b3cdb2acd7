#pragma once

#include <QList>

class FlexGrid;

// The lines grid the stock-issue entry screen and its viewer share.
namespace StockIssueForm {

// Grid columns of the lines statements: serial, SNO, RNDT, DateIn, Pack,
// PSize, Marka, PDays, EDays, BQty, DateOut, TDays, Rate, QtyOut, Total.
const QList<int> &gridTwips();
// The date-in and date-out columns, which read left to right.
QList<int> dateColumns();
// Widths and alignments after the grid has been filled.
void formatLines(FlexGrid *grid);

} // namespace StockIssueForm
