#include "reports/pager.h"

#include <QLocale>

#include <cmath>

#include "reports/textfit.h"
#include "store/textutil.h"

namespace {

bool isNumberFormat(const QString &format)
{
    for (const QChar c : format) {
        if (c != '0' && c != '#' && c != ',' && c != '.')
            return false;
    }
    return !format.isEmpty();
}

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
    if (std::abs(v) < 1e15 && v == std::floor(v))
        return QString::number(static_cast<qlonglong>(v));
    QString s = QString::number(v, 'f', 10);
    while (s.endsWith('0'))
        s.chop(1);
    if (s.endsWith('.'))
        s.chop(1);
    return s;
}

QString numberWithFormat(double v, const QString &format)
{
    const int point = format.indexOf('.');
    const int decimals = point < 0 ? 0 : format.size() - point - 1;
    const double scale = std::pow(10.0, decimals);
    const double rounded = roundHalfAway(v * scale) / scale;
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    if (!format.contains(','))
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString s = locale.toString(rounded, 'f', decimals);
    if (s.startsWith('-') && rounded == 0)
        s.remove(0, 1);
    return s;
}

QString substituteDate(const QString &caption, const QDate &today)
{
    if (!caption.contains(QLatin1String("%D")))
        return caption;
    QString s = caption;
    return s.replace(QLatin1String("%D"), Pager::longDate(today));
}

class Layouter
{
public:
    Layouter(const ReportLayout &layout, PageModel &model, const QDate &today)
        : m_today(today), m_layout(layout), m_model(model)
    {
        m_header = layout.section(ReportLayout::ReportHeader);
        m_pageHeader = layout.section(ReportLayout::PageHeader);
        m_detail = layout.section(ReportLayout::Detail);
        m_pageFooter = layout.section(ReportLayout::PageFooter);
        m_footer = layout.section(ReportLayout::ReportFooter);
        m_bottom = layout.pageSize.height() - layout.margins.bottom() - m_pageFooter->height;
    }

    const ReportSection *detail() const { return m_detail; }

    void setFunctionValues(const QHash<QString, QString> &values) { m_functions = values; }

    void begin()
    {
        startPage();
        place(*m_header, nullptr, nullptr);
        m_y += m_header->height;
        placePageHeader();
    }

    void row(const QVariantList &values, const QVector<int> &binding)
    {
        ensureRoom(m_detail->height);
        place(*m_detail, &values, &binding);
        m_y += m_detail->height;
    }

    void end()
    {
        ensureRoom(m_footer->height);
        place(*m_footer, nullptr, nullptr);
        m_y += m_footer->height;
        finishPage();
    }

private:
    void startPage()
    {
        m_model.pages.append(Page());
        m_page = &m_model.pages.last();
        m_y = m_layout.margins.top();
    }

    void finishPage()
    {
        const int saved = m_y;
        m_y = m_bottom;
        place(*m_pageFooter, nullptr, nullptr);
        m_y = saved;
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
        if (m_y + height <= m_bottom || m_y == m_bandsStart)
            return;
        finishPage();
        startPage();
        placePageHeader();
    }

    void place(const ReportSection &section, const QVariantList *values, const QVector<int> *binding)
    {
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
                if (m_model.logo.isNull())
                    continue;
                item.kind = PageItem::Image;
                break;
            }
            if (item.kind == PageItem::Text) {
                if (item.text.isEmpty())
                    continue;
                item.align = c.align;
                item.color = c.color;
                for (const TextFit::Line &line : m_fit.fit(item.text, c.font, item.rect)) {
                    item.text = line.text;
                    item.rect = line.rect;
                    item.font = line.font;
                    m_page->items.append(item);
                }
                continue;
            }
            m_page->items.append(item);
        }
    }

    const QDate m_today;
    const ReportLayout &m_layout;
    PageModel &m_model;
    const ReportSection *m_header = nullptr;
    const ReportSection *m_pageHeader = nullptr;
    const ReportSection *m_detail = nullptr;
    const ReportSection *m_pageFooter = nullptr;
    const ReportSection *m_footer = nullptr;
    QHash<QString, QString> m_functions;
    TextFit m_fit;
    Page *m_page = nullptr;
    int m_y = 0;
    int m_bottom = 0;
    int m_bandsStart = 0;
};

QString functionValue(const ReportControl &c, const ReportData &data, QString *error)
{
    if (c.function == FunctionKind::Count)
        return Pager::formatValue(qlonglong(data.rows.size()), c.format);
    const int column = data.columnIndex(c.field);
    if (column < 0) {
        *error = QStringLiteral("The report total %1 needs the column %2, which the statement does not return.")
                     .arg(c.name, c.field);
        return {};
    }
    double sum = 0;
    for (const QVariantList &row : data.rows) {
        double v = 0;
        if (numericValue(row.at(column), &v))
            sum += v;
    }
    return Pager::formatValue(sum, c.format);
}

} // namespace

QString Pager::formatValue(const QVariant &value, const QString &format)
{
    if (value.isNull())
        return {};
    if (isNumberFormat(format)) {
        double v = 0;
        if (numericValue(value, &v))
            return numberWithFormat(v, format);
        return value.toString();
    }
    if (!format.isEmpty()) {
        const QDate date = parseIsoDate(value);
        if (date.isValid())
            return QLocale::c().toString(date, format);
        return value.toString();
    }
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
    return QLocale::c().toString(date, QStringLiteral("dddd, d MMMM yyyy"));
}

PageModel Pager::paginate(const ReportLayout &layout, const ReportData &data, const Options &options,
                          QString *error)
{
    PageModel model;
    model.layout = layout.name;
    model.title = layout.caption;
    model.pageSize = layout.pageSize;
    model.logo = options.logo;

    error->clear();
    Layouter layouter(layout, model, options.today);

    // Text boxes of the detail take the columns in their stored order.
    const ReportSection *detail = layouter.detail();
    QVector<int> binding(detail->controls.size(), -1);
    int column = 0;
    for (int i = 0; i < detail->controls.size(); ++i) {
        const ReportControl &c = detail->controls.at(i);
        if (c.kind != ControlKind::TextBox)
            continue;
        if (column >= data.columns.size()) {
            *error = QStringLiteral("The report box %1 shows column %2, but the statement returns only %3 columns.")
                         .arg(c.name).arg(column + 1).arg(data.columns.size());
            return {};
        }
        binding[i] = column++;
    }

    QHash<QString, QString> functions;
    for (const ReportSection &section : layout.sections) {
        for (const ReportControl &c : section.controls) {
            if (c.kind != ControlKind::Function)
                continue;
            const QString value = functionValue(c, data, error);
            if (!error->isEmpty())
                return {};
            functions.insert(c.name, value);
        }
    }
    layouter.setFunctionValues(functions);

    layouter.begin();
    for (const QVariantList &row : data.rows)
        layouter.row(row, binding);
    layouter.end();
    return model;
}
