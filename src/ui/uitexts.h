#pragma once

// Button captions every Urdu screen shares. UTF-8, so tables of plain strings
// can hold them too.
namespace UiTexts {

inline constexpr char kSave[] = "محفوظ کريں";
inline constexpr char kClear[] = "صاف کريں";
inline constexpr char kDelete[] = "ختم کريں";
inline constexpr char kReport[] = "رپورٹ";
inline constexpr char kClose[] = "بند کريں";

} // namespace UiTexts
