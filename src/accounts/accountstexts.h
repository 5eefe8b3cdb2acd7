/*
 * Holds the Urdu texts of the ledger, bank and expenses screens as plain char arrays, grouped by
 * the screen that shows them. Being inline constexpr, each array has one definition shared by
 * every file that includes this header. The log lines at the end are templates whose numbered
 * placeholders are filled in order with QString::arg. For example, bankbook.cpp builds
 * kBankAccountLog from a bank id and name, and kBankEntryLog from a bank name, an entry number and
 * a detail.
 */
#pragma once

// The Urdu words of the ledgers, the bank and the expenses: titles, captions,
// refusals and questions. UTF-8, so tables of plain strings can hold them.
namespace AccountsTexts {

// Ledgers: the account box's refusals.
inline constexpr char kSupplier[] = "سپلائير";
// Each array holds UTF-8 bytes plus the terminating zero, so sizeof counts bytes rather than
// letters.
inline constexpr char kSupplierBlank[] = "سپلائير کا اندراج کريں";
inline constexpr char kSupplierMissing[] = "يہ سپلائير موجود نہيں? دوبارہ درج کريں";
inline constexpr char kContractor[] = "ٹھيکدار";
inline constexpr char kContractorBlank[] = "ٹھيکدار کا اندراج کريں";
inline constexpr char kContractorMissing[] = "يہ ٹھيکدار موجود نہيں? دوبارہ درج کريں";

// Ledgers: the entry's refusals.
inline constexpr char kAmount[] = "رقم";
// Shown when neither a paid nor a received amount is entered in a ledger entry.
inline constexpr char kPaidOrReceivedBlank[] = "وصولي يا ادئيگي کا اندراج کريں";
inline constexpr char kPayment[] = "ادائيگي";
inline constexpr char kPaymentBlank[] = "ادائيگي کا اندراج کريں";
inline constexpr char kDescription[] = "وضاحت";
inline constexpr char kDescriptionBlank[] = "وضاحت کا اندراج کريں";

// Ledger screens.
inline constexpr char kSupplierLedgerTitle[] = "سپلائير کا کھاتہ";
// The title, heading and captions that follow are the fixed labels of the supplier and contractor
// ledger forms.
inline constexpr char kSupplierLedgerHeading[] = "سپلائير کھاتہ اندراج";
inline constexpr char kSupplierCode[] = "سپلائير کوڈ:";
inline constexpr char kSupplierChange[] = "تبديل کريں";
inline constexpr char kSupplierDeleteQuestion[] = "کيا اپ اس ردارڈ کو ختم کرنا چاہتے ہيں";
inline constexpr char kSupplierPaid[] = "ادائيگي:";
inline constexpr char kSupplierReceived[] = "وصولي:";
inline constexpr char kContractorLedgerTitle[] = "ٹھيکدار کا کھاتہ";
inline constexpr char kContractorLedgerHeading[] = "ٹھيکدارکھاتہ اندراج";
// The text starts with a space, so trimming it before display would change its layout.
inline constexpr char kContractorCode[] = " ٹھيکدار کوڈ:";
inline constexpr char kContractorChange[] = "تبديلي کريں";
inline constexpr char kContractorDeleteQuestion[] = "کيا اپ اس رکارڈ کو ختم کرنا چاہتے ہيں";
inline constexpr char kContractorPaid[] = "رقم ادئيگي:";
inline constexpr char kContractorUsualDetails[] = "رقم کي ادئيگي";
inline constexpr char kNameCaption[] = "نام:";
inline constexpr char kAddressCaption[] = "پتہ:";
inline constexpr char kBalanceBefore[] = "سابقہ بقايا:";
inline constexpr char kDescriptionCaption[] = "وضاحت:";
inline constexpr char kBalanceAfter[] = "موجودہ بقايا:";
inline constexpr char kDeleteTip[] = "رکارڈ ڈيليٹ کريں";
inline constexpr char kChangeTip[] = "رکارڈ تبديل کريں";
inline constexpr char kSavedTitle[] = "محفوظ";
inline constexpr char kSavedText[] = "رکارڈ محفوظ کيا گيا";
inline constexpr char kChangeTitle[] = "تبديلي";
inline constexpr char kChangeQuestion[] = "کيا اپ اس رکارڈ ميں تبديلي کرنا چاہتے ہيں";

// Expenses screen.
inline constexpr char kExpensesTitle[] = "روزمرہ کے اخراجات";
// The three tab captions of the expenses screen.
inline constexpr char kExpensesEntryTab[] = "اخراجات ڈاليں";
inline constexpr char kExpensesSearchTab[] = "تالاش اور رپورٹ";
inline constexpr char kExpensesHeadsTab[] = "اخراجات کے مدات";
inline constexpr char kDoubleClickHint[] = "تبديل يا ڈيليٹ کرنے کيليے ڈبل کلک کريں";
inline constexpr char kByDate[] = "تاريخ";
inline constexpr char kFrom[] = "از";
inline constexpr char kTo[] = "تا";
inline constexpr char kByHead[] = "مد خرچ";

// Bank screen.
inline constexpr char kBanksTab[] = "بينک ڈاليں/ختم کريں";
inline constexpr char kDepositTab[] = "رقم جمع کريں";
inline constexpr char kWithdrawalTab[] = "رقم نکاليں";
inline constexpr char kReportTab[] = "رپورٹ";
inline constexpr char kBankName[] = "بينک کا نام";
inline constexpr char kNumber[] = "نمبر";
inline constexpr char kDate[] = "تاريخ";
inline constexpr char kDetails[] = "تفصيل";
// Not to be confused with the SQL text of the same name inside BankBook's unnamed namespace. That
// file reaches this one only as T::kAllEntries.
inline constexpr char kAllEntries[] = "تمام";
inline constexpr char kDeposits[] = "رقم کي جمع";
inline constexpr char kWithdrawals[] = "رقم کا اخراج";
inline constexpr char kList[] = "لسٹ کريں";
inline constexpr char kToSpreadsheet[] = "ايکسيل ميں";

// Edit-log lines.
inline constexpr char kLedgerLog[] = "%1 کھاتہ %2 (%3): %4";
// %1 takes the bank's BID and %2 its name, as used when an account is saved or deleted.
inline constexpr char kBankAccountLog[] = "بینک کھاتہ %1: %2";
// %1 takes the bank's name, %2 the entry number and %3 the entry's detail, filled by BankBook's
// entrySummary.
inline constexpr char kBankEntryLog[] = "بینک %1، اندراج %2: %3";
// Two placeholders, filled in order by QString::arg.
inline constexpr char kExpenseLog[] = "خرچ %1: %2";
inline constexpr char kExpenseHeadLog[] = "خرچ کی مد %1: %2";

} // namespace AccountsTexts
