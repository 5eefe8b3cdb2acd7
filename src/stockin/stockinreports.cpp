/*
 * Builds print requests for stock-in. invoice hands the stored lots of a loading document to the
 * shared document printer. supplierStatement checks the supplier box and then fills a rptSuppAcc
 * request from that supplier's SuppAcc ledger rows.
 */
#include "stockin/stockinreports.h"

#include "stock/stocktexts.h"
#include "stockin/stockinlookup.h"
#include "store/queries.h"
#include "store/textutil.h"

#include <QDate>

namespace StockInReports {

ReportRequest invoice(int invNo, const QString &supplierLine, const QString &address,
                      const QString &dateText, bool withHeading)
{
    return StockDocument::printRequest(StockDocument::kLoading, invNo, {supplierLine, address, dateText},
                                       withHeading);
}

Refusal supplierStatement(const QString &supplierText, const QString &name, const QString &address, bool withHeading, ReportRequest *request)
{
    if (supplierText.trimmed().isEmpty())
        return Refusal::critical(StockTexts::supplierTitle, StockTexts::enterSupplier, "Text1");
    // Only the leading number of the box counts, so a box holding "12" followed by a name selects
    // supplier 12.
    const int sid = LeadingInt(supplierText);
    if (CountRows("Supplier", "SID=?", {sid}) == 0)
        return Refusal::critical(StockTexts::supplierTitle, StockTexts::unknownStatementSupplier, "Text1");
    // The request is filled only after both refusals have been passed; a refusal leaves it
    // untouched.
    request->layout = "rptSuppAcc";
    request->sql = "SELECT SNO, Dat, Details, AmtDue, AmtRec, Balance FROM SuppAcc WHERE SID=?"
                   " ORDER BY SNO, Dat";
    request->binds = {sid};
    request->withHeading = withHeading;
    // The name and address come from the caller as shown on screen. Only the balance is read fresh
    // from the Supplier table.
    request->captions = {{"Label7", name},
                         {"Label25", address},
                         {"Label14", showDate(QDate::currentDate())},
                         {"Label2", valueText(LookupValue("Supplier", "Balance", "SID=?", {sid}))}};
    return {};
}

} // namespace StockInReports
