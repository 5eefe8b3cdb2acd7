#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// Largest figure a number box holds or the core reads: every whole number up
// to it is exact in a double.
constexpr double kLargestFigure = 999999999999999.0;

// Digits and marks as Urdu and Arabic keyboards type them, read the ASCII way:
// Urdu and Arabic-Indic digits become 0-9, the Urdu full stop and the Arabic
// decimal separator become ".", the Arabic thousands separator is dropped.
// Other characters stay.
QString numberRule(const QString &text);
// The same for one character; 0 for a character that is dropped.
char16_t numberRuleChar(char16_t c);

// Number read by its leading numeric part: "12abc" -> 12, "" -> 0, "-3.5x" -> -3.5,
// with the number rule applied first. A figure beyond kLargestFigure is refused:
// 0, and *ok false.
double LeadingNumber(const QString &text, bool *ok = nullptr);
// The same, as a whole number (fraction dropped).
qint64 LeadingInt(const QString &text, bool *ok = nullptr);

// Dates are stored as ISO text; shown as dd-MMM-yyyy with English months.
QString isoDate(const QDate &date);
QString isoDateTime(const QDateTime &dateTime); // yyyy-MM-dd HH:mm:ss
QDate parseIsoDate(const QVariant &stored);
QString showDate(const QDate &date);
QString showDate(const QVariant &stored);
// A date as a clerk types it: dd-mm-yyyy, dd/mm/yy, ddmmyyyy, dd-MMM-yyyy
// (any of - / . or a blank between the parts, Urdu digits too); two-digit
// years fall in 2000-2099. Invalid when the text is none of these.
QDate parseTypedDate(const QString &text);
// The same for a query that fills a grid: SQL expressions showing an ISO date
// (or date-time) column as dd-MMM-yyyy, or as yyyy-MMM-dd; NULL where the
// column holds no month 01..12.
QString showDateSql(const QString &column);
QString yearMonthDaySql(const QString &column);

// Whole number for a money amount, halves away from zero.
double roundHalfAway(double value);
// Whole number, halves to even (the ledger and lot quantities round this way).
double roundHalfEven(double value);

// Keystroke filters: return the code when admitted, 0 when not.
int DigitsOnly(int code);
int DecimalOnly(int code);
int AmountOnly(int code);

// A phone number such as 0300-1234567 after Urdu letters shows its parts
// swapped; isolated, it keeps its own left-to-right order.
QString isolateLeftToRight(const QString &text);
// "address(contact)" as the screens and statements show it.
QString addressWithContact(const QString &address, const QString &contact);

// A stored number as the screens show it and LeadingNumber reads it back:
// every digit, never "1e+06" or "-0".
QString numberText(double value);
// A stored value the same way: a number as above, text unchanged, null empty.
QString valueText(const QVariant &value);

// Number key read back from a two-column list item ("12     Name" -> 12,
// "10000     Name" -> 10000).
int ListItemKey(const QString &item);
// Two-column list item text: number, five blanks, name.
QString ListItemText(const QString &first, const QString &second);
