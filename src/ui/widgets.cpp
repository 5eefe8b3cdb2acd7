/*
 * Builds the Urdu look of a screen (right-to-left layout, Nastaliq font) and marks the screen with
 * a dynamic property. isOnUrduScreen walks up the parent chain and stops at the first window or at
 * the first widget whose name starts with "frm".
 */
#include "ui/widgets.h"

#include <QWidget>

namespace {
// Dynamic property name that makeUrduScreen sets and isOnUrduScreen reads.
const char *const kUrduScreen = "kestaUrduScreen";
} // namespace

QFont urduFont(double pointSize)
{
    QFont f(QStringLiteral("Noto Nastaliq Urdu"));
    f.setStyleName(QStringLiteral("Regular"));
    f.setPointSizeF(pointSize);
    return f;
}

void makeUrduScreen(QWidget *screen, double pointSize)
{
    screen->setLayoutDirection(Qt::RightToLeft);
    screen->setFont(urduFont(pointSize));
    screen->setProperty(kUrduScreen, true);
}

bool isOnUrduScreen(const QWidget *widget)
{
    // The nearest screen decides: English screens sit inside the Urdu main
    // window.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->property(kUrduScreen).toBool())
            return true;
        // A window or a widget named "frm…" ends the search. An English screen inside the Urdu
        // main window therefore answers false before the walk reaches the window's mark.
        if (w->isWindow() || w->objectName().startsWith(QLatin1String("frm")))
            return false;
    }
    return false;
}
