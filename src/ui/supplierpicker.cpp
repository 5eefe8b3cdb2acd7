/*
 * Lets a clerk choose a supplier by number. lookUp searches on the number box's text and fills the
 * supplier boxes directly when it finds one match; on several it loads them into a hidden grid
 * shown over the area given to cover. takePicked copies the current row back into the boxes, moves
 * the focus on and hides the grid. create must run first, and the caller's filter watches the
 * grid's events.
 */
#include "ui/supplierpicker.h"

#include "stockin/stockinlookup.h"
#include "store/textutil.h"
#include "ui/flexgrid.h"
#include "ui/screenkit.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

namespace SupplierPicker {

namespace {
const char *const kCovers = "kestaCovers"; // the widget a shown picker lies over
} // namespace

FlexGrid *create(QWidget *parent, QObject *filter)
{
    auto *picker = new FlexGrid(parent);
    picker->setObjectName("MSS");
    picker->verticalHeader()->setDefaultSectionSize(ScreenKit::rowHeight(picker));
    picker->horizontalHeader()->setMinimumSectionSize(0);
    picker->setMinimumHeight(ScreenKit::rowHeight(picker) * 5);
    picker->hide();
    picker->installEventFilter(filter);
    return picker;
}

void formatPartyColumns(FlexGrid *picker)
{
    // Column 0 gets width 0 and takes no room; columns 1 to 5 hold what takePicked reads.
    const int widths[] = {0, 600, 3000, 3000, 2800, 1680};
    for (int c = 0; c < int(std::size(widths)); ++c)
        picker->setColWidth(c, widths[c]);
    picker->setColAlignment(1, Qt::AlignCenter);
    picker->setColAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
    picker->setColAlignment(3, Qt::AlignLeft | Qt::AlignVCenter);
    picker->setColAlignment(4, Qt::AlignCenter);
}

void cover(FlexGrid *picker, QWidget *area)
{
    picker->setProperty(kCovers, QVariant::fromValue(static_cast<QObject *>(area)));
}

void offer(FlexGrid *picker)
{
    if (auto *area = qobject_cast<QWidget *>(picker->property(kCovers).value<QObject *>())) {
        // The area's corner is mapped into the grid's parent so the grid lies exactly over it.
        picker->setGeometry(QRect(area->mapTo(picker->parentWidget(), QPoint(0, 0)), area->size()));
        picker->raise();
    }
    picker->show();
    picker->setCurrentRow(1);
    picker->setFocus();
}

void hide(FlexGrid *picker)
{
    if (!picker->isVisible())
        return;
    // The table is emptied before hiding; a grid already hidden is left untouched.
    picker->setTable({}, {});
    picker->hide();
}

bool lookUp(FlexGrid *picker, const SupplierBoxes &boxes, QWidget *next)
{
    const QList<SupplierMatch> found = StockInLookup::findSuppliers(boxes.number->text());
    if (found.isEmpty()) {
        hide(picker);
        return false;
    }
    // One match fills the boxes at once; true comes back only when the grid is shown.
    if (found.size() == 1) {
        const SupplierMatch &s = found.first();
        boxes.number->setText(QString::number(s.sid));
        boxes.name->setText(s.name);
        boxes.address->setText(addressWithContact(s.address, s.contact));
        // Never the exponent form a round REAL gives ("1e+05").
        boxes.balance->setText(valueText(s.balance));
        next->setFocus();
        return false;
    }
    FillGrid(StockInLookup::supplierPickerSql(), picker,
             StockInLookup::supplierSearchBinds(boxes.number->text()));
    formatPartyColumns(picker);
    offer(picker);
    return true;
}

void takePicked(FlexGrid *picker, const SupplierBoxes &boxes, QWidget *next)
{
    const int row = picker->currentRow();
    // With no row from 1 on, nothing is copied, yet the focus still moves on and the grid still
    // hides.
    if (row >= 1) {
        boxes.number->setText(picker->textMatrix(row, 1));
        boxes.name->setText(picker->textMatrix(row, 2));
        boxes.address->setText(addressWithContact(picker->textMatrix(row, 3), picker->textMatrix(row, 4)));
        boxes.balance->setText(picker->textMatrix(row, 5));
    }
    next->setFocus();
    hide(picker);
}

} // namespace SupplierPicker
