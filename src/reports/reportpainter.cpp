#include "reports/reportpainter.h"

#include <QFile>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include "reports/reportfont.h"

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr int kPenWidth = 15;     // one pixel on a 96 dpi screen
constexpr int kCornerRadius = 90;
// Tall Nastaliq words are drawn smaller, down to this much.
constexpr double kMinSqueeze = 0.6;
// How far Nastaliq ink may reach beyond its box, as a share of the box height.
constexpr double kUrduInkRoom = 1.2;
constexpr int kShapedCacheLimit = 50000;

QPageLayout paperLayout(const QSize &pageSize)
{
    const QPageSize size(QSizeF(pageSize.width() / kTwipsPerInch, pageSize.height() / kTwipsPerInch),
                         QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

} // namespace

ReportPainter::ReportPainter(const PageModel &model) : m_model(model) {}

double ReportPainter::twipScale(const QPaintDevice &device)
{
    return device.logicalDpiX() / kTwipsPerInch;
}

const ReportPainter::FontEntry &ReportPainter::fontFor(const PageItem &item, QString *keyOut)
{
    const bool urdu = item.font.isUrdu() || ReportFont::isArabicScript(item.text);
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(item.font.family).arg(item.font.size).arg(item.font.bold).arg(urdu);
    *keyOut = key;
    auto it = m_fonts.find(key);
    if (it != m_fonts.end())
        return *it;
    const QFont font = ReportFont::forText(item.font, urdu ? QStringLiteral("\u0627") : QString());
    const QFontMetricsF metrics(font);
    // Latin text centres its cap height in the box; Nastaliq centres each
    // text's own ink (below), as its words climb far above the baseline.
    const double below = urdu ? 0.0 : (metrics.ascent() - metrics.descent()) / 2;
    return *m_fonts.insert(key, FontEntry{font, metrics, below, urdu});
}

const ReportPainter::Shaped &ReportPainter::shaped(const FontEntry &fe, const QString &fontKey, const QString &text)
{
    // Shaped once and kept: a ledger repeats its dates and amounts page after
    // page, and shaping (Nastaliq above all) is most of the cost of a page.
    const QString key = fontKey + QChar(0x1f) + text;
    auto it = m_shaped.find(key);
    if (it != m_shaped.end())
        return *it;
    if (m_shaped.size() > kShapedCacheLimit)
        m_shaped.clear();

    QTextLayout layout(text, fe.font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();

    Shaped result;
    result.width = line.naturalTextWidth();
    result.runs = layout.glyphRuns();
    // glyph positions are from the line's top; keep them from the baseline
    for (QGlyphRun &run : result.runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &pt : positions)
            pt.ry() -= line.ascent();
        run.setPositions(positions);
        // the layout gives each run its line box; an empty one makes the run
        // measure its glyphs' own ink
        run.setBoundingRect(QRectF());
        if (fe.urdu)
            result.ink |= run.boundingRect();
    }
    return *m_shaped.insert(key, result);
}

void ReportPainter::drawText(QPainter &painter, const PageItem &item)
{
    QString fontKey;
    const FontEntry &fe = fontFor(item, &fontKey);
    const Shaped &text = shaped(fe, fontKey, item.text);
    const QRectF box(item.rect);

    double baseline = box.center().y() + fe.baselineFromCentre;
    double shrink = 1.0;
    if (fe.urdu && !text.ink.isEmpty()) {
        // Ink may spill a little past its box but must stay off the rules of
        // the neighbouring rows: tall words are drawn a little smaller.
        const double room = box.height() * kUrduInkRoom;
        if (text.ink.height() > room && room > 0)
            shrink = qMax(kMinSqueeze, room / text.ink.height());
        baseline = box.center().y() - shrink * (text.ink.top() + text.ink.bottom()) / 2;
    }

    // The pager has made the text fit; what rounding leaves over is narrowed
    // so that nothing is drawn past the box.
    double squeeze = shrink;
    if (text.width * shrink > box.width() && box.width() > 0)
        squeeze = box.width() / text.width;
    const double drawn = text.width * squeeze;
    double x = box.left();
    if (item.align & Qt::AlignRight)
        x = box.right() - drawn;
    else if (item.align & Qt::AlignHCenter)
        x = box.center().x() - drawn / 2;

    // Runs are already in visual order, so the physical left edge is placed
    // whichever way the text reads; Nastaliq ink overflows, nothing is clipped.
    if (squeeze == 1.0 && shrink == 1.0) {
        // Most texts (dates, amounts) need no scaling: drawn in place, a PDF
        // gets no saved and restored graphics state around each of them.
        if (painter.pen().color() != item.color)
            painter.setPen(item.color);
        for (const QGlyphRun &run : text.runs)
            painter.drawGlyphRun(QPointF(x, baseline), run);
        return;
    }
    painter.save();
    painter.setPen(item.color);
    painter.translate(x, baseline);
    if (squeeze != 1.0 || shrink != 1.0)
        painter.scale(squeeze, shrink);
    for (const QGlyphRun &run : text.runs)
        painter.drawGlyphRun(QPointF(0, 0), run);
    painter.restore();
}

void ReportPainter::paintPage(QPainter &painter, int page)
{
    if (page < 0 || page >= m_model.pageCount())
        return;
    paintItems(painter, m_model.page(page));
}

void ReportPainter::paintItems(QPainter &painter, const Page &page)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QPen pen(Qt::black, kPenWidth);
    // The rules between shapes go out as one path: a PDF writes one stroke
    // for them instead of one per rule. Text does not break the run: rules
    // and text are both plain black ink, so which lies on top never shows.
    QVector<QLine> rules;
    const auto drawRules = [&] {
        if (rules.isEmpty())
            return;
        painter.setPen(pen);
        painter.drawLines(rules);
        rules.clear();
    };
    for (const PageItem &item : page.items) {
        if (item.kind == PageItem::Line) {
            rules.append(QLine(item.rect.topLeft(),
                               QPoint(item.rect.x() + item.rect.width(), item.rect.y() + item.rect.height())));
            continue;
        }
        if (item.kind == PageItem::Text) {
            drawText(painter, item);
            continue;
        }
        drawRules();
        switch (item.kind) {
        case PageItem::Line:
        case PageItem::Text:
            break;
        case PageItem::Rect:
            painter.setPen(pen);
            // a rectangle as thin as a pen is a rule: fill it
            painter.setBrush(item.rect.height() <= 2 * kPenWidth ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
            painter.drawRect(item.rect);
            painter.setBrush(Qt::NoBrush);
            break;
        case PageItem::RoundRect:
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(item.rect, kCornerRadius, kCornerRadius);
            break;
        case PageItem::Image: {
            if (m_model.logo.isNull())
                break;
            const QSizeF fitted = QSizeF(m_model.logo.size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
            QRectF target(QPointF(0, 0), fitted);
            target.moveCenter(QRectF(item.rect).center());
            painter.drawImage(target, m_model.logo);
            break;
        }
        }
    }
    drawRules();
}

bool ReportPainter::paintAll(QPagedPaintDevice &device, const PageProgress &progress, const QTransform &place)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double scale = twipScale(device);
    const int count = m_model.pageCount();
    const bool whole = m_model.forEachPage([&](int p, const Page &page) {
        if (p > 0)
            device.newPage();
        painter.resetTransform();
        painter.scale(scale, scale);
        painter.setTransform(place, true);
        paintItems(painter, page);
        return !progress || progress(p + 1, count);
    });
    return painter.end() && whole;
}

bool ReportPainter::paintPages(QPagedPaintDevice &device, const QList<int> &pages, const QTransform &place,
                               const PageProgress &progress)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double scale = twipScale(device);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        painter.resetTransform();
        painter.scale(scale, scale);
        painter.setTransform(place, true);
        paintItems(painter, m_model.page(pages.at(i)));
        if (progress && !progress(i + 1, int(pages.size()))) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

bool ReportPainter::writePdf(const PageModel &model, const QString &path, QString *error,
                             const PageProgress &progress)
{
    QPdfWriter writer(path);
    writer.setResolution(int(kTwipsPerInch));
    writer.setPageLayout(paperLayout(model.pageSize));
    writer.setTitle(model.title);
    writer.setCreator(QStringLiteral("Kesta"));
    ReportPainter painter(model);
    bool cancelled = false;
    const bool whole = painter.paintAll(writer, [&](int done, int total) {
        cancelled = progress && !progress(done, total);
        return !cancelled;
    });
    if (cancelled) {
        QFile::remove(path); // half a report is no report
        return false;
    }
    if (!whole) {
        *error = QStringLiteral("Cannot write the file %1.").arg(path);
        return false;
    }
    return true;
}

QImage ReportPainter::renderPage(const PageModel &model, int page, int dpi)
{
    const double scale = dpi / kTwipsPerInch;
    QImage image(qCeil(model.pageSize.width() * scale), qCeil(model.pageSize.height() * scale),
                 QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    ReportPainter(model).paintPage(painter, page);
    return image;
}
