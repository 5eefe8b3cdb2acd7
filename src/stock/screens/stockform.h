#pragma once

#include "ui/screenkit.h"
#include "ui/supplierpicker.h"

#include <QDate>
#include <QList>
#include <QString>

struct AppContext;
struct ReopenedDocument;
struct ReportRequest;
class FlexGrid;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// Pieces the stock-in and stock-issue screens and viewers share beyond the
// general screen kit.
namespace StockForm {

// Makes screen an Urdu screen named formName with the window title caption
// and puts a frame frameName, centred whatever the window's width, under a
// title line. Returns the frame; its layout is a QVBoxLayout.
QFrame *mainFrame(QWidget *screen, const QString &formName, const QString &caption,
                  const QString &frameName, const QString &title);
// A button with room on both sides of its Nastaliq caption.
QPushButton *roomyButton(const QString &name, const QString &caption, QWidget *parent);
// How a screen makes its buttons: ScreenKit::button or roomyButton.
using ButtonMaker = QPushButton *(*)(const QString &, const QString &, QWidget *);

// One button of a bar and the member that keeps it.
struct BarButton
{
    QString name;
    QString caption;
    QPushButton **button;
};
// Makes the buttons in order, which is their tab order too, into a new bar
// that ends in a stretch.
QHBoxLayout *buttonBar(ButtonMaker make, QWidget *parent, const QList<BarButton> &buttons);

// Captions paired with the widths of the columns under them, in order.
QList<ScreenKit::Column> columns(const QStringList &captions, const QList<int> &twips);
// Widths of the grid's columns, each centred but for leftColumns.
void formatColumns(FlexGrid *grid, const QList<int> &twips, const QList<int> &leftColumns);

// The supplier statement of the supplier box, or the refusal when the box
// names no supplier.
void printStatement(AppContext &ctx, QWidget *screen, const QString &supplierText,
                    const QString &name, const QString &address, bool withHeading);
// Prints a saved document; nothing when it was not found.
void printStored(AppContext &ctx, const ReportRequest &request);

// Asks before unsaved lines are cleared, or go with the closed screen; true
// when nothing is unsaved or the user lets the lines go.
bool mayClear(AppContext &ctx, bool unsaved);
bool mayClose(AppContext &ctx, bool unsaved);
bool confirmSave(AppContext &ctx);
bool confirmLineDelete(AppContext &ctx);
// Asks "are you sure?" for a date more than a year from today; true when the
// date is near or the user keeps it.
bool confirmDate(AppContext &ctx, const QDate &date);

// Shows a reopened invoice or issue in the header: the supplier, the
// contractor (kept even when no longer listed), the number and the date.
void showReopened(const ReopenedDocument &doc, const SupplierPicker::SupplierBoxes &supplier,
                  QComboBox *contractor, QLabel *number, int no, QLabel *date);

} // namespace StockForm
