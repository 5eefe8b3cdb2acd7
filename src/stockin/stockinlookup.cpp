#include "stockin/stockinlookup.h"

#include "stock/stocktexts.h"
#include "store/queries.h"
#include "store/textutil.h"

#include <QSqlQuery>

#include <algorithm>

namespace StockInLookup {

namespace {
const QString kSupplierWhere = " FROM Supplier WHERE SID=? OR kfold(SName) LIKE kfold(?) ORDER BY SName COLLATE URDU";
} // namespace

QVariantList supplierSearchBinds(const QString &text)
{
    return {LeadingInt(text), "%" + text.trimmed() + "%"};
}

QList<SupplierMatch> findSuppliers(const QString &text)
{
    QList<SupplierMatch> found;
    QSqlQuery q = runQuery("SELECT SID, SName, SAddress, Contact, Balance" + kSupplierWhere,
                           supplierSearchBinds(text));
    while (q.next())
        found << SupplierMatch{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString(), q.value(4)};
    return found;
}

QString supplierPickerSql()
{
    // The headings come from code, never from input: quoting them is enough.
    using namespace StockTexts;
    return QStringLiteral("SELECT SID AS \"%1\", SName AS \"%2\", SAddress AS \"%3\", Contact AS \"%4\","
                          " Balance AS \"%5\"")
               .arg(numberHeading, nameHeading, addressHeading, contactHeading, balanceHeading)
           + kSupplierWhere;
}

QVariant contractorBalance(int cid)
{
    return LookupValue("Contractor", "Balance", "CID=?", {cid});
}

DocumentLog invoiceLog(int invNo)
{
    return StockDocument::log(StockDocument::kLoading, invNo);
}

int nextInvoiceNo()
{
    // Loading charges outlive their invoice when the stock is cleared and the
    // ledgers kept; a number they still carry is not given again, or a re-save
    // of the new invoice would take them for its own.
    return std::max(NextNumber("StinM", "InvNo"),
                    NextNumberWhere("ContAcc", "InvNo", "Loc=?", {StockDocument::kLoading}));
}

int lastInvoiceNo()
{
    return LookupLastValue("StinM", "InvNo", "1=1", "InvNo").toInt();
}

QString viewerGridSql()
{
    return "SELECT SNO, RNDT, " + yearMonthDaySql("DateIn")
           + " AS Dated, VReg, CpName, Marka, Pack, PSize, PRate, PDays, EDays, GName, Qty"
             " FROM QStInDetail WHERE InvNo=? ORDER BY SNO";
}

} // namespace StockInLookup
