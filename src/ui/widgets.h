#pragma once

#include <QFont>

class QWidget;

// Screen geometry is given in twips; 15 twips make one pixel at 96 dpi.
constexpr int twipsToPx(int twips) { return (twips + 7) / 15; }

// Noto Nastaliq Urdu, Regular face (Debian's files report one weight for both
// faces, so the style name decides).
QFont urduFont(double pointSize = 12);

// Right-to-left layout and the Urdu font for a whole screen.
void makeUrduScreen(QWidget *screen, double pointSize = 12);
// Whether widget lies on a screen made by makeUrduScreen. Layout direction
// alone does not tell: English screens hold right-to-left boxes too.
bool isOnUrduScreen(const QWidget *widget);
