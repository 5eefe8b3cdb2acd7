#pragma once

#include "reports/reportlayout.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

// One thing placed on a page; every length in twips from the paper's top-left.
struct PageItem
{
    enum Kind { Text, Line, Rect, RoundRect, Image };

    Kind kind = Text;
    QString source;     // name of the layout control it came from
    QRect rect;         // lines: a rect of width 0 (vertical) or height 0 (horizontal)
    QString text;
    Qt::Alignment align = Qt::AlignLeft;
    FontFace font;
    QColor color = Qt::black;
};

struct Page
{
    QVector<PageItem> items;
};

// Lays pages out when they are wanted instead of holding them all, so a long
// report costs the page being drawn, not every page at once.
class PageSource
{
public:
    virtual ~PageSource() = default;
    virtual int pageCount() const = 0;
    // One page, laid out afresh (or the one laid out last).
    virtual Page page(int index) const = 0;
    // Every page in order, each handed to visit and let go; visit returns
    // false to stop. False when stopped or when reading failed.
    virtual bool forEachPage(const std::function<bool(int, const Page &)> &visit) const = 0;
};

// A laid-out report, independent of the device it is painted on.
struct PageModel
{
    QString layout;
    QString title;
    QSize pageSize;     // twips
    QImage logo;        // drawn wherever an Image item stands
    QVector<Page> pages; // the pages when held; empty when source lays them out
    std::shared_ptr<const PageSource> source;

    int pageCount() const;
    Page page(int index) const;
    bool forEachPage(const std::function<bool(int, const Page &)> &visit) const;
    // Lays out every page of a source into pages.
    void hold();

    // Items of a held page that came from a control, in placing order.
    QVector<const PageItem *> find(int page, const QString &source) const;
    // Text items of a control across all pages, in order.
    QStringList texts(const QString &source) const;
    // A plain text listing of every page, used for golden comparisons.
    QString dump() const;
};
