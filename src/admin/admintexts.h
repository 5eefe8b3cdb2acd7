/*
 * Holds the administration screens' titles, captions, refusals, questions and end-of-action
 * messages as inline constexpr char arrays. Each array has one definition however many files
 * include this header. The bytes are UTF-8, so turning one into a QString must read it as UTF-8,
 * or the Urdu script comes out garbled.
 */
#pragma once

// The Urdu words of the administration: titles, captions, refusals, questions
// and the messages actions end with. UTF-8, so tables of plain strings can
// hold them too.
namespace AdminTexts {

// Each array carries its own terminating null and its text stays in byte order, so it can be used
// wherever a plain C string is taken.
inline constexpr char kPasswordTitle[] = "پاس ورڈ";
inline constexpr char kBusinessNameTitle[] = "بزنس کا نام";
inline constexpr char kBusinessNameBlank[] = "بزنس کے نام کا اندراج کريں";
inline constexpr char kBusinessAddressTitle[] = "بزنس کا پتہ";
inline constexpr char kBusinessAddressBlank[] = "بزنس کے پتہ کا اندراج کريں";
inline constexpr char kBusinessContactTitle[] = "بزنس کا رابطہ نمبر";
inline constexpr char kBusinessContactBlank[] = "بزنس کے رابطہ نمبر کا اندراج کريں";
inline constexpr char kSavedTitle[] = "محفوظ";
inline constexpr char kSavedText[] = "رکارڈ محفوظ کيا گيا";
inline constexpr char kOldPasswordWrong[] = "پُرانے والا پاس ورڈ صحيح نہيں? دوبارہ لکھيں";
inline constexpr char kNewPasswordsDiffer[] = "نيا پاس ورڈ دونوں بکس ميں ايک جيسا نہيں دوبارہ لکھيں";
inline constexpr char kPasswordChanged[] = "پاس ورڈ کاميابي سے تبديل کيا گيا";
inline constexpr char kChangePasswordTitle[] = "پاس ورڈ تبديل کرنا";
inline constexpr char kChangePasswordHeading[] = "استعمال کنندہ کا پاس ورڈ تبديل کريں";
inline constexpr char kCheckBooksTitle[] = "کھاتوں کي جانچ";
inline constexpr char kCheckRun[] = "جانچ کريں";
inline constexpr char kAdminPassword[] = "ايڈمن پاس ورڈ";
inline constexpr char kRepair[] = "درست کريں";
inline constexpr char kBooksClean[] = "کوئي فرق نہيں: کھاتے درست ہيں";
// The text carries a %1 placeholder that must be filled before it is shown; shown as it stands,
// the marker itself would appear.
inline constexpr char kDifferencesFound[] = "%1 فرق ملے";
inline constexpr char kRepairQuestion[] = "کيا آپ يہ فرق درست کرنا چاہتے ہيں؟";
inline constexpr char kRepaired[] = "کھاتے درست کر ديے گئے";
inline constexpr char kInfoTitle[] = "بنيادي معلومات";
inline constexpr char kInfoHeading[] = "بزنس کے بنيادي معلومات";
inline constexpr char kBusinessNameCaption[] = "بزنس کا نام:";
inline constexpr char kBusinessAddressCaption[] = "بزنس کا پتہ:";
inline constexpr char kContactNumbersCaption[] = "رابطہ نمبرز:";
inline constexpr char kEditLogTitle[] = "تبدیلیوں کا ریکارڈ";
inline constexpr char kAdminPasswordPrompt[] = "ايڈمن پاس ورڈ لکھيں";
inline constexpr char kShow[] = "دکھائیں";
inline constexpr char kSpreadsheet[] = "ایکسل";
inline constexpr char kFromDate[] = "تاریخ سے:";
inline constexpr char kUntil[] = "تک:";
inline constexpr char kUserCaption[] = "صارف:";
inline constexpr char kActionCaption[] = "عمل:";
inline constexpr char kDocumentCaption[] = "نمبر/کھاتہ:";
inline constexpr char kRestoreTitle[] = "بیک اپ سے واپسی";
inline constexpr char kRestore[] = "واپس لائيں";
inline constexpr char kPickCopy[] = "کوئي اور کاپي";
// The text ends in a newline, so whatever is appended after it starts on a new line.
inline constexpr char kNotADatabase[] = "يہ فائل درست ڈيٹا بيس نہيں ہے\n";
inline constexpr char kRestored[] = "ڈيٹا واپس آ گيا۔ دوبارہ لاگ ان کريں";
inline constexpr char kClearTitle[] = "ڈيٹا خالي کرنا";
inline constexpr char kClearWindowTitle[] = "ڈيتا بيس خالي کرنا";
inline constexpr char kClearRun[] = "عمل کريں";
inline constexpr char kClearQuestion[] = "کيا اپ ڈيٹا کو مکمل ختم کرنا چاہتے ہيں";
inline constexpr char kCleared[] = "ڈيمانڈ کے مطابق ديٹا بيس خالي کيا گيا";

} // namespace AdminTexts
