/*
 * Picks the QFont for report text. Pixel size is set in twips, so that sizes match the twip
 * coordinates of the page items. Text in an Urdu face, or holding any Arabic-script character,
 * gets the Nastaliq face. Other text gets the layout's family followed by fallback families.
 * Hinting is turned off in both cases.
 */
#include "reports/reportfont.h"

namespace {

int twips(double pointSize)
{
    // Example: 10 points gives 200.
    return qRound(pointSize * 20);
}

// Metric-compatible faces first, then what a plain Debian desktop has.
QStringList latinFamilies(const QString &family)
{
    if (family == QLatin1String("Arial Narrow"))
        return {family, "Liberation Sans Narrow", "DejaVu Sans Condensed", "DejaVu Sans"};
    if (family == QLatin1String("Times New Roman"))
        return {family, "Liberation Serif", "DejaVu Serif"};
    return {family, "Liberation Sans", "DejaVu Sans"};
}

} // namespace

QFont ReportFont::urdu(double pointSize)
{
    QFont f(QStringLiteral("Noto Nastaliq Urdu"));
    f.setStyleName(QStringLiteral("Regular"));
    f.setPixelSize(twips(pointSize));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont ReportFont::forText(const FontFace &font, const QString &text)
{
    if (font.isUrdu() || isArabicScript(text))
        return urdu(font.size);
    QFont f;
    f.setFamilies(latinFamilies(font.family));
    f.setPixelSize(twips(font.size));
    // This family gets Black weight from the weight setting; every other family takes bold from
    // the face.
    if (font.family == QLatin1String("Arial Black"))
        f.setWeight(QFont::Black);
    else
        f.setBold(font.bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

bool ReportFont::isArabicScript(const QString &text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // The Arabic and Arabic Supplement blocks, plus both Arabic presentation-form blocks.
        if ((u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) || (u >= 0xFB50 && u <= 0xFDFF)
            || (u >= 0xFE70 && u <= 0xFEFF))
            return true;
    }
    return false;
}
