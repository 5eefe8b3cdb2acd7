/*
 * The Urdu words for the stock-in entry screen and its viewer, plus a few English ones. They are
 * inline constants, so every file that includes this header shares one copy. Titles are paired
 * with messages to form the refusals that the checks and the save return.
 */
#pragma once

#include <QString>
#include <QStringList>

// The words of the stock-in screens and rules that the stock-issue ones do
// not share.
namespace StockInTexts {

inline const QString caption = QStringLiteral("سٹاک ان");
inline const QString title = QStringLiteral("سٹاک داخلہ");
// The viewer caption, viewer title, viewer invoice label, edit and toEntry texts are the ones
// look() passes to the invoice viewer.
inline const QString viewerCaption = QStringLiteral("سٹاک ان ويو");
inline const QString viewerTitle = QStringLiteral("سٹاک داخلہ ويو");
inline const QString invoiceNumber = QStringLiteral("انوائيس نمبر:");
inline const QString viewerInvoiceNumber = QStringLiteral("انوائس نمبر:");
inline const QString balance = QStringLiteral("بقايا:");
inline const QString openViewer = QStringLiteral("انوائيس ويو کھوليں");
inline const QString toEntry = QStringLiteral("انوائيس کي طرف");
inline const QString edit = QStringLiteral("Edit Stock in");
inline const QString historyTip = QStringLiteral("Every change to this invoice");
inline const QString historyTitle = QStringLiteral("سٹاک داخلہ %1 کا تاریخچہ");
// The viewer's contractor label shows this alone when no invoice log is found.
inline const QString loadingCaption = QStringLiteral("لوڈ انلوڈ:");
// The padding spaces are part of the text, because the viewer appends the contractor's name and
// address directly after it.
inline const QString contractorLine = QStringLiteral("      ٹھيکدار:     ");
inline const QString saved = QStringLiteral("انوائيس محفوظ کيا گيا");
// The edit log's line for a saved invoice: %1 its number, %2 the supplier.
inline const QString logSummary = QStringLiteral("سٹاک اِن بل %1، سپلائر %2");

// Captions of the lines grid, in grid order.
inline const QStringList lineCaptions = {
    QStringLiteral("نمبر شمار"), QStringLiteral("تاريخ"),      QStringLiteral("گاڑي کا نمبر"),
    QStringLiteral("کمپني کا نام"), QStringLiteral("مارکہ"),   QStringLiteral("پيکنگ"),
    QStringLiteral("سائيز"),      QStringLiteral("ابتدائي ريٹ"), QStringLiteral("برائےدن"),
    QStringLiteral("نسبت اضافہ"), QStringLiteral("گودام"),     QStringLiteral("تعداد")};

// Refusals of the entry row and the save.
inline const QString vehicleTitle = QStringLiteral("گاڑي کا نمبر");
// Each enter text is used by fieldEnter with the matching title above it. enterExtension is also
// used by lineChecks for a negative extension.
inline const QString enterVehicle = QStringLiteral("گاڑي کا نمبر درج کريں");
inline const QString markaTitle = QStringLiteral("مارکہ");
inline const QString enterMarka = QStringLiteral("مارکہ کا اندراج کريں");
inline const QString packingTitle = QStringLiteral("پيکنگ");
inline const QString enterPacking = QStringLiteral("پيکنگ کا اندراج کريں");
inline const QString sizeTitle = QStringLiteral("سايئز");
inline const QString enterSize = QStringLiteral("سائيز کا اندراج کريں");
// periodTitle is shared by the days and extension refusals, both on Enter and in the line checks.
inline const QString periodTitle = QStringLiteral("مدت");
inline const QString enterDays = QStringLiteral("دنوں کي تعدادلکھيں");
inline const QString enterExtension = QStringLiteral("مدت اضافہ کا اندراج کريں");
// incompleteTitle heads the refusals for blank boxes. completeLine is for text boxes and
// completeList for the company and packing lists.
inline const QString incompleteTitle = QStringLiteral("نا مکمل");
inline const QString completeLine = QStringLiteral("اندراج مکمل کريں ");
inline const QString completeList = QStringLiteral("اندراج مکمل کريں");
inline const QString completePeriod = QStringLiteral(" مدت کااندراج مکمل کريں");
inline const QString completeRate = QStringLiteral(" ريٹ کااندراج کريں");
inline const QString godownTitle = QStringLiteral("گودام");
inline const QString enterGodown = QStringLiteral("گودام کا اندراج کريں");
inline const QString enterQuantity = QStringLiteral(" تعداد کااندراج  کريں");
// The save refuses with this when a reopened invoice would leave a lot with less than has already
// been issued from it.
inline const QString belowIssued = QStringLiteral("خارج شدہ تعداد سے کم نہيں ہو سکتي");

} // namespace StockInTexts
