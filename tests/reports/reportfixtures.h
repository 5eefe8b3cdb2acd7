/*
 * Builds ReportRequest values from literal data, so report tests can run a layout without filling
 * tables. literalRows turns each row into a SELECT of bound placeholders joined by UNION ALL, with
 * the column names taken from the first SELECT. sampleRequest reads a layout's detail text boxes
 * and its Sum functions to choose the columns. fixtures::sampleValue then picks a plausible value
 * for each box from its field name, its format and the layout's name.
 */
#pragma once

// Small report fixtures shared by the report tests (header only: each test is one program).

#include "reports/reportlayout.h"
#include "reports/reportpresenter.h"

#include <QString>
#include <QVariantList>
#include <QVector>

// A statement of literal rows, every value bound: "SELECT ? AS a, ? AS b UNION ALL SELECT ?, ?".
inline ReportRequest literalRows(const QString &layout, const QStringList &columns, const QVector<QVariantList> &rows)
{
    ReportRequest request;
    request.layout = layout;
    QStringList selects;
    for (int r = 0; r < rows.size(); ++r) {
        QStringList parts;
        for (int c = 0; c < columns.size(); ++c) {
            // Only the first SELECT names its columns; a UNION takes its column names from its
            // first part, so later rows need placeholders only.
            parts.append(r == 0 ? QStringLiteral("? AS \"%1\"").arg(columns.at(c)) : QStringLiteral("?"));
            // QList::value returns a null QVariant past the end, so a row shorter than the columns
            // binds NULL for its missing values.
            request.binds.append(rows.at(r).value(c));
        }
        selects.append(QStringLiteral("SELECT ") + parts.join(", "));
    }
    // With no rows there is no first SELECT to name the columns. A NULL row filtered out by WHERE
    // 1 = 0 still gives the statement its column names and yields zero rows.
    if (rows.isEmpty()) {
        QStringList parts;
        for (const QString &c : columns)
            parts.append(QStringLiteral("NULL AS \"%1\"").arg(c));
        selects.append(QStringLiteral("SELECT %1 WHERE 1 = 0").arg(parts.join(", ")));
    }
    request.sql = selects.join(QStringLiteral(" UNION ALL "));
    return request;
}

namespace fixtures {

inline QVariant sampleValue(const ReportLayout &layout, const ReportControl &box, int row)
{
    // Each list has three entries and is indexed with row % 3, so the values repeat every three
    // rows.
    static const QStringList urduNames = {"محمد اسلم", "غلام رسول اینڈ سنز", "کھاد گودام"};
    static const QStringList urduWords = {"آلو", "پياز", "ادرک"};
    static const QStringList details = {"کرايہ سٹاک خارجہ", "نقد وصولي", "بنک ادائيگي"};
    const QString f = box.field.toLower();
    const bool english = layout.name.startsWith(QLatin1String("rptBank"));
    // A box with a year pattern in its format gets a date whose day is 5 + 7 * row, zero-padded to
    // two digits: row 0 gives 05 and row 3 gives 26.
    if (!box.format.isEmpty() && box.format.contains(QLatin1String("yyyy")))
        return QStringLiteral("2024-03-%1").arg(5 + row * 7, 2, 10, QChar('0'));
    if (f == "dat" || f == "dated" || f == "datein" || f == "dateout")
        return QStringLiteral("2024-03-%1").arg(5 + row * 7, 2, 10, QChar('0'));
    // Layouts whose name starts with rptBank get English names, details and account numbers
    // instead of Urdu text.
    if (english) {
        if (f == "name")
            return QStringList{"Meezan Bank", "Habib Bank", "Allied Bank"}.at(row % 3);
        if (f == "det")
            return QStringList{"Cash deposit", "Cheque 10023", "Rent of March"}.at(row % 3);
        if (f == "accno" || f == "phno" || f == "actitle")
            return QStringLiteral("0%1-4471-%2").arg(300 + row).arg(9000 + row * 13);
    }
    // Field names are lowercased first, so any field ending in "name", such as SName or CName,
    // cycles through the three Urdu names.
    if (f.endsWith("name") || f == "name")
        return urduNames.at(row % 3);
    if (f == "marka" || f == "pack" || f == "psize")
        return urduWords.at(row % 3);
    if (f == "details")
        return details.at(row % 3);
    if (f.endsWith("address"))
        return QStringLiteral("غلہ منڈي ملتان");
    if (f == "contact" || f == "vreg")
        return QStringLiteral("MNA-%1").arg(4410 + row);
    // Rates are 12.5 for row 0 and 13.5 for row 1.
    if (f == "rate" || f == "prate")
        return 12.5 + row;
    // Any other field gets a number: 1257 for row 0 and 2507 for row 1.
    return (row + 1) * 1250 + 7;
}

} // namespace fixtures

// A small believable result for any layout: one column per detail text box,
// named as the box's stored field, plus the columns its totals sum.
inline ReportRequest sampleRequest(const ReportLayout &layout, int rowCount)
{
    // The layout must have a Detail section, because detail is dereferenced without a check.
    const ReportSection *detail = layout.section(ReportLayout::Detail);
    QStringList columns;
    QVector<const ReportControl *> boxes;
    for (const ReportControl &c : detail->controls) {
        if (c.kind == ControlKind::TextBox) {
            columns.append(c.field);
            boxes.append(&c);
        }
    }
    // Sum fields from every section are added once, compared without regard to case, and placed
    // after the box columns.
    for (const ReportSection &s : layout.sections) {
        for (const ReportControl &c : s.controls) {
            if (c.kind == ControlKind::Function && c.function == FunctionKind::Sum
                && !columns.contains(c.field, Qt::CaseInsensitive))
                columns.append(c.field); // extra columns print nowhere
        }
    }
    QVector<QVariantList> rows;
    for (int r = 0; r < rowCount; ++r) {
        QVariantList row;
        for (const ReportControl *b : boxes)
            row.append(fixtures::sampleValue(layout, *b, r));
        // Sum-only columns get (r + 1) * 100, so 200 on the second row; boxes fill the leading
        // columns first.
        while (row.size() < columns.size())
            row.append((r + 1) * 100);
        rows.append(row);
    }
    return literalRows(layout.name, columns, rows);
}
