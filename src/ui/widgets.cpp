#include "ui/widgets.h"

#include <QWidget>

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
}
