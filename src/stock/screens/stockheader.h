#pragma once

#include "stock/screens/stockform.h"
#include "ui/supplierpicker.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// How one entry screen's header differs from the other's.
struct StockHeaderLook
{
    QString numberCaption;       // caption of Label4
    QString statementName;       // the statement button
    QString balanceCaption;      // caption of the supplier balance
    QString balanceCaptionName;  // its objectName when the screen changes it
    QString totalName;           // the contractor's running total
    StockForm::ButtonMaker button;
};

// Frame1 of the stock entry screens: the supplier, the contractor with his
// ledger and statement buttons, the document's number and date, and the
// balances. Its boxes are the screen's to fill.
class StockHeader : public QFrame
{
public:
    StockHeader(const StockHeaderLook &look, QWidget *parent);

    SupplierPicker::SupplierBoxes supplierBoxes() const;

    QLineEdit *const supplier;           // Text1
    QLabel *const supplierName;          // Label2
    QLabel *const supplierAddress;       // Label3
    QComboBox *const contractor;         // Combo4
    QPushButton *const ledger;           // Command777
    QPushButton *const statement;
    QLabel *const number;                // Label4
    QLabel *const date;                  // Label5
    QLabel *const balanceCaption;
    QLabel *const supplierBalance;       // Label6
    QLabel *const contractorBalance;     // Label10
    QLabel *const charges;               // Label9: loading or unloading of the lines
    QLabel *const total;                 // contractor balance and charges
    QLabel *const key;                   // Label7, hidden
};
