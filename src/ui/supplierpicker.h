#pragma once

class FlexGrid;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

// The picker grid (MSS) a screen shows under its header while a look-up
// offers several suppliers or contractors, and the supplier look-up of the
// stock screens' supplier box.
namespace SupplierPicker {

// A hidden picker grid with Nastaliq-tall rows; filter watches its keys and
// its focus.
FlexGrid *create(QWidget *parent, QObject *filter);
// Widths and alignments of the columns number, name, address, contact,
// balance.
void formatPartyColumns(FlexGrid *picker);
// Lays the picker over area (a sibling, such as the lines grid) whenever it
// is offered, instead of pushing the screen down in a layout.
void cover(FlexGrid *picker, QWidget *area);
// Shows the filled picker with its first row current and the focus in it.
void offer(FlexGrid *picker);
// Empties and hides the picker when it is shown.
void hide(FlexGrid *picker);

// The boxes a supplier look-up fills.
struct SupplierBoxes
{
    QLineEdit *number;
    QLabel *name;
    QLabel *address;
    QLabel *balance;
};

// Looks up the number box's number or part of a name: one supplier fills
// the boxes and gives next the focus, several are offered in the picker,
// none hides it. True when the picker was offered.
bool lookUp(FlexGrid *picker, const SupplierBoxes &boxes, QWidget *next);
// Takes the picker's current row, when there is one, into the boxes, gives
// next the focus and hides the picker.
void takePicked(FlexGrid *picker, const SupplierBoxes &boxes, QWidget *next);

} // namespace SupplierPicker
