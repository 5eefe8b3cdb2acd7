#pragma once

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

// The invoice header as the viewer shows it.
struct InvoiceLog
{
    bool found = false;
    int supplierId = 0;
    QString supplierName;
    QString supplierAddress;
    QString supplierContact;
    QDate date;
    QString contractorName;
    QString contractorAddress;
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

InvoiceLog invoiceLog(int invNo);
// The number a new invoice would get now.
int nextInvoiceNo();
// Highest invoice number, 0 when there is none.
int lastInvoiceNo();
// The viewer's lines grid, oldest first; bind the invoice number.
QString viewerGridSql();

} // namespace StockInLookup
