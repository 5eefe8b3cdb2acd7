#include "reports/textfit.h"

#include <QTextLayout>

#include "reports/reportfont.h"

namespace {

// A face narrowed this far still reads as the same size beside its neighbours.
constexpr double kSmallestSingleLine = 0.85;
// Wrapped lines may use a smaller face, down to what still reads on paper.
constexpr double kSmallestWrapped = 0.6;
constexpr double kStep = 0.05;

FontFace scaled(const FontFace &font, double factor)
{
    FontFace f = font;
    f.size = font.size * factor;
    return f;
}

} // namespace

const QFontMetricsF &TextFit::metrics(const FontFace &font, bool urdu)
{
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(font.family).arg(font.size).arg(font.bold).arg(urdu);
    auto it = m_metrics.find(key);
    if (it == m_metrics.end()) {
        const QFont f = ReportFont::forText(font, urdu ? QStringLiteral("\u0627") : QString());
        it = m_metrics.insert(key, QFontMetricsF(f));
    }
    return *it;
}

double TextFit::width(const FontFace &font, const QString &text)
{
    // Shaped as a whole line, as the painter lays it out: joined Nastaliq
    // letters measure differently from the sum of their advances.
    const bool urdu = font.isUrdu() || ReportFont::isArabicScript(text);
    QTextLayout layout(text, ReportFont::forText(font, urdu ? QStringLiteral("\u0627") : QString()));
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line.naturalTextWidth();
}

double TextFit::largestFitting(const QString &text, const FontFace &font, double room, double from, double to)
{
    for (double f = from; f >= to - 1e-9; f -= kStep)
        if (width(scaled(font, f), text) <= room)
            return f;
    return 0;
}

QStringList TextFit::wrap(const FontFace &font, const QString &text, double width)
{
    const bool urdu = font.isUrdu() || ReportFont::isArabicScript(text);
    QTextLayout layout(text, ReportFont::forText(font, urdu ? QStringLiteral("\u0627") : QString()));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QVector<TextFit::Line> TextFit::fit(const QString &text, const FontFace &font, const QRect &box)
{
    if (text.isEmpty() || box.width() <= 0 || width(font, text) <= box.width())
        return {{text, box, font}};

    if (const double f = largestFitting(text, font, box.width(), 1.0 - kStep, kSmallestSingleLine); f > 0)
        return {{text, box, scaled(font, f)}};

    // Nastaliq needs more than its box's height for one line: it never wraps.
    const bool urdu = font.isUrdu() || ReportFont::isArabicScript(text);
    if (!urdu && text.contains(QLatin1Char(' '))) {
        for (double f = 1.0; f >= kSmallestWrapped - 1e-9; f -= kStep) {
            const FontFace smaller = scaled(font, f);
            const double lineHeight = metrics(smaller, false).height();
            const QStringList lines = wrap(smaller, text, box.width());
            // One line at this size is the squeezing refused above.
            if (lines.size() < 2 || lines.size() * lineHeight > box.height())
                continue;
            bool fits = true;
            for (const QString &line : lines)
                fits = fits && width(smaller, line) <= box.width();
            if (!fits)
                continue;
            QVector<Line> placed;
            const int h = int(lineHeight);
            int y = box.top() + (box.height() - h * int(lines.size())) / 2;
            for (const QString &line : lines) {
                placed.append({line, QRect(box.left(), y, box.width(), h), smaller});
                y += h;
            }
            return placed;
        }
    }

    // Rather smaller than cut: a figure, date or mark loses its meaning.
    if (const double f = largestFitting(text, font, box.width(), kSmallestSingleLine - kStep, kSmallestWrapped); f > 0)
        return {{text, box, scaled(font, f)}};

    // The longest start of the text that fits with "…" after it.
    const QString dots(QChar(0x2026));
    int fits = 0;
    int tooLong = int(text.size());
    while (tooLong - fits > 1) {
        const int mid = (fits + tooLong) / 2;
        if (width(font, text.left(mid).trimmed() + dots) <= box.width())
            fits = mid;
        else
            tooLong = mid;
    }
    const QString shortened = text.left(fits).trimmed() + dots;
    if (width(font, shortened) > box.width())
        return {};
    return {{shortened, box, font}};
}
