#pragma once

#include "reports/reportlayout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRect>
#include <QString>
#include <QVector>

// Makes a value fit the box it is printed in: a slightly smaller face first,
// then wrapped lines when the box is tall enough for them, else the value
// shortened with "…". Nothing it returns is wider than its box.
class TextFit
{
public:
    struct Line
    {
        QString text;
        QRect rect;     // inside the box, in twips
        FontFace font;  // the box's font, perhaps smaller
    };

    QVector<Line> fit(const QString &text, const FontFace &font, const QRect &box);
    // Width of text in twips as the painter draws it.
    double width(const FontFace &font, const QString &text);

private:
    const QFontMetricsF &metrics(const FontFace &font, bool urdu);
    // The largest size factor from from down to to at which text fits room; 0 when none.
    double largestFitting(const QString &text, const FontFace &font, double room, double from, double to);
    QStringList wrap(const FontFace &font, const QString &text, double width);

    QHash<QString, QFontMetricsF> m_metrics;
};
