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

StockInMessage info(const QString &field, const QString &text, const QString &title)
{
    return {Messenger::Icon::Information, title, text, field};
}

StockInMessage critical(const QString &field, const QString &text, const QString &title)
{
    return {Messenger::Icon::Critical, title, text, field};
}
} // namespace

bool isZero(const QString &text)
{
    return LeadingNumber(text) == 0;
}

StockInMessage fieldEnter(const QString &field, const QString &text)
{
    if (field == "Text3" && blank(text))
        return info(field, "گاڑي کا نمبر درج کريں", "گاڑي کا نمبر");
    if (field == "Text4" && blank(text))
        return info(field, "مارکہ کا اندراج کريں", "مارکہ");
    if (field == "Combo2" && blank(text))
        return info(field, "پيکنگ کا اندراج کريں", "پيکنگ");
    if (field == "Text6" && blank(text))
        return info(field, "سائيز کا اندراج کريں", "سايئز");
    if (field == "Text5" && (blank(text) || LeadingNumber(text) <= 0))
        return info(field, "ريٹ کا اندراج کريں", "ريٹ");
    if (field == "Text7" && (blank(text) || isZero(text)))
        return info(field, "دنوں کي تعدادلکھيں", "مدت");
    if (field == "Text8" && blank(text))
        return info(field, "مدت اضافہ کا اندراج کريں", "مدت");
    return {};
}

StockInMessage lineChecks(const StockInLine &l)
{
    const QString incomplete = "نا مکمل";
    const std::pair<const char *, const QString *> texts[] = {
        {"Text3", &l.vreg}, {"Text4", &l.marka}, {"Text5", &l.rate}, {"Text6", &l.size},
        {"Text7", &l.days}, {"Text8", &l.extension}, {"Text9", &l.qty}};
    for (const auto &[field, value] : texts)
        if (blank(*value))
            return critical(field, "اندراج مکمل کريں ", incomplete);
    if (blank(l.company))
        return critical("Combo1", "اندراج مکمل کريں", incomplete);
    if (blank(l.pack))
        return critical("Combo2", "اندراج مکمل کريں", incomplete);
    // A figure below zero would turn rent and balances round; a quantity
    // must leave at least one whole bag once rounded.
    if (LeadingNumber(l.days) <= 0)
        return critical("Text7", " مدت کااندراج مکمل کريں", "مدت");
    if (LeadingNumber(l.rate) <= 0)
        return critical("Text5", " ريٹ کااندراج کريں", "ريٹ");
    if (l.godownId <= 0)
        return critical("Combo3", "گودام کا اندراج کريں", "گودام");
    if (roundHalfEven(LeadingNumber(l.qty)) <= 0)
        return critical("Text9", " تعداد کااندراج  کريں", "تعداد");
    if (LeadingNumber(l.extension) < 0)
        return critical("Text8", "مدت اضافہ کا اندراج کريں", "مدت");
    return {};
}

StockInMessage farDate(const QDate &date, const QDate &today)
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
