#pragma once

// The Urdu words of the shell: start-up, splash, login, dashboard figures and
// the main window's own messages (the menus keep theirs in the menu table).
// UTF-8, so tables of plain strings can hold them too.
namespace ShellTexts {

inline constexpr char kProductSubtitle[] = "کولڈ سٹوریج کا حساب کتاب";
inline constexpr char kDamagedTitle[] = "ڈيٹا بيس خراب ہے";
inline constexpr char kRestoreGoodCopyQuestion[] =
    "ڈيٹا بيس کي جانچ ناکام ہو گئي، اس ميں کچھ نہيں لکھا گيا۔\n"
    "کيا آپ آخري درست بيک اپ (%1، آخري اندراج %2) واپس لانا چاہتے ہيں؟\n"
    "نہيں: پروگرام بند ہو جائے گا۔\n\n%3";
inline constexpr char kNoGoodCopy[] = "کوئي درست بيک اپ نہيں ملا۔";
inline constexpr char kRentThisMonth[] = "اس ماہ کا کرايہ:";
inline constexpr char kRentThisSeason[] = "اس سيزن کا کرايہ:";
inline constexpr char kLotsOver90[] = "90 دن سے پرانے لاٹ:";
inline constexpr char kLotsOver180[] = "180 دن سے پرانے لاٹ:";
inline constexpr char kLargestDues[] = "سب سے زيادہ بقايا";
inline constexpr char kDuesTip[] = "کھاتہ ديکھنے کے ليے نام پر کلک کريں";
inline constexpr char kBagsInGodowns[] = "گوداموں ميں بورياں";
inline constexpr char kMonthlyInOut[] = "ماہانہ داخلہ اور خارجہ";
inline constexpr char kBags[] = "بورياں";
inline constexpr char kIn[] = "داخلہ";
inline constexpr char kOut[] = "خارجہ";
inline constexpr char kQuantityTitle[] = "تعداد";
inline constexpr char kQuantitiesRebuilt[] = "برابر ہو گيا";
inline constexpr char kLoginRefusedLog[] = "نام \"%1\" سے لاگ اِن رد ہوا";
inline constexpr char kLoggedInLog[] = "%1 نے لاگ اِن کیا";
inline constexpr char kFirstUserLog[] = "پہلا صارف %1";

} // namespace ShellTexts
