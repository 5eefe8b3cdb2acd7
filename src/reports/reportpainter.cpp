#include "reports/reportpainter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "reports/reportfont.h"

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr int kPenWidth = 15;     // one pixel on a 96 dpi screen
constexpr int kCornerRadius = 90;
// Text wider than its box is narrowed down to this much before it may overflow.
constexpr double kMinSqueeze = 0.6;
// How far Nastaliq ink may reach beyond its box, as a share of the box height.
constexpr double kUrduInkRoom = 1.2;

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

const ReportPainter::FontEntry &ReportPainter::fontFor(const PageItem &item)
{
    const bool urdu = item.font.isUrdu() || ReportFont::isArabicScript(item.text);
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(item.font.family).arg(item.font.size).arg(item.font.bold).arg(urdu);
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

void ReportPainter::drawText(QPainter &painter, const PageItem &item)
{
    const FontEntry &fe = fontFor(item);
    const QRectF box(item.rect);

    double baseline = box.center().y() + fe.baselineFromCentre;
    double shrink = 1.0;
    if (fe.urdu) {
        const QRectF ink = fe.metrics.tightBoundingRect(item.text);
        // Ink may spill a little past its box but must stay off the rules of
        // the neighbouring rows: tall words are drawn a little smaller.
        const double room = box.height() * kUrduInkRoom;
        if (ink.height() > room && room > 0)
            shrink = qMax(kMinSqueeze, room / ink.height());
        baseline = box.center().y() - shrink * (ink.top() + ink.bottom()) / 2;
    }

    const double width = fe.metrics.horizontalAdvance(item.text);
    double squeeze = shrink;
    if (width * shrink > box.width() && box.width() > 0)
        squeeze = qMax(kMinSqueeze, box.width() / width);
    const double drawn = width * squeeze;
    double x = box.left();
    if (item.align & Qt::AlignRight)
        x = box.right() - drawn;
    else if (item.align & Qt::AlignHCenter)
        x = box.center().x() - drawn / 2;

    painter.save();
    painter.setFont(fe.font);
    painter.setPen(item.color);
    painter.setLayoutDirection(item.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    painter.translate(x, baseline - shrink * fe.metrics.ascent());
    if (squeeze != 1.0 || shrink != 1.0)
        painter.scale(squeeze, shrink);
    // Placed by the physical left edge of the measured run, whichever way the
    // text reads; Nastaliq ink overflows the box, so nothing is clipped.
    painter.drawText(QRectF(0, 0, width, fe.metrics.height()),
                     Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                     item.text);
    painter.restore();
}

void ReportPainter::paintPage(QPainter &painter, int page)
{
    if (page < 0 || page >= m_model.pages.size())
        return;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QPen pen(Qt::black, kPenWidth);
    for (const PageItem &item : m_model.pages.at(page).items) {
        switch (item.kind) {
        case PageItem::Text:
            drawText(painter, item);
            break;
        case PageItem::Line:
            painter.setPen(pen);
            painter.drawLine(item.rect.topLeft(), QPoint(item.rect.x() + item.rect.width(),
                                                         item.rect.y() + item.rect.height()));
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
}

bool ReportPainter::paintAll(QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double scale = twipScale(device);
    for (int p = 0; p < m_model.pages.size(); ++p) {
        if (p > 0)
            device.newPage();
        painter.resetTransform();
        painter.scale(scale, scale);
        paintPage(painter, p);
    }
    return painter.end();
}

bool ReportPainter::writePdf(const PageModel &model, const QString &path, QString *error)
{
    QPdfWriter writer(path);
    writer.setResolution(int(kTwipsPerInch));
    writer.setPageLayout(paperLayout(model.pageSize));
    writer.setTitle(model.title);
    writer.setCreator(QStringLiteral("Kesta"));
    ReportPainter painter(model);
    if (!painter.paintAll(writer)) {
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
