#pragma once

#include "ui/screenkit.h"

#include <QList>

class FlexGrid;
class QPushButton;
class QWidget;

// Pieces the stock-issue entry screen and its viewer share.
namespace StockIssueForm {

// Grid columns of the lines statements: serial, SNO, RNDT, DateIn, Pack,
// PSize, Marka, PDays, EDays, BQty, DateOut, TDays, Rate, QtyOut, Total.
const QList<int> &gridTwips();
// The captions over the visible columns, in grid order.
QList<ScreenKit::Column> lineCaptions();
// Lines grid look: no heading row, tall rows, dates left to right.
void setupLinesGrid(FlexGrid *grid);
// Makes screen an Urdu screen named formName with the window title caption
// and puts a frame FrMn, centred whatever the window's width, under a title
// line. Returns the frame; its layout is a QVBoxLayout.
QWidget *mainFrame(QWidget *screen, const QString &formName, const QString &caption,
                   const QString &title);
// A button with room on both sides of its Nastaliq caption.
QPushButton *button(const QString &name, const QString &caption, QWidget *parent);
// Widths and alignments after the grid has been filled.
void formatLines(FlexGrid *grid);

} // namespace StockIssueForm
