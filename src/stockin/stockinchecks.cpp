#include "stockin/stockinchecks.h"

#include "stockin/stockinworktable.h"
#include "store/queries.h"
#include "store/textutil.h"

namespace StockInChecks {

namespace {
bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}
} // namespace

bool isZero(const QString &text)
{
    return LeadingNumber(text) == 0;
}

Refusal fieldEnter(const QString &field, const QString &text)
{
    if (field == "Text3" && blank(text))
        return Refusal::information("گاڑي کا نمبر", "گاڑي کا نمبر درج کريں", field);
    if (field == "Text4" && blank(text))
        return Refusal::information("مارکہ", "مارکہ کا اندراج کريں", field);
    if (field == "Combo2" && blank(text))
        return Refusal::information("پيکنگ", "پيکنگ کا اندراج کريں", field);
    if (field == "Text6" && blank(text))
        return Refusal::information("سايئز", "سائيز کا اندراج کريں", field);
    if (field == "Text5" && (blank(text) || LeadingNumber(text) <= 0))
        return Refusal::information("ريٹ", "ريٹ کا اندراج کريں", field);
    if (field == "Text7" && (blank(text) || isZero(text)))
        return Refusal::information("مدت", "دنوں کي تعدادلکھيں", field);
    if (field == "Text8" && blank(text))
        return Refusal::information("مدت", "مدت اضافہ کا اندراج کريں", field);
    return {};
}

Refusal lineChecks(const StockInLine &l)
{
    const QString incomplete = "نا مکمل";
    const std::pair<const char *, const QString *> texts[] = {
        {"Text3", &l.vreg}, {"Text4", &l.marka}, {"Text5", &l.rate}, {"Text6", &l.size},
        {"Text7", &l.days}, {"Text8", &l.extension}, {"Text9", &l.qty}};
    for (const auto &[field, value] : texts)
        if (blank(*value))
            return Refusal::critical(incomplete, "اندراج مکمل کريں ", field);
    if (blank(l.company))
        return Refusal::critical(incomplete, "اندراج مکمل کريں", "Combo1");
    if (blank(l.pack))
        return Refusal::critical(incomplete, "اندراج مکمل کريں", "Combo2");
    // A figure below zero would turn rent and balances round; a quantity
    // must leave at least one whole bag once rounded.
    if (LeadingNumber(l.days) <= 0)
        return Refusal::critical("مدت", " مدت کااندراج مکمل کريں", "Text7");
    if (LeadingNumber(l.rate) <= 0)
        return Refusal::critical("ريٹ", " ريٹ کااندراج کريں", "Text5");
    if (l.godownId <= 0)
        return Refusal::critical("گودام", "گودام کا اندراج کريں", "Combo3");
    if (roundHalfEven(LeadingNumber(l.qty)) <= 0)
        return Refusal::critical("تعداد", " تعداد کااندراج  کريں", "Text9");
    if (LeadingNumber(l.extension) < 0)
        return Refusal::critical("مدت", "مدت اضافہ کا اندراج کريں", "Text8");
    return {};
}

Refusal farDate(const QDate &date, const QDate &today)
{
    // Books are caught up years late, so only a far past is questioned.
    if (date.isValid() && date >= today.addYears(-kPastYears) && date <= today.addYears(1))
        return {};
    return {Messenger::Icon::Question, "تاريخ",
            "يہ تاريخ آج سے ايک سال سے زيادہ دور ہے۔ کيا آپ کو يقين ہے؟", {}};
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
