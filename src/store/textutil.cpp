/*
 * Text helpers shared by screens and queries: reading typed numbers and dates, formatting stored
 * dates and numbers, SQL expressions that format ISO date columns, rounding, keystroke filters and
 * list-item text. Typed input always passes through numberRule before parsing, and numberText
 * writes numbers in a form LeadingNumber reads back.
 */
#include "store/textutil.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

char16_t numberRuleChar(char16_t c)
{
    if (c >= 0x06F0 && c <= 0x06F9) // Urdu (extended Arabic-Indic) digits
        return u'0' + (c - 0x06F0);
    if (c >= 0x0660 && c <= 0x0669) // Arabic-Indic digits
        return u'0' + (c - 0x0660);
    if (c == 0x06D4 || c == 0x066B) // Urdu full stop, Arabic decimal separator
        return u'.';
    // 0 also serves as the drop signal, so numberRule drops a real NUL character too.
    if (c == 0x066C) // Arabic thousands separator
        return 0;
    return c;
}

QString numberRule(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        if (const char16_t c = numberRuleChar(ch.unicode()))
            out += QChar(c);
    }
    return out;
}

double LeadingNumber(const QString &text, bool *ok)
{
    if (ok)
        *ok = true;
    const QString t = numberRule(text).trimmed();
    int i = 0;
    // At most one sign is read: "--5" gives 0, since no digit follows the first sign.
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        ++i;
    bool digits = false;
    bool point = false;
    int end = i;
    for (; end < t.size(); ++end) {
        const QChar c = t[end];
        // Only ASCII digits count; isDigit alone would admit other scripts' digits that numberRule
        // leaves unchanged.
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    const double value = t.left(end).toDouble();
    // "1000000000000000" (sixteen digits) exceeds kLargestFigure, so it gives 0 with *ok false.
    if (!std::isfinite(value) || std::fabs(value) > kLargestFigure) {
        if (ok)
            *ok = false;
        return 0;
    }
    return value;
}

qint64 LeadingInt(const QString &text, bool *ok)
{
    // Truncates toward zero: "-3.9" gives -3.
    return static_cast<qint64>(std::trunc(LeadingNumber(text, ok)));
}

QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

QString isoDateTime(const QDateTime &dateTime)
{
    return dateTime.toString("yyyy-MM-dd HH:mm:ss");
}

QDate parseIsoDate(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::QDate)
        return stored.toDate();
    if (stored.typeId() == QMetaType::QDateTime)
        return stored.toDateTime().date();
    // The text is cut to ten characters, so a stored "yyyy-MM-dd HH:mm:ss" value parses as its
    // date.
    return QDate::fromString(stored.toString().left(10), Qt::ISODate);
}

QString showDate(const QDate &date)
{
    // The C locale keeps month names English whatever the system language is.
    return QLocale::c().toString(date, "dd-MMM-yyyy");
}

QString showDate(const QVariant &stored)
{
    return showDate(parseIsoDate(stored));
}

QDate parseTypedDate(const QString &text)
{
    QString t = numberRule(text).trimmed();
    for (const QChar separator : {QLatin1Char('/'), QLatin1Char('.'), QLatin1Char(' ')})
        t.replace(separator, QLatin1Char('-'));
    QStringList parts;
    // Without separators, ddmmyyyy splits into 2, 2 and 4 characters and ddmmyy into 2, 2 and 2.
    if (t.contains('-'))
        parts = t.split('-');
    else if (t.size() == 8 || t.size() == 6)
        parts = {t.left(2), t.mid(2, 2), t.mid(4)};
    if (parts.size() != 3)
        return {};
    const auto digits = [](const QString &part, int shortest, int longest) {
        if (part.size() < shortest || part.size() > longest)
            return -1;
        for (const QChar c : part)
            if (c < '0' || c > '9')
                return -1;
        return part.toInt();
    };
    const int day = digits(parts[0], 1, 2);
    int month = digits(parts[1], 1, 2);
    // A three-letter month is matched against English short names regardless of case, so "mar"
    // gives 3.
    if (month < 0 && parts[1].size() == 3) {
        for (int m = 1; m <= 12 && month < 0; ++m)
            if (parts[1].compare(QLocale::c().monthName(m, QLocale::ShortFormat), Qt::CaseInsensitive) == 0)
                month = m;
    }
    // A year of two or four digits: a half-typed year is no date yet.
    int year = parts[2].size() == 2 || parts[2].size() == 4 ? digits(parts[2], 2, 4) : -1;
    if (day < 0 || month < 0 || year < 0)
        return {};
    if (parts[2].size() == 2)
        year += 2000;
    // Out-of-range parts, such as a day 31 in a 30-day month, give an invalid QDate rather than
    // rolling over.
    return QDate(year, month, day);
}

namespace {
// Maps characters 6-7 of the ISO text, '01' to '12', to short English names. The CASE has no ELSE,
// so any other value yields NULL.
QString monthNameSql(const QString &column)
{
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QString cases;
    for (int m = 0; m < 12; ++m)
        cases += QStringLiteral(" WHEN '%1' THEN '%2'").arg(m + 1, 2, 10, QLatin1Char('0')).arg(months[m]);
    return "CASE substr(" + column + ",6,2)" + cases + " END";
}
} // namespace

QString showDateSql(const QString &column)
{
    // substr is 1-based: positions 9-10 are the day and 1-4 the year of yyyy-MM-dd text.
    return "substr(" + column + ",9,2) || '-' || " + monthNameSql(column) + " || '-' || substr(" + column
           + ",1,4)";
}

QString yearMonthDaySql(const QString &column)
{
    return "substr(" + column + ",1,4) || '-' || " + monthNameSql(column) + " || '-' || substr(" + column
           + ",9,2)";
}

double roundHalfAway(double value)
{
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::round(value);
}

double roundHalfEven(double value)
{
    // 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value); // default FE_TONEAREST rounds halves to even
}

int DigitsOnly(int code)
{
    // 8 and 13 are backspace and carriage return; 48-57 are '0'-'9'.
    return (code == 8 || code == 13 || (code >= 48 && code <= 57)) ? code : 0;
}

int DecimalOnly(int code)
{
    return (code == 46 || DigitsOnly(code)) ? code : 0;
}

int AmountOnly(int code)
{
    // 45 is '-' and 47 is '/', on top of the digits and '.' (46).
    return (code == 45 || code == 47 || DecimalOnly(code)) ? code : 0;
}

QString isolateLeftToRight(const QString &text)
{
    if (text.isEmpty())
        return text;
    return QChar(0x2066) + text + QChar(0x2069); // LEFT-TO-RIGHT ISOLATE ... POP DIRECTIONAL ISOLATE
}

QString addressWithContact(const QString &address, const QString &contact)
{
    return address + "(" + isolateLeftToRight(contact) + ")";
}

QString numberText(double value)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    // Fifteen significant digits, written out in full at any size.
    const int wholeDigits = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
    // 1234.5 has 4 whole digits, so 11 decimals are written and the zeros trimmed back to
    // "1234.5"; 0.001 has -2 whole digits and gets 17 decimals.
    QString text = QString::number(value, 'f', std::max(0, 15 - wholeDigits));
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        return QStringLiteral("0");
    return text;
}

QString valueText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    const int type = value.typeId();
    // Only Float and Double go through numberText; integers and text use toString().
    if (type == QMetaType::Double || type == QMetaType::Float)
        return numberText(value.toDouble());
    return value.toString();
}

int ListItemKey(const QString &item)
{
    // Reading stops at the first blank of the padding, so only the number counts; an item starting
    // with a name gives 0.
    return static_cast<int>(LeadingInt(item));
}

QString ListItemText(const QString &first, const QString &second)
{
    return first.trimmed() + QStringLiteral("     ") + second.trimmed();
}
