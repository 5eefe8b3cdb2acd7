#pragma once

#include "ui/screenkit.h"

#include <QList>
#include <QString>

struct AppContext;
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

} // namespace StockInForm
