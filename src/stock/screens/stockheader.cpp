/*
 * Builds the header frame of the stock entry screens. Every widget is created in the initializer
 * list as a const pointer member parented to the frame, then placed in a three-row grid. The look
 * supplies the button maker, some captions and some object names, so both entry screens share one
 * layout. The frame keeps a fixed height, and only grid columns 3 and 5 take spare width. The
 * owning screen fills the widgets; supplierBoxes hands four of them to the supplier picker.
 */
#include "stock/screens/stockheader.h"

#include "stock/stocktexts.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QComboBox *contractorList(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    // Combo4 is also the name StockChecks::contractor gives its refusal.
    combo->setObjectName("Combo4");
    combo->setMinimumHeight(ScreenKit::rowHeight(combo));
    return combo;
}

// The label is hidden and never placed in the grid, so key holds a value without taking room on
// screen.
QLabel *hiddenLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->hide();
    return label;
}
} // namespace

// Members are initialised in declaration order. look.button is called here for the ledger and
// statement buttons, so the look must carry a maker.
StockHeader::StockHeader(const StockHeaderLook &look, QWidget *parent)
    : QFrame(parent)
    , supplier(ScreenKit::lineBox("Text1", this))
    , supplierName(ScreenKit::valueLabel("Label2", this))
    , supplierAddress(ScreenKit::valueLabel("Label3", this))
    , contractor(contractorList(this))
    , ledger(look.button("Command777", StockTexts::ledger, this))
    , statement(look.button(look.statementName, StockTexts::report, this))
    , number(ScreenKit::valueLabel("Label4", this))
    , date(ScreenKit::valueLabel("Label5", this))
    , balanceCaption(ScreenKit::caption(look.balanceCaption, this))
    , supplierBalance(ScreenKit::valueLabel("Label6", this))
    , contractorBalance(ScreenKit::valueLabel("Label10", this))
    , charges(ScreenKit::valueLabel("Label9", this))
    , total(ScreenKit::valueLabel(look.totalName, this))
    , key(hiddenLabel("Label7", this))
{
    setObjectName("Frame1");
    setFrameShape(QFrame::StyledPanel);
    supplier->setMaximumWidth(twipsToPx(1500));
    // Without a name from the look, the caption keeps whatever name ScreenKit::caption gives it.
    if (!look.balanceCaptionName.isEmpty())
        balanceCaption->setObjectName(look.balanceCaptionName);

    // The grid spans columns 0 to 9. Supplier name, address and total span several cells, and
    // those spans must stay within the ten columns when cells are moved.
    auto *grid = new QGridLayout(this);
    auto caption = [this](const QString &text) { return ScreenKit::caption(text, this); };
    grid->addWidget(caption(StockTexts::supplierNumber), 0, 0);
    grid->addWidget(supplier, 0, 1);
    grid->addWidget(caption(StockTexts::name), 0, 2);
    grid->addWidget(supplierName, 0, 3, 1, 3);
    grid->addWidget(caption(look.numberCaption), 0, 6);
    grid->addWidget(number, 0, 7);
    grid->addWidget(caption(StockTexts::date), 0, 8);
    grid->addWidget(date, 0, 9);

    grid->addWidget(caption(StockTexts::details), 1, 0);
    grid->addWidget(supplierAddress, 1, 1, 1, 3);
    grid->addWidget(caption(StockTexts::contractor), 1, 4);
    grid->addWidget(contractor, 1, 5, 1, 2);
    grid->addWidget(ledger, 1, 7);
    grid->addWidget(statement, 1, 8, 1, 2);

    grid->addWidget(balanceCaption, 2, 0);
    grid->addWidget(supplierBalance, 2, 1);
    grid->addWidget(caption(StockTexts::formerBalance), 2, 2);
    grid->addWidget(contractorBalance, 2, 3);
    grid->addWidget(caption(StockTexts::currentAmount), 2, 4);
    grid->addWidget(charges, 2, 5);
    grid->addWidget(caption(StockTexts::overallBalance), 2, 6);
    grid->addWidget(total, 2, 7, 1, 3);
    // Only the columns holding the name, address and balance values (3) and the contractor combo
    // (5) grow when the window widens. The other cells keep their preferred widths.
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    // A fixed vertical policy keeps the header at its height, so the parent layout gives spare
    // height to its other widgets.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

SupplierPicker::SupplierBoxes StockHeader::supplierBoxes() const
{
    // Returns the number box, name, address and balance. showReopened fills them through these
    // same four fields.
    return {supplier, supplierName, supplierAddress, supplierBalance};
}
