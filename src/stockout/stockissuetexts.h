#pragma once

#include <QString>
#include <QStringList>

// The words of the stock-issue screens and rules that the stock-in ones do
// not share.
namespace StockIssueTexts {

inline const QString title = QStringLiteral("سٹاک خارجہ");
inline const QString viewerTitle = QStringLiteral("سٹاک خارجہ ويو");
inline const QString issueNumber = QStringLiteral("خارجہ نمبر:");
inline const QString currentBalance = QStringLiteral("موجودہ بقايا");
inline const QString openViewer = QStringLiteral("سٹاک ويو کھوليں");
inline const QString toEntry = QStringLiteral("سٹاک خارجہ کي طرف");
inline const QString edit = QStringLiteral("سٹاک خارجہ کي تبديلي");
inline const QString historyTip = QStringLiteral("Every change to this issue");
inline const QString historyTitle = QStringLiteral("سٹاک خارجہ %1 کا تاریخچہ");
inline const QString contractorLine = QStringLiteral("ٹھيکدار:   ");
inline const QString saved = QStringLiteral("رکارڈ محفوظ کيا گيا");
// The edit log's line for a saved issue: %1 its number, %2 the supplier.
inline const QString logSummary = QStringLiteral("سٹاک اِجرا %1، سپلائر %2");

// Captions of the lines grid's visible columns, in grid order.
inline const QStringList lineCaptions = {
    QStringLiteral("نمبر شمار"),   QStringLiteral("حوالہ نمبر"),  QStringLiteral("تاريخ اندراج"),
    QStringLiteral("پيکنگ"),       QStringLiteral("سائيز"),       QStringLiteral("مارکہ"),
    QStringLiteral("برائے مدت"),   QStringLiteral("نسبت "),       QStringLiteral("بقايا تعداد"),
    QStringLiteral("تاريخ اخراج"), QStringLiteral("کل مدت (دن)"), QStringLiteral("ريٹ"),
    QStringLiteral("تعداد خارجہ"), QStringLiteral("کل رقم")};

// Refusals of the lot picker, the entry row and the save.
inline const QString stockTitle = QStringLiteral("سٹاک");
inline const QString enterStock = QStringLiteral("سٹاک کا صحيح اندراج کريں");
inline const QString otherSuppliersLot = QStringLiteral("يہ سٹاک اس سپلائير کا نہيں ہے");
inline const QString noStockTitle = QStringLiteral("سٹاک موجود نہيں");
inline const QString noOpenLots = QStringLiteral("اس سپلائير کاکوئي سٹاک موجود نہيں ہے ");
inline const QString againTitle = QStringLiteral("دوبارہ");
inline const QString lotListed = QStringLiteral("يہ سٹاک پہلے سے ہي درج ہو چکا ہے");
inline const QString dateOutTitle = QStringLiteral("تاريخ خارجہ غلط ہے");
inline const QString dateOutBeforeIn = QStringLiteral("تاريخ خارجہ تاريخ داخلہ کے بعد والا ہونا چاہئيے");
inline const QString aboveBalance = QStringLiteral("يہ تعداد بقايا تعداد سے زيادہ نہيں ہو سکتي");
inline const QString enterQuantity = QStringLiteral("تعداد کا اندراج کريں");

} // namespace StockIssueTexts
