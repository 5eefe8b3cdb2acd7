#pragma once

#include "reports/reportlayout.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

// One thing placed on a page; every length in twips from the paper's top-left.
struct PageItem
{
    enum Kind { Text, Line, Rect, RoundRect, Image };

    Kind kind = Text;
    QString source;     // name of the layout control it came from
    QRect rect;         // lines: a rect of width 0 (vertical) or height 0 (horizontal)
    QString text;
    Qt::Alignment align = Qt::AlignLeft;
    FontSpec font;
    QColor color = Qt::black;
};

struct Page
{
    QVector<PageItem> items;
};

// A laid-out report, independent of the device it is painted on.
struct PageModel
{
    QString layout;
    QString title;
    QSize pageSize;     // twips
    QImage logo;        // drawn wherever an Image item stands
    QVector<Page> pages;

    // Items of a page that came from a control, in placing order.
    QVector<const PageItem *> find(int page, const QString &source) const;
    // Text items of a control across all pages, in order.
    QStringList texts(const QString &source) const;
    // A plain text listing of every page, used for golden comparisons.
    QString dump() const;
};
