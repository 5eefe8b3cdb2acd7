/*
 * Holds the checks and the derived figures of a stock-issue line. Each check returns a Refusal
 * that is empty when it passes, and lineChecks runs them in order, so the first failure is the one
 * reported. rent and wholeText turn a line's text boxes into its storage rent and the whole-number
 * text shown for it.
 */
#include "stockout/stockissuechecks.h"

#include "stock/stockchecks.h"
#include "stock/stocktexts.h"
#include "stockout/stockissuetexts.h"
#include "stockout/stockissueworktable.h"
#include "store/queries.h"
#include "store/textutil.h"

namespace StockIssueChecks {

Refusal lotPickerChecks(const QString &supplierText)
{
    return StockChecks::supplier(supplierText);
}

Refusal noOpenLots()
{
    return Refusal::critical(StockIssueTexts::noStockTitle, StockIssueTexts::noOpenLots, "Text3");
}

Refusal lotAlreadyListed()
{
    return Refusal::critical(StockIssueTexts::againTitle, StockIssueTexts::lotListed, "MSS");
}

Refusal rateEnter(const QString &rate)
{
    // A blank box, or a rate of 0 or less, is refused.
    if (StockChecks::blank(rate) || LeadingNumber(rate) <= 0)
        return Refusal::information(StockTexts::rateTitle, StockTexts::enterRate, "Text8");
    return {};
}

Refusal dateOutWarning(const QDate &dateIn, const QDate &dateOut)
{
    // Here a date out on the day of arrival also warns; lineChecks refuses only an earlier date
    // out.
    if (dateOut <= dateIn)
        return Refusal::critical(StockIssueTexts::dateOutTitle, StockIssueTexts::dateOutBeforeIn);
    return {};
}

Refusal otherSuppliersLot()
{
    return Refusal::critical(StockIssueTexts::stockTitle, StockIssueTexts::otherSuppliersLot, "Text3");
}

Refusal wrongLot()
{
    return Refusal::critical(StockIssueTexts::stockTitle, StockIssueTexts::enterStock, "Text3");
}

Refusal lineChecks(const StockIssueLine &l, const QString &supplierText)
{
    if (Refusal m = rateEnter(l.rate); !m.passed())
        return m;
    // The lot must exist in Stockin and belong to an invoice of this supplier.
    if (StockChecks::blank(l.key) || CountRows("Stockin", "RNDT=?", {l.key}) == 0)
        return wrongLot();
    if (CountRows("Stockin s INNER JOIN StinM m ON m.InvNo = s.InvNo", "s.RNDT=? AND m.SID=?",
                  {l.key, LeadingInt(supplierText)})
        == 0)
        return otherSuppliersLot();
    // Leaving on the day of arrival is allowed here.
    if (l.dateOut < l.dateIn)
        return Refusal::critical(StockIssueTexts::dateOutTitle, StockIssueTexts::dateOutBeforeIn, "DTC");
    if (LeadingNumber(l.qty) > LeadingNumber(l.balance))
        return Refusal::information(StockTexts::quantityTitle, StockIssueTexts::aboveBalance, "Text12");
    // A figure below zero, or a fraction that issues no whole bag, would turn
    // the lot and the rent round. An empty box writes a line that sends
    // nothing out and charges nothing.
    const double qty = LeadingNumber(l.qty);
    // Example: 0.4 rounds to 0 and is refused, and so is 0.5 under half-to-even rounding; 0
    // passes.
    if (qty < 0 || (qty > 0 && roundHalfEven(qty) <= 0))
        return Refusal::information(StockTexts::quantityTitle, StockIssueTexts::enterQuantity, "Text12");
    // Days of 0 or less, or a negative extension, are refused as a wrong lot.
    if (LeadingNumber(l.days) <= 0 || LeadingNumber(l.extension) < 0)
        return wrongLot();
    return {};
}

RentResult rent(const StockIssueLine &l)
{
    return StorageRent(l.dateIn, l.dateOut, LeadingNumber(l.days), LeadingNumber(l.extension),
                       LeadingNumber(l.rate), LeadingNumber(l.qty));
}

QString wholeText(double amount)
{
    // Example: -0.4 rounds to -0, which compares equal to 0 and so prints as "0".
    const double whole = roundHalfAway(amount);
    return QString::number(whole == 0 ? 0.0 : whole, 'f', 0); // never "-0"
}

// Builds a line straight from a picked lot, with its days and rent worked out as the entry row
// works them out from the same boxes.
StockIssueLine lineFromLot(const PickedLot &lot, int sno, const QDate &dateOut, const QString &qty)
{
    StockIssueLine l;
    l.sno = sno;
    l.key = lot.key;
    l.dateIn = lot.dateIn;
    l.dateOut = dateOut;
    l.pack = lot.pack;
    l.size = lot.size;
    l.marka = lot.marka;
    l.days = lot.days;
    l.extension = lot.extension;
    l.balance = lot.balance;
    l.rate = lot.rate;
    l.qty = qty;
    const RentResult r = rent(l);
    l.totalDays = QString::number(r.days);
    l.total = wholeText(r.total);
    return l;
}

} // namespace StockIssueChecks
