#pragma once

// The Urdu words of the master lists: page titles, the refusal when a name is
// missing, and the captions of the basic-entry screen. UTF-8, as the tables
// that hold them keep plain strings.
namespace MasterDataTexts {

inline constexpr char kScreenTitle[] = "بنيادي اندراج";

// Page titles, also the title of the page's refusals and edit-log lines.
inline constexpr char kPacking[] = "پيکنگ";
inline constexpr char kContractor[] = "ٹھيکدار";
inline constexpr char kCompany[] = "کمپني";
inline constexpr char kSupplier[] = "سپلائير";
inline constexpr char kGodown[] = "گودام";
// The company tab's caption keeps its trailing space.
inline constexpr char kCompanyTab[] = "کمپني ";

// Saving without a name.
inline constexpr char kPackingNameMissing[] = "پيکنگ کا نام ڈاليں";
inline constexpr char kContractorNameMissing[] = "ٹھيکدار کا نام ڈاليں.";
inline constexpr char kCompanyNameMissing[] = "کمپني کا نام ڈاليں.";
inline constexpr char kSupplierNameMissing[] = "سپلائير کا نام ڈاليں.";
inline constexpr char kGodownNameMissing[] = "گودام کا نام ڈاليں.";

// Field captions.
inline constexpr char kNumber[] = "نمبر";
inline constexpr char kName[] = "نام";
inline constexpr char kAddress[] = "پتہ";
inline constexpr char kPhone[] = "فون نمبر";
inline constexpr char kContact[] = "رابطہ نمبر";
inline constexpr char kRent[] = "کرايہ";
inline constexpr char kExcessRatio[] = "نسبت اضافہ";
inline constexpr char kLoadUnload[] = "لوڈ ان لوڈ";
inline constexpr char kCompanyName[] = "نام کمپني";
inline constexpr char kSupplierName[] = "نام سپلائير";
inline constexpr char kGodownName[] = "نام گودام";

} // namespace MasterDataTexts
