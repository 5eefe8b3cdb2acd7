/*
 * Builds the Refusal values that stock-in and stock-issue checks share. A default Refusal means
 * the check passed. Each failure is critical and carries the objectName of the box concerned, such
 * as Text1, Text3 or Combo4.
 */
#include "stock/stockchecks.h"

#include "stock/stocktexts.h"
#include "store/queries.h"
#include "store/textutil.h"

namespace StockChecks {

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

Refusal alreadySaved()
{
    return Refusal::information(StockTexts::savedTitle, StockTexts::alreadySaved);
}

Refusal supplier(const QString &supplierText)
{
    if (blank(supplierText))
        return Refusal::critical(StockTexts::supplierTitle, StockTexts::enterSupplier, "Text1");
    // The supplier is looked up in the Supplier table by the number at the start of the box text.
    if (CountRows("Supplier", "SID=?", {LeadingInt(supplierText)}) == 0)
        return Refusal::critical(StockTexts::supplierTitle, StockTexts::unknownSupplier, "Text1");
    return {};
}

Refusal lines(int lineCount)
{
    if (lineCount == 0)
        return Refusal::critical(StockTexts::itemTitle, StockTexts::enterItem, "Text3");
    return {};
}

Refusal contractor(int cid)
{
    // Zero and negative ids both count as no contractor chosen.
    if (cid <= 0)
        return Refusal::critical(StockTexts::contractorTitle, StockTexts::chooseContractor, "Combo4");
    return {};
}

} // namespace StockChecks
