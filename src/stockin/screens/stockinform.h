#pragma once

#include <QList>
#include <QString>

#include <functional>

struct AppContext;
struct ReportRequest;
struct StockInMessage;
class FlexGrid;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Pieces the stock-in entry screen and its viewer share.
namespace StockInForm {

// Height of a box or grid row that holds Nastaliq text without clipping it.
int rowHeight(const QWidget *w);

// One caption over a column of the lines grid.
struct Column
{
    QString caption;
    int twips;
};
// The captions of the lines grid, in grid order.
QList<Column> lineCaptions(const QList<int> &twips);
// Puts the captions into row 0 of grid, one column each, at the grid's widths.
void addCaptions(QGridLayout *grid, const QList<Column> &columns, QWidget *parent);

QLabel *valueLabel(const QString &name, QWidget *parent);
QLineEdit *lineBox(const QString &name, QWidget *parent);
QPushButton *button(const QString &name, const QString &caption, QWidget *parent);

// Width that shows every column of a grid without a horizontal scroll bar.
int gridWidth(const QList<int> &twips);
// Lines grid look: no heading row, Nastaliq-tall rows.
void setupLinesGrid(FlexGrid *grid);

// Runs a screen action; a database error ends it with its text shown.
void run(AppContext &ctx, const std::function<void()> &action);
// Shows a refusal and gives its field the focus.
void refuse(AppContext &ctx, const StockInMessage &message, QWidget *screen);
// ShowReport, with a failure shown as an error.
void print(AppContext &ctx, const ReportRequest &request);
// The supplier statement of the supplier box, or the refusal when the box
// names no supplier.
void printStatement(AppContext &ctx, QWidget *screen, const QString &supplierText,
                    const QString &name, const QString &address, bool withHeading);
// The screen's own window: the child window around it when it has one.
void closeScreen(QWidget *screen);

} // namespace StockInForm
