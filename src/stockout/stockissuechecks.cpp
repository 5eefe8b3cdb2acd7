#include "stockout/stockissuechecks.h"

#include "stockout/stockissueworktable.h"
#include "store/queries.h"
#include "store/textutil.h"

namespace StockIssueChecks {

namespace {
bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

const QString kDateOutText = QStringLiteral("تاريخ خارجہ تاريخ داخلہ کے بعد والا ہونا چاہئيے");
const QString kDateOutTitle = QStringLiteral("تاريخ خارجہ غلط ہے");
} // namespace

Refusal lotPickerChecks(const QString &supplierText)
{
    if (blank(supplierText))
        return Refusal::critical("سپلائير", "سپلائير کا اندراج کريں", "Text1");
    if (CountRows("Supplier", "SID=?", {LeadingInt(supplierText)}) == 0)
        return Refusal::critical("سپلائير", "يہ سپلائير رکارڈ ميں موجود نہيں ہے", "Text1");
    return {};
}

Refusal noOpenLots()
{
    return Refusal::critical("سٹاک موجود نہيں", "اس سپلائير کاکوئي سٹاک موجود نہيں ہے ", "Text3");
}

Refusal lotAlreadyListed()
{
    return Refusal::critical("دوبارہ", "يہ سٹاک پہلے سے ہي درج ہو چکا ہے", "MSS");
}

Refusal rateEnter(const QString &rate)
{
    if (blank(rate) || LeadingNumber(rate) <= 0)
        return Refusal::information("ريٹ", "ريٹ کا اندراج کريں", "Text8");
    return {};
}

Refusal dateOutWarning(const QDate &dateIn, const QDate &dateOut)
{
    if (dateOut <= dateIn)
        return Refusal::critical(kDateOutTitle, kDateOutText, "");
    return {};
}

Refusal otherSuppliersLot()
{
    return Refusal::critical("سٹاک", "يہ سٹاک اس سپلائير کا نہيں ہے", "Text3");
}

Refusal lineChecks(const StockIssueLine &l, const QString &supplierText)
{
    if (Refusal m = rateEnter(l.rate); !m.passed())
        return m;
    if (blank(l.key) || CountRows("Stockin", "RNDT=?", {l.key}) == 0)
        return Refusal::critical("سٹاک", "سٹاک کا صحيح اندراج کريں", "Text3");
    if (CountRows("Stockin s INNER JOIN StinM m ON m.InvNo = s.InvNo", "s.RNDT=? AND m.SID=?",
                  {l.key, LeadingInt(supplierText)})
        == 0)
        return otherSuppliersLot();
    // Leaving on the day of arrival is allowed here.
    if (l.dateOut < l.dateIn)
        return Refusal::critical(kDateOutTitle, kDateOutText, "DTC");
    if (LeadingNumber(l.qty) > LeadingNumber(l.balance))
        return Refusal::information("تعداد", "يہ تعداد بقايا تعداد سے زيادہ نہيں ہو سکتي", "Text12");
    // A figure below zero, or a fraction that issues no whole bag, would turn
    // the lot and the rent round. An empty box writes a line that sends
    // nothing out and charges nothing.
    const double qty = LeadingNumber(l.qty);
    if (qty < 0 || (qty > 0 && roundHalfEven(qty) <= 0))
        return Refusal::information("تعداد", "تعداد کا اندراج کريں", "Text12");
    if (LeadingNumber(l.days) <= 0 || LeadingNumber(l.extension) < 0)
        return Refusal::critical("سٹاک", "سٹاک کا صحيح اندراج کريں", "Text3");
    return {};
}

RentResult rent(const StockIssueLine &l)
{
    return StorageRent(l.dateIn, l.dateOut, LeadingNumber(l.days), LeadingNumber(l.extension),
                       LeadingNumber(l.rate), LeadingNumber(l.qty));
}

QString wholeText(double amount)
{
    const double whole = roundHalfAway(amount);
    return QString::number(whole == 0 ? 0.0 : whole, 'f', 0); // never "-0"
}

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
