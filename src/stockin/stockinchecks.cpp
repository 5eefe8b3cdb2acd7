/*
 * Checks for the stock-in entry row. Each returns an empty Refusal to pass, or one naming the
 * widget to blame. fieldEnter checks a single box when Enter is pressed, lineChecks checks the
 * whole line before it is written, and farDate asks about an implausible invoice date.
 * packingTerms and toggledExtension supply default values for the entry boxes. None of these
 * functions keep state, so they can be called in any order.
 */
#include "stockin/stockinchecks.h"

#include "stock/stockchecks.h"
#include "stock/stocktexts.h"
#include "stockin/stockintexts.h"
#include "stockin/stockinworktable.h"
#include "store/queries.h"
#include "store/textutil.h"

namespace StockInChecks {

bool isZero(const QString &text)
{
    return LeadingNumber(text) == 0;
}

// These refusals use the information icon, unlike the critical ones in lineChecks. Days refuses
// only zero here, and Extension only a blank box. Negative figures are caught by lineChecks when
// the line is added. Text9 and the remaining combos have no check on Enter.
Refusal fieldEnter(const QString &field, const QString &text)
{
    if (field == "Text3" && StockChecks::blank(text))
        return Refusal::information(StockInTexts::vehicleTitle, StockInTexts::enterVehicle, field);
    if (field == "Text4" && StockChecks::blank(text))
        return Refusal::information(StockInTexts::markaTitle, StockInTexts::enterMarka, field);
    if (field == "Combo2" && StockChecks::blank(text))
        return Refusal::information(StockInTexts::packingTitle, StockInTexts::enterPacking, field);
    if (field == "Text6" && StockChecks::blank(text))
        return Refusal::information(StockInTexts::sizeTitle, StockInTexts::enterSize, field);
    if (field == "Text5" && (StockChecks::blank(text) || LeadingNumber(text) <= 0))
        return Refusal::information(StockTexts::rateTitle, StockTexts::enterRate, field);
    if (field == "Text7" && (StockChecks::blank(text) || isZero(text)))
        return Refusal::information(StockInTexts::periodTitle, StockInTexts::enterDays, field);
    if (field == "Text8" && StockChecks::blank(text))
        return Refusal::information(StockInTexts::periodTitle, StockInTexts::enterExtension, field);
    return {};
}

// Blank text boxes are checked first, in the array's order, which means Text5 comes before Text6.
// The two list boxes come next, then the figures. So a line with a blank vehicle and a zero rate
// is refused for the vehicle.
Refusal lineChecks(const StockInLine &l)
{
    const std::pair<const char *, const QString *> texts[] = {
        {"Text3", &l.vreg}, {"Text4", &l.marka}, {"Text5", &l.rate}, {"Text6", &l.size},
        {"Text7", &l.days}, {"Text8", &l.extension}, {"Text9", &l.qty}};
    for (const auto &[field, value] : texts)
        if (StockChecks::blank(*value))
            return Refusal::critical(StockInTexts::incompleteTitle, StockInTexts::completeLine, field);
    if (StockChecks::blank(l.company))
        return Refusal::critical(StockInTexts::incompleteTitle, StockInTexts::completeList, "Combo1");
    if (StockChecks::blank(l.pack))
        return Refusal::critical(StockInTexts::incompleteTitle, StockInTexts::completeList, "Combo2");
    // A figure below zero would turn rent and balances round; a quantity
    // must leave at least one whole bag once rounded.
    if (LeadingNumber(l.days) <= 0)
        return Refusal::critical(StockInTexts::periodTitle, StockInTexts::completePeriod, "Text7");
    if (LeadingNumber(l.rate) <= 0)
        return Refusal::critical(StockTexts::rateTitle, StockInTexts::completeRate, "Text5");
    // A godown id of 0 or below means no godown was picked from the list.
    if (l.godownId <= 0)
        return Refusal::critical(StockInTexts::godownTitle, StockInTexts::enterGodown, "Combo3");
    // A quantity that rounds to 0, such as 0.4, is refused even though its text is not zero.
    if (roundHalfEven(LeadingNumber(l.qty)) <= 0)
        return Refusal::critical(StockTexts::quantityTitle, StockInTexts::enterQuantity, "Text9");
    // The extension may be 0, unlike days and rate; only a negative figure is refused.
    if (LeadingNumber(l.extension) < 0)
        return Refusal::critical(StockInTexts::periodTitle, StockInTexts::enterExtension, "Text8");
    return {};
}

Refusal farDate(const QDate &date, const QDate &today)
{
    // Books are caught up years late, so only a far past is questioned.
    if (date.isValid() && date >= today.addYears(-kPastYears) && date <= today.addYears(1))
        return {};
    // The window is inclusive at both ends and an invalid date also asks. For example, a date
    // exactly kPastYears back passes, but the day before it asks. The question names no field.
    return {Messenger::Icon::Question, StockTexts::farDateTitle, StockTexts::farDateQuestion, {}};
}

PackingTerms packingTerms(const QString &packName)
{
    return {valueText(LookupValue("Packing", "Rate", "PName=?", {packName})),
            valueText(LookupValue("Packing", "Excess", "PName=?", {packName}))};
}

QString toggledExtension(const QString &text)
{
    return LeadingNumber(text) == 1 ? QStringLiteral("7") : QStringLiteral("1");
}

} // namespace StockInChecks
