/*
 * Turns a report layout and a result's rows into pages of placed items. Binding ties detail text
 * boxes to result columns by position and totals to columns by name, and keeps a row count and
 * running sums. Layouter moves down the page band by band (report header, page header, one detail
 * per row, report footer) and hands each finished page to a sink. Pager::paginate runs both over
 * rows already in memory and keeps every page. Pager::stream has StatementPages run the statement
 * once in measuring mode to find the totals and each page's first row, then run it again and skip
 * rows to lay out the page that is wanted.
 */
#include "reports/pager.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

#include "reports/textfit.h"
#include "store/dberror.h"
#include "store/log.h"
#include "store/queries.h"
#include "store/textutil.h"

namespace {

// True only for a non-empty format made of nothing but '0', '#', ',' and '.', such as "#,##0.00".
// Any other format, like "dd-MMM-yyyy", is taken as a date format by formatValue.
bool isNumberFormat(const QString &format)
{
    for (const QChar c : format) {
        if (c != '0' && c != '#' && c != ',' && c != '.')
            return false;
    }
    // The loop alone would accept an empty format, so an empty one is turned away here and goes to
    // formatValue's unformatted branch.
    return !format.isEmpty();
}

// Numeric variant types are read directly. Anything else is parsed from its trimmed text, so "
// 12.5 " gives 12.5 and "abc" or a null value gives false, and the value is left out of totals.
bool numericValue(const QVariant &value, double *number)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        *number = value.toDouble();
        return true;
    default:
        break;
    }
    bool ok = false;
    *number = value.toString().trimmed().toDouble(&ok);
    return ok;
}

// Whole numbers print without a decimal point, others with up to 15 digits.
QString plainNumber(double v)
{
    // Values of 1e15 or more skip the integer path so the cast to qlonglong stays in range, and
    // 42.0 prints "42". Other values get 10 fixed decimals with trailing zeros cut, so 2.5 becomes
    // "2.5000000000" and then "2.5".
    if (std::abs(v) < 1e15 && v == std::floor(v))
        return QString::number(static_cast<qlonglong>(v));
    QString s = QString::number(v, 'f', 10);
    while (s.endsWith('0'))
        s.chop(1);
    if (s.endsWith('.'))
        s.chop(1);
    return s;
}

// The decimals are the characters after the point. In "#,##0.00" the point is at index 5 of 8
// characters, so there are 2 decimals. The value is scaled, rounded through roundHalfAway and
// scaled back, so 1234.5 prints "1,234.50".
QString numberWithFormat(double v, const QString &format)
{
    const int point = format.indexOf('.');
    const int decimals = point < 0 ? 0 : format.size() - point - 1;
    const double scale = std::pow(10.0, decimals);
    const double rounded = roundHalfAway(v * scale) / scale;
    // A fixed English/US locale keeps ',' for grouping and '.' for decimals whatever the system
    // locale is. Grouping is switched off when the format has no ','.
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    if (!format.contains(','))
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString s = locale.toString(rounded, 'f', decimals);
    // A small negative that rounds to zero would print as "-0.00". The sign is removed so it shows
    // "0.00".
    if (s.startsWith('-') && rounded == 0)
        s.remove(0, 1);
    return s;
}

QString substituteDate(const QString &caption, const QDate &today)
{
    // Captions without "%D" come back as they are. Otherwise every "%D" becomes today's long date.
    if (!caption.contains(QLatin1String("%D")))
        return caption;
    QString s = caption;
    return s.replace(QLatin1String("%D"), Pager::longDate(today));
}

// Places bands on pages and hands each finished page to a sink. Measuring
// runs the same steps without making items, to find where pages break.
class Layouter
{
public:
    using Sink = std::function<bool(Page &&)>; // false stops the layout

    // m_bottom is the lowest y a band may reach: paper height less the bottom margin less the page
    // footer height, so the footer always fits under the last band. The five sections are used
    // without null checks, and the layout is held by reference, so it must outlive the Layouter.
    Layouter(const ReportLayout &layout, const QDate &today, bool hasLogo, Sink sink, bool measureOnly = false)
        : m_today(today), m_layout(layout), m_hasLogo(hasLogo), m_sink(std::move(sink)), m_measure(measureOnly)
    {
        m_header = layout.section(ReportLayout::ReportHeader);
        m_pageHeader = layout.section(ReportLayout::PageHeader);
        m_detail = layout.section(ReportLayout::Detail);
        m_pageFooter = layout.section(ReportLayout::PageFooter);
        m_footer = layout.section(ReportLayout::ReportFooter);
        m_bottom = layout.pageSize.height() - layout.margins.bottom() - m_pageFooter->height;
    }

    const ReportSection *detail() const { return m_detail; }
    int pagesStarted() const { return m_started; }
    bool stopped() const { return m_stopped; }

    void setFunctionValues(const QHash<QString, QString> &values) { m_functions = values; }

    // Call this once, before any row. It starts the first page, places the report header at the
    // top margin and then the page header, which also records where bands begin for ensureRoom.
    void begin()
    {
        startPage();
        place(*m_header, nullptr, nullptr);
        m_y += m_header->height;
        placePageHeader();
    }

    // Starts a page after the first, as a page break does.
    void resume()
    {
        // Unlike begin, no report header is placed. StatementPages uses this when it starts laying
        // out at a later page.
        startPage();
        placePageHeader();
    }

    void row(const QVariantList &values, const QVector<int> &binding)
    {
        // binding holds, for each detail control, its index into values, or -1 for none.
        ensureRoom(m_detail->height);
        place(*m_detail, &values, &binding);
        m_y += m_detail->height;
    }

    void end()
    {
        // The report footer moves to a fresh page if it does not fit. The last page is then
        // finished and handed to the sink.
        ensureRoom(m_footer->height);
        place(*m_footer, nullptr, nullptr);
        m_y += m_footer->height;
        finishPage();
    }

private:
    void startPage()
    {
        m_page = Page();
        // Pages begun are counted in measuring mode too. StatementPages compares this count to
        // notice a break.
        ++m_started;
        m_y = m_layout.margins.top();
    }

    void finishPage()
    {
        // The page footer always goes at m_bottom, however far the bands reached, and y is put
        // back afterwards.
        const int saved = m_y;
        m_y = m_bottom;
        place(*m_pageFooter, nullptr, nullptr);
        m_y = saved;
        // In measuring mode the sink is empty, so nothing is handed on. Once a sink returns false,
        // no later page is passed to it.
        if (!m_stopped && m_sink && !m_sink(std::move(m_page)))
            m_stopped = true;
    }

    void placePageHeader()
    {
        place(*m_pageHeader, nullptr, nullptr);
        m_y += m_pageHeader->height;
        m_bandsStart = m_y;
    }

    // A band that does not fit goes to a fresh page, unless the page holds
    // nothing but its headers (then it would not fit on any page either).
    void ensureRoom(int height)
    {
        // Example: top margin 1440 and headers 800 tall give m_bandsStart 2240. A 500-twip band at
        // y 9800 with m_bottom 10000 moves to a new page, but a band at y 2240 is placed even if
        // it runs past the bottom.
        if (m_y + height <= m_bottom || m_y == m_bandsStart)
            return;
        finishPage();
        startPage();
        placePageHeader();
    }

    void place(const ReportSection &section, const QVariantList *values, const QVector<int> *binding)
    {
        // Measuring places nothing, and callers still move y the same way, so its page breaks
        // match those of a real layout.
        if (m_measure)
            return;
        const int x0 = m_layout.margins.left();
        for (int i = 0; i < section.controls.size(); ++i) {
            const ReportControl &c = section.controls.at(i);
            PageItem item;
            item.source = c.name;
            item.rect = QRect(x0 + c.left, m_y + c.top, c.width, c.height);
            switch (c.kind) {
            case ControlKind::Label:
                item.text = substituteDate(c.caption, m_today);
                break;
            case ControlKind::TextBox:
                // Only detail rows pass values and a binding, so a text box in any other band gets
                // no text and is dropped below.
                if (values && binding && binding->at(i) >= 0)
                    item.text = Pager::formatValue(values->at(binding->at(i)), c.format);
                break;
            case ControlKind::Function:
                item.text = m_functions.value(c.name);
                break;
            case ControlKind::Line:
                item.kind = PageItem::Line;
                break;
            case ControlKind::Shape:
                item.kind = c.rounded ? PageItem::RoundRect : PageItem::Rect;
                break;
            case ControlKind::Image:
                // Without a logo the picture box makes no item at all.
                if (!m_hasLogo)
                    continue;
                item.kind = PageItem::Image;
                break;
            }
            // Labels, text boxes and functions keep the Text kind. Empty text makes no item; other
            // text is split by m_fit into lines, and each line is appended as its own item with
            // the control's source, alignment and colour.
            if (item.kind == PageItem::Text) {
                if (item.text.isEmpty())
                    continue;
                item.align = c.align;
                item.color = c.color;
                for (const TextFit::Line &line : m_fit.fit(item.text, c.font, item.rect)) {
                    item.text = line.text;
                    item.rect = line.rect;
                    item.font = line.font;
                    m_page.items.append(item);
                }
                continue;
            }
            m_page.items.append(item);
        }
    }

    const QDate m_today;
    const ReportLayout &m_layout;
    const bool m_hasLogo;
    const Sink m_sink;
    const bool m_measure;
    const ReportSection *m_header = nullptr;
    const ReportSection *m_pageHeader = nullptr;
    const ReportSection *m_detail = nullptr;
    const ReportSection *m_pageFooter = nullptr;
    const ReportSection *m_footer = nullptr;
    QHash<QString, QString> m_functions;
    TextFit m_fit;
    Page m_page;
    int m_started = 0;
    bool m_stopped = false;
    int m_y = 0;
    int m_bottom = 0;
    int m_bandsStart = 0;
};

// What a layout takes from a result: which column each detail box shows and
// the running figures of its totals.
class Binding
{
public:
    // On a fault returns false with the error.
    bool bind(const ReportLayout &layout, const QStringList &columns, QString *error)
    {
        // Detail text boxes take columns 0, 1, 2 and so on in control order. With controls [Label,
        // TextBox, Line, TextBox] and two columns, boxes become [-1, 0, -1, 1]. A third text box
        // would fail, naming column 3 of 2.
        const ReportSection *detail = layout.section(ReportLayout::Detail);
        // Text boxes of the detail take the columns in their stored order.
        m_boxes = QVector<int>(detail->controls.size(), -1);
        int column = 0;
        for (int i = 0; i < detail->controls.size(); ++i) {
            const ReportControl &c = detail->controls.at(i);
            if (c.kind != ControlKind::TextBox)
                continue;
            if (column >= columns.size()) {
                *error = QStringLiteral("The report box %1 shows column %2, but the statement returns only %3 columns.")
                             .arg(c.name).arg(column + 1).arg(columns.size());
                return false;
            }
            m_boxes[i] = column++;
        }
        // Function controls in any section become totals. Count needs no column; other functions
        // take the first column whose name matches their field, ignoring case.
        for (const ReportSection &section : layout.sections) {
            for (const ReportControl &c : section.controls) {
                if (c.kind != ControlKind::Function)
                    continue;
                Total t{&c, -1, 0};
                if (c.function != FunctionKind::Count) {
                    for (int i = 0; i < columns.size() && t.column < 0; ++i) {
                        if (columns.at(i).compare(c.field, Qt::CaseInsensitive) == 0)
                            t.column = i;
                    }
                    if (t.column < 0) {
                        *error = QStringLiteral("The report total %1 needs the column %2, which the statement "
                                                "does not return.")
                                     .arg(c.name, c.field);
                        return false;
                    }
                }
                m_totals.append(t);
            }
        }
        return true;
    }

    const QVector<int> &boxes() const { return m_boxes; }

    void count(const QVariantList &row)
    {
        // Every row is counted. Each summing total adds the row's value only when it reads as a
        // number.
        ++m_rows;
        for (Total &t : m_totals) {
            double v = 0;
            if (t.column >= 0 && numericValue(row.at(t.column), &v))
                t.sum += v;
        }
    }

    // Keyed by control name, which is how Layouter finds a function's text. Count gives the row
    // count as an integer and the others their sum, each formatted with the control's format.
    QHash<QString, QString> values() const
    {
        QHash<QString, QString> out;
        for (const Total &t : m_totals) {
            const QVariant v = t.control->function == FunctionKind::Count ? QVariant(qlonglong(m_rows))
                                                                          : QVariant(t.sum);
            out.insert(t.control->name, Pager::formatValue(v, t.control->format));
        }
        return out;
    }

private:
    struct Total
    {
        // Points into the layout passed to bind, so that layout must outlive the Binding.
        const ReportControl *control;
        int column;
        double sum;
    };
    QVector<int> m_boxes;
    QVector<Total> m_totals;
    qint64 m_rows = 0;
};

// Reads the current row's first columns values, in column order.
QVariantList rowValues(const QSqlQuery &q, int columns)
{
    QVariantList row;
    row.reserve(columns);
    for (int i = 0; i < columns; ++i)
        row.append(q.value(i));
    return row;
}

// Pages laid out from the statement when wanted. The statement ran once
// already, for the totals and for the first row of every page; a page is laid
// out by running it again and skipping to that row.
class StatementPages : public PageSource
{
public:
    // The layout is held as a value member, so caption changes made for a later request do not
    // reach these pages.
    StatementPages(const ReportLayout &layout, const QString &sql, const QVariantList &binds,
                   const Pager::Options &options)
        : m_layout(layout), m_sql(sql), m_binds(binds), m_options(options)
    {
    }

    // The first run; false with error on a fault, false without when cancelled.
    bool measure(const Pager::Progress &progress, QString *error)
    {
        // The column names come from the result record before any row is read; bind needs them
        // before counting starts.
        QSqlQuery q = runQuery(m_sql, m_binds);
        const QSqlRecord record = q.record();
        QStringList columns;
        for (int i = 0; i < record.count(); ++i)
            columns << record.fieldName(i);
        m_columns = int(columns.size());
        if (!m_binding.bind(m_layout, columns, error))
            return false;
        Layouter layouter(m_layout, m_options.today, !m_options.logo.isNull(), {}, true);
        layouter.begin();
        // Page 0 starts at row 0. After each row, a rise in the pages-begun count marks that row
        // as the first of the new page: if row 40 forces a break, the count goes to 2 while one
        // entry exists, so 40 is appended.
        m_firstRow = {0};
        int row = 0;
        while (q.next()) {
            const QVariantList values = rowValues(q, m_columns);
            m_binding.count(values);
            layouter.row(values, m_binding.boxes());
            if (layouter.pagesStarted() > m_firstRow.size())
                m_firstRow.append(row);
            ++row;
            // Progress is reported every 500 rows. A false from it stops with error left unset,
            // which callers read as a cancelled read.
            if (progress && row % 500 == 0 && !progress(row))
                return false;
        }
        if (q.lastError().isValid()) {
            *error = q.lastError().text();
            return false;
        }
        layouter.end();
        // If the report footer alone starts a last page, that page's first row is the row count,
        // so laying it out skips every row.
        if (layouter.pagesStarted() > m_firstRow.size())
            m_firstRow.append(row);
        m_rows = row;
        return true;
    }

    int pageCount() const override { return int(m_firstRow.size()); }

    Page page(int index) const override
    {
        // A single cached page lets the same page be drawn again without running the statement. An
        // index out of range gives an empty page and is not cached.
        if (index == m_cachedIndex)
            return m_cached;
        Page found;
        if (index < 0 || index >= pageCount())
            return found;
        // The sink returns false after the first page, so only the wanted page is laid out.
        layOut(index, [&](int, Page &&page) {
            found = std::move(page);
            return false;
        });
        m_cachedIndex = index;
        m_cached = found;
        return found;
    }

    bool forEachPage(const std::function<bool(int, const Page &)> &visit) const override
    {
        // Starts at page 0; a false from visit stops the layout.
        return layOut(0, [&](int p, Page &&page) { return visit(p, page); });
    }

private:
    // Lays out from page first on, handing each page to sink until it says stop.
    bool layOut(int first, const std::function<bool(int, Page &&)> &sink) const
    {
        // The statement runs again, skips the rows before the first page's first row, and then
        // goes on. Rows must come back in the same order as in the measuring run, or the skip
        // lands elsewhere. Totals from that run are set before anything is placed.
        int next = first;
        bool stopped = false;
        Layouter layouter(m_layout, m_options.today, !m_options.logo.isNull(), [&](Page &&page) {
            if (!sink(next++, std::move(page)))
                stopped = true;
            return !stopped;
        });
        layouter.setFunctionValues(m_binding.values());
        try {
            QSqlQuery q = runQuery(m_sql, m_binds);
            const int skip = m_firstRow.at(first);
            int row = 0;
            while (row < skip && q.next())
                ++row;
            // Only page 0 gets the report header; later starts place just the page header.
            if (first == 0)
                layouter.begin();
            else
                layouter.resume();
            while (!stopped && q.next())
                layouter.row(rowValues(q, m_columns), m_binding.boxes());
            // A stopped layout leaves out the footer, so end does not finish a page nobody wants.
            if (!stopped)
                layouter.end();
        } catch (const DbError &e) {
            // The statement ran a moment ago; what fails now shows as missing pages.
            qCWarning(lcKesta) << "report pages from page" << first + 1 << "on left out:" << e.text();
            return false;
        }
        return !stopped;
    }

    const ReportLayout m_layout; // a copy: the captions as they were for this request
    const QString m_sql;
    const QVariantList m_binds;
    const Pager::Options m_options;
    Binding m_binding;
    int m_columns = 0;
    QVector<int> m_firstRow; // first detail row of each page
    int m_rows = 0;
    // -1 means nothing is cached.
    mutable int m_cachedIndex = -1;
    mutable Page m_cached;
};

} // namespace

QString Pager::formatValue(const QVariant &value, const QString &format)
{
    // A null value prints as nothing with any format.
    if (value.isNull())
        return {};
    if (isNumberFormat(format)) {
        double v = 0;
        if (numericValue(value, &v))
            return numberWithFormat(v, format);
        return value.toString();
    }
    // Any non-empty format that is not numeric is taken as a date format. A value that does not
    // parse as an ISO date prints as stored.
    if (!format.isEmpty()) {
        const QDate date = parseIsoDate(value);
        if (date.isValid())
            return QLocale::c().toString(date, format);
        return value.toString();
    }
    // With no format, doubles and floats go through plainNumber, so 3.0 prints "3". Everything
    // else uses its own text.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return plainNumber(value.toDouble());
    default:
        return value.toString();
    }
}

QString Pager::longDate(const QDate &date)
{
    // The C locale keeps English day and month names whatever the system locale is.
    return QLocale::c().toString(date, QStringLiteral("dddd, d MMMM yyyy"));
}

namespace {
// Holds only the fields both paths share; no pages and no source are set here.
PageModel emptyModel(const ReportLayout &layout, const Pager::Options &options)
{
    PageModel model;
    model.layout = layout.name;
    model.title = layout.caption;
    model.pageSize = layout.pageSize;
    model.logo = options.logo;
    return model;
}
} // namespace

PageModel Pager::paginate(const ReportLayout &layout, const ReportData &data, const Options &options,
                          QString *error)
{
    error->clear();
    Binding binding;
    // Totals are counted over every row before layout, because a function on the first page must
    // show the final figure.
    if (!binding.bind(layout, data.columns, error))
        return {};
    for (const QVariantList &row : data.rows)
        binding.count(row);

    PageModel model = emptyModel(layout, options);
    Layouter layouter(layout, options.today, !options.logo.isNull(), [&](Page &&page) {
        model.pages.append(std::move(page));
        return true;
    });
    layouter.setFunctionValues(binding.values());
    layouter.begin();
    for (const QVariantList &row : data.rows)
        layouter.row(row, binding.boxes());
    layouter.end();
    return model;
}

PageModel Pager::stream(const ReportLayout &layout, const QString &sql, const QVariantList &binds,
                        const Options &options, QString *error, const Progress &progress)
{
    error->clear();
    // Shared ownership lets copies of the model keep the source alive after this returns.
    auto pages = std::make_shared<StatementPages>(layout, sql, binds, options);
    try {
        if (!pages->measure(progress, error))
            return {};
    } catch (const DbError &e) {
        *error = e.text();
        return {};
    }
    PageModel model = emptyModel(layout, options);
    model.source = pages;
    return model;
}
