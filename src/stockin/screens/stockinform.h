#pragma once

#include "ui/screenkit.h"
#include "ui/supplierpicker.h"

#include <QDate>
#include <QList>
#include <QString>

struct AppContext;
struct ReopenedDocument;
class QComboBox;
class QLabel;
class QWidget;

// Pieces the stock screens share beyond the general screen kit.
namespace StockInForm {

// Column of the stock-in lines grids that holds the date.
constexpr int kLinesDateColumn = 3;

// The captions of the stock-in lines grid, in grid order.
QList<ScreenKit::Column> lineCaptions(const QList<int> &twips);

// The supplier statement of the supplier box, or the refusal when the box
// names no supplier.
void printStatement(AppContext &ctx, QWidget *screen, const QString &supplierText,
                    const QString &name, const QString &address, bool withHeading);

// Asks before unsaved lines are cleared, or go with the closed screen; true
// when nothing is unsaved or the user lets the lines go.
bool mayClear(AppContext &ctx, bool unsaved);
bool mayClose(AppContext &ctx, bool unsaved);
bool confirmSave(AppContext &ctx);
bool confirmLineDelete(AppContext &ctx);
// Prints a saved document; nothing when it was not found.
void printStored(AppContext &ctx, const ReportRequest &request);
// Asks "are you sure?" for a date more than a year from today; true when the
// date is near or the user keeps it.
bool confirmDate(AppContext &ctx, const QDate &date);

// Shows a reopened invoice or issue in the header: the supplier, the
// contractor (kept even when no longer listed), the number and the date.
void showReopened(const ReopenedDocument &doc, const SupplierPicker::SupplierBoxes &supplier,
                  QComboBox *contractor, QLabel *number, int no, QLabel *date);

} // namespace StockInForm
