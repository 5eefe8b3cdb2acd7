/*
 * Turns the column names statements return into Urdu grid headings through one fixed lookup table,
 * built on first use and shared by every call. A name not in the table comes back unchanged.
 */
#include "ui/columncaptions.h"

#include <QHash>

namespace ColumnCaptions {

namespace {
// A function-local static, so the table is built once, on the first call.
const QHash<QString, QString> &table()
{
    // Lookups are case sensitive, so spellings that differ only in case (Loc and LOC) each need
    // their own entry. Several names share a caption, so a caption cannot be turned back into one
    // name.
    static const QHash<QString, QString> captions = {
        {"SNO", "نمبر شمار"},
        {"SID", "نمبر"},
        {"SName", "سپلائير"},
        {"SAddress", "پتہ"},
        {"Contact", "رابطہ نمبر"},
        {"PhNo", "فون نمبر"},
        {"Balance", "بقايا"},
        {"Bal", "بقايا"},
        {"CID", "نمبر"},
        {"CName", "نام ٹھيکدار"},
        {"CAddress", "پتہ"},
        {"CpID", "نمبر"},
        {"CpName", "کمپني"},
        {"CmpName", "نام کمپني"},
        {"CmpAddress", "پتہ"},
        {"GID", "نمبر"},
        {"GName", "گودام"},
        {"PID", "نمبر"},
        {"PName", "نام پيکنگ"},
        {"Pack", "پيکنگ"},
        {"PSize", "سائيز"},
        {"Marka", "مارکہ"},
        {"VReg", "گاڑي نمبر"},
        {"LOC", "مقام"},
        {"Loc", "مقام"},
        {"DateIn", "تاريخ داخلہ"},
        {"DateOut", "تاريخ خارجہ"},
        {"Dated", "تاريخ"},
        {"RNDT", "تجديد"},
        {"Qty", "تعداد"},
        {"BQty", "تعداد بقايا"},
        {"QtyOut", "تعداد"},
        {"QtyIssue", "خارجہ"},
        {"QtyBal", "بقايا"},
        {"Rate", "ريٹ"},
        {"PRate", "ريٹ"},
        {"LU", "لوڈ ان لوڈ"},
        {"Excess", "نسبت اضافہ"},
        {"EDays", "نسبت اضافہ"},
        {"PDays", "برائے دن"},
        {"TDays", "مدت"},
        {"Total", "ٹوٹل"},
        {"Amount", "رقم"},
        {"Details", "تفصيل"},
        {"Name", "نام"},
        {"HD", "مد"},
        {"BID", "نمبر"},
        {"AcTitle", "کھاتے کا نام"},
        {"AccNo", "کھاتہ نمبر"},
    };
    return captions;
}
} // namespace

QString urdu(const QString &columnName)
{
    // The name is its own default, so an unknown or already-Urdu name heads its column as given.
    return table().value(columnName, columnName);
}

QStringList names()
{
    // The order follows the hash, not the order the table is written in.
    return table().keys();
}

} // namespace ColumnCaptions
