#pragma once

#include "reports/reportlayout.h"

#include <QFont>

// Fonts for report pages. Sizes are set in twips (a point is 20 twips) because
// pages are painted in a twip coordinate system on every device.
class ReportFont
{
public:
    // Noto Nastaliq Urdu, Regular face: Debian's files report one weight for
    // Regular and Bold, so only the style name picks the right one.
    static QFont urdu(double pointSize);
    // The installed font for a layout font. Text in Arabic script always gets
    // the Nastaliq face, whatever Latin family the control names.
    static QFont forText(const FontFace &font, const QString &text);
    static bool isArabicScript(const QString &text);
};
