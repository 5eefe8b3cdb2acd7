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

StockIssueMessage critical(const QString &focus, const QString &text, const QString &title)
{
    return {Messenger::Icon::Critical, title, text, focus};
}

StockIssueMessage info(const QString &focus, const QString &text, const QString &title)
{
    return {Messenger::Icon::Information, title, text, focus};
}

const QString kDateOutText = QStringLiteral("تاريخ خارجہ تاريخ داخلہ کے بعد والا ہونا چاہئيے");
const QString kDateOutTitle = QStringLiteral("تاريخ خارجہ غلط ہے");
} // namespace

StockIssueMessage lotPickerChecks(const QString &supplierText)
{
    if (blank(supplierText))
        return critical("Text1", "سپلائير کا اندراج کريں", "سپلائير");
    if (CountRows("Supplier", "SID=?", {LeadingInt(supplierText)}) == 0)
        return critical("Text1", "يہ سپلائير رکارڈ ميں موجود نہيں ہے", "سپلائير");
    return {};
}

StockIssueMessage noOpenLots()
{
    return critical("Text3", "اس سپلائير کاکوئي سٹاک موجود نہيں ہے ", "سٹاک موجود نہيں");
}

StockIssueMessage lotAlreadyListed()
{
    return critical("MSS", "يہ سٹاک پہلے سے ہي درج ہو چکا ہے", "دوبارہ");
}

StockIssueMessage rateEnter(const QString &rate)
{
    if (blank(rate) || LeadingNumber(rate) <= 0)
        return info("Text8", "ريٹ کا اندراج کريں", "ريٹ");
    return {};
}

StockIssueMessage dateOutWarning(const QDate &dateIn, const QDate &dateOut)
{
    if (dateOut <= dateIn)
        return critical("", kDateOutText, kDateOutTitle);
    return {};
}

StockIssueMessage otherSuppliersLot()
{
    return critical("Text3", "يہ سٹاک اس سپلائير کا نہيں ہے", "سٹاک");
}

StockIssueMessage lineChecks(const StockIssueLine &l, const QString &supplierText)
{
    if (StockIssueMessage m = rateEnter(l.rate); !m.passed())
        return m;
    if (blank(l.key) || CountRows("Stockin", "RNDT=?", {l.key}) == 0)
        return critical("Text3", "سٹاک کا صحيح اندراج کريں", "سٹاک");
    if (CountRows("Stockin s INNER JOIN StinM m ON m.InvNo = s.InvNo", "s.RNDT=? AND m.SID=?",
                  {l.key, LeadingInt(supplierText)})
        == 0)
        return otherSuppliersLot();
    // Leaving on the day of arrival is allowed here.
    if (l.dateOut < l.dateIn)
        return critical("DTC", kDateOutText, kDateOutTitle);
    if (LeadingNumber(l.qty) > LeadingNumber(l.balance))
        return info("Text12", "يہ تعداد بقايا تعداد سے زيادہ نہيں ہو سکتي", "تعداد");
    // A figure below zero, or a fraction that issues no whole bag, would turn
    // the lot and the rent round. An empty box writes a line that sends
    // nothing out and charges nothing.
    const double qty = LeadingNumber(l.qty);
    if (qty < 0 || (qty > 0 && roundHalfEven(qty) <= 0))
        return info("Text12", "تعداد کا اندراج کريں", "تعداد");
    if (LeadingNumber(l.days) <= 0 || LeadingNumber(l.extension) < 0)
        return critical("Text3", "سٹاک کا صحيح اندراج کريں", "سٹاک");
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
