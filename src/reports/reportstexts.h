/*
 * Holds the Urdu words of the reports screen as UTF-8 char arrays. The screen's text() helper
 * turns them into QString when it builds its controls, and the kPages table in reportsscreen.cpp
 * keeps them as plain const char pointers for its tab titles and captions.
 */
#pragma once

// The Urdu words of the reports: page titles and captions, the refusals of
// their criteria and the headings of the aging lists. UTF-8, so tables of
// plain strings can hold them too.
namespace ReportsTexts {

// kAll is what the printed lot-aging report puts in its heading when the aging godown list is left
// blank.
inline constexpr char kAll[] = "سب";
inline constexpr char kEverything[] = "تمام";
inline constexpr char kSupplier[] = "سپلائير";
// Refusal wordings come in pairs with the noun above them, one pair for each list or box a page
// can filter by; the vehicle box has its own wording for a blank entry.
inline constexpr char kSupplierMissing[] = "سپلائير موجود نہيں";
inline constexpr char kGodown[] = "گودام";
inline constexpr char kGodownMissing[] = "گودام موجود نہيں";
inline constexpr char kPacking[] = "پيکنگ";
inline constexpr char kPackingMissing[] = "پيکنگ موجود نہيں";
inline constexpr char kVehicleNumber[] = "گاڑي کا نمبر";
inline constexpr char kVehicleNumberBlank[] = "گاڑي کا نمبر ڈاليں";
inline constexpr char kContractor[] = "ٹھيکدار";
inline constexpr char kContractorMissing[] = "ٹھيکدار موجود نہيں";
inline constexpr char kCode[] = "کوڈ";
inline constexpr char kBalance[] = "بقايا";
inline constexpr char kOver180[] = "180 سے زيادہ";
inline constexpr char kDateIn[] = "تاريخ داخلہ";
inline constexpr char kMarking[] = "مارکہ";
inline constexpr char kDays[] = "دن";
inline constexpr char kQuantity[] = "تعداد";
inline constexpr char kRent[] = "کرايہ";
// Tab titles of pages 1 to 5 of ReportsPage; the godown page uses kGodown as its tab title.
inline constexpr char kSupplierStockTab[] = "سپلائير سٹاک";
inline constexpr char kStockInTab[] = "سٹاک داخلہ";
inline constexpr char kStockOutTab[] = "سٹاک خارجہ";
inline constexpr char kReceivedTab[] = "رقم وصولي";
inline constexpr char kPaidTab[] = "رقم ادئيگي";
// Captions ending in a colon label the controls on the criteria frames; kGodownCaption also labels
// the godown list on the aging page.
inline constexpr char kGodownNameCaption[] = "گودام کا نام:";
inline constexpr char kSupplierNameCaption[] = "سپلائيرکا نام:";
inline constexpr char kMarkingCaption[] = "مارکہ:";
inline constexpr char kSupplierCaption[] = "سپلائير:";
inline constexpr char kGodownCaption[] = "گودام:";
inline constexpr char kPackingCaption[] = "پيکنگ:";
inline constexpr char kVehicleCaption[] = "گاڑي:";
inline constexpr char kContractorCaption[] = "ٹھيکدار:";
// kScreenTitle is the window title, and kAgingTab names the tab that follows the six report pages.
inline constexpr char kScreenTitle[] = "رپورٹس";
inline constexpr char kAgingTab[] = "بقايا اور مدت";
inline constexpr char kByDate[] = "تاريخ";
inline constexpr char kFrom[] = "از:";
inline constexpr char kTo[] = "تا:";
// kShowList fills a grid and kSpreadsheet exports the aging grid to a workbook; the print buttons
// take their text from UiTexts instead.
inline constexpr char kShowList[] = "لسٹ دکھائيں";
inline constexpr char kSpreadsheet[] = "ايکسل";
inline constexpr char kDuesAging[] = "سپلائير کے بقايا کي عمر";
inline constexpr char kLotAging[] = "گودام ميں لاٹ کي مدت";

} // namespace ReportsTexts
