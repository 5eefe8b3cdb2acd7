/*
 * Turns edit-log rows into readable form for the screen and for printing. listSql builds the
 * listing query, replacing stored action and kind codes with captions through bound CASE
 * expressions and adding the filter's WHERE clause. report wraps that query for the printed
 * layout, and filterText describes the filter in words. compare lays out the before and after
 * values of one entry side by side.
 */
#include "admin/editlogview.h"

#include "store/textutil.h"

namespace EditLogView {

namespace {
struct KindText
{
    const char *kind;
    const char *caption;
};

// Maps the kind codes stored in the log to the captions shown; kindCaption matches the codes
// without regard to case.
const KindText kKinds[] = {
    {"StinM", "سٹاک داخلہ"},      {"IssM", "سٹاک خارجہ"},      {"SuppAcc", "سپلائر کھاتہ"},
    {"ContAcc", "ٹھیکیدار کھاتہ"}, {"BStat", "بینک اندراج"},     {"Bank", "بینک کھاتہ"},
    {"Expenses", "اخراجات"},      {"ExpHead", "خرچ کی مد"},     {"USR", "صارف"},
    {"adlg", "ایڈمن پاس ورڈ"},    {"Info", "کاروبار"},          {"Database", "ڈیٹا بیس"},
    {"Packing", "پیکنگ"},         {"Contractor", "ٹھیکیدار"},   {"Company", "کمپنی"},
    {"Supplier", "سپلائر"},       {"Godown", "گودام"},
};

// "CASE column WHEN ? THEN ? ... ELSE column END" over pairs, binds appended.
QString captionCase(const QString &column, const QList<QPair<QString, QString>> &pairs, QVariantList *binds)
{
    // E.g. two pairs give "CASE Action WHEN ? THEN ? WHEN ? THEN ? ELSE Action END" with binds
    // value1, caption1, value2, caption2. A code with no pair is shown as stored.
    QString sql = "CASE " + column;
    for (const auto &[value, caption] : pairs) {
        sql += " WHEN ? THEN ?";
        *binds << value << caption;
    }
    return sql + " ELSE " + column + " END";
}

QList<QPair<QString, QString>> actionPairs()
{
    QList<QPair<QString, QString>> out;
    for (EditLog::Action a : EditLog::allActions())
        out.append({EditLog::actionName(a), EditLog::actionCaption(a)});
    return out;
}

QList<QPair<QString, QString>> kindPairs()
{
    QList<QPair<QString, QString>> out;
    for (const KindText &k : kKinds)
        out.append({QString::fromLatin1(k.kind), QString::fromUtf8(k.caption)});
    return out;
}
} // namespace

QString kindCaption(const QString &kind)
{
    for (const KindText &k : kKinds)
        if (kind.compare(QLatin1String(k.kind), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(k.caption);
    // An unknown kind is returned unchanged.
    return kind;
}

QString listSql(const EditLog::Filter &filter, QVariantList *binds)
{
    // Binds must follow the order of the placeholders in the SQL: action pairs first, then kind
    // pairs, then the WHERE values.
    binds->clear();
    // The time is the display date of At followed by the five characters from position 12, which
    // are HH:mm when At holds an ISO timestamp.
    QString sql = QStringLiteral("SELECT ID AS \"نمبر\", ") + showDateSql("At")
                  + QStringLiteral(" || ' ' || substr(At, 12, 5) AS \"وقت\", Login AS \"صارف\", Machine AS \"کمپیوٹر\", ");
    sql += captionCase("Action", actionPairs(), binds) + QStringLiteral(" AS \"عمل\", ");
    sql += captionCase("Kind", kindPairs(), binds)
           + QStringLiteral(" AS \"قسم\", DocKey AS \"دستاویز\", Summary AS \"تفصیل\" FROM EditLog");
    QVariantList where;
    sql += EditLog::whereClause(filter, &where) + " ORDER BY ID";
    *binds += where;
    return sql;
}

QString filterText(const EditLog::Filter &f)
{
    QStringList parts;
    // The period is shown when either end is set; a missing end is left blank.
    if (f.from.isValid() || f.to.isValid())
        parts << QStringLiteral("مدت: %1 تا %2").arg(f.from.isValid() ? showDate(f.from) : QString(),
                                                      f.to.isValid() ? showDate(f.to) : QString());
    if (!f.login.trimmed().isEmpty())
        parts << QStringLiteral("صارف: %1").arg(f.login.trimmed());
    if (!f.action.isEmpty())
        parts << QStringLiteral("عمل: %1").arg(EditLog::actionCaption(f.action));
    if (!f.kind.isEmpty())
        parts << QStringLiteral("قسم: %1").arg(kindCaption(f.kind));
    if (!f.key.trimmed().isEmpty())
        parts << QStringLiteral("نمبر: %1").arg(f.key.trimmed());
    return parts.join(QStringLiteral("، "));
}

ReportRequest report(const EditLog::Filter &filter, bool withHeading)
{
    ReportRequest r;
    r.layout = "rptEditLog";
    QVariantList binds;
    // The layout's boxes take every listed column but the machine, in order.
    r.sql = QStringLiteral("SELECT \"نمبر\", \"وقت\", \"صارف\", \"عمل\", \"قسم\", \"دستاویز\", \"تفصیل\" FROM (")
            + EditLogView::listSql(filter, &binds) + ")";
    r.binds = binds;
    r.withHeading = withHeading;
    r.captions = {{"Label1", filterText(filter)}};
    return r;
}

Comparison compare(const EditLog::Entry &entry)
{
    Comparison c;
    // Six columns with a blank first one; each row starts with a blank cell to match it.
    c.headings = {QString(), QStringLiteral("جدول"), QStringLiteral("قطار"), QStringLiteral("خانہ"),
                  QStringLiteral("پہلے"), QStringLiteral("بعد")};
    for (const EditLog::ChangedValue &v : EditLog::sideBySide(entry.before, entry.after)) {
        c.rows << QStringList{QString(), v.part, QString::number(v.row), v.column, v.before, v.after};
        // changed runs parallel to rows, one flag per row in the same order.
        c.changed << v.changed;
    }
    return c;
}

} // namespace EditLogView
