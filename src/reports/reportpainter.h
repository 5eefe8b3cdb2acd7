#pragma once

#include "reports/pagemodel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QTransform>

#include <functional>

class QPainter;
class QPagedPaintDevice;
class QPaintDevice;

// Replays a page model on any device: printer, PDF writer, image or widget.
// The painter is set up so that one unit is one twip from the paper's corner.
class ReportPainter
{
public:
    explicit ReportPainter(const PageModel &model);

    // Pages done of all; returning false stops.
    using PageProgress = std::function<bool(int done, int total)>;

    // Draws page (0-based) with painter, whose transform already maps twips.
    void paintPage(QPainter &painter, int page);
    // Every page on a paged device (printer or PDF writer) whose painting origin
    // is the paper's corner; returns false when the device cannot be painted on
    // or progress stopped it. place moves each page on the paper (twips to twips).
    bool paintAll(QPagedPaintDevice &device, const PageProgress &progress = {}, const QTransform &place = {});
    // The given pages (0-based, in order, repeats allowed), each placed on the
    // paper through place.
    bool paintPages(QPagedPaintDevice &device, const QList<int> &pages, const QTransform &place,
                    const PageProgress &progress = {});

    // Scale from twips to the device's units.
    static double twipScale(const QPaintDevice &device);

    // A stopped write removes the file and returns false without an error.
    static bool writePdf(const PageModel &model, const QString &path, QString *error,
                         const PageProgress &progress = {});
    static QImage renderPage(const PageModel &model, int page, int dpi);

private:
    struct FontEntry
    {
        QFont font;
        QFontMetricsF metrics;
        double baselineFromCentre; // where the baseline sits below a box's centre
        bool urdu;
    };
    struct Shaped
    {
        QList<QGlyphRun> runs; // positions from the start of the baseline
        double width = 0;
        QRectF ink;            // Nastaliq only: tight ink, from the baseline
    };
    const FontEntry &fontFor(const PageItem &item, QString *key);
    const Shaped &shaped(const FontEntry &font, const QString &fontKey, const QString &text);
    void drawText(QPainter &painter, const PageItem &item);
    void paintItems(QPainter &painter, const Page &page);

    const PageModel &m_model;
    QHash<QString, FontEntry> m_fonts;
    QHash<QString, Shaped> m_shaped;
};
