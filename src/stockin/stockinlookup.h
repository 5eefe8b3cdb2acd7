#pragma once

#include "stock/stockdocument.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

struct SupplierMatch
{
    int sid = 0;
    QString name;
    QString address;
    QString contact;
    QVariant balance;
};


namespace StockInLookup {

// Suppliers whose number is the box's number or whose name holds the box's
// text (look-alike letters folded), by name.
QList<SupplierMatch> findSuppliers(const QString &text);
// The same search for the picker grid, with Urdu headings; binds from
// supplierSearchBinds.
QString supplierPickerSql();
QVariantList supplierSearchBinds(const QString &text);

// The contractor's balance; 0 when there is no such contractor.
QVariant contractorBalance(int cid);

DocumentLog invoiceLog(int invNo);
// The number a new invoice would get now.
int nextInvoiceNo();
// Highest invoice number, 0 when there is none.
int lastInvoiceNo();
// The viewer's lines grid, oldest first; bind the invoice number.
QString viewerGridSql();

} // namespace StockInLookup
