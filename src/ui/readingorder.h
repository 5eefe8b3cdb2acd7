#pragma once

#include <QProxyStyle>
#include <QStyledItemDelegate>

class QLineEdit;

// Numbers ("-250"), dates ("2026-Dec-13") and vehicle numbers come out
// reordered when drawn right to left. These pieces draw any text without an
// Urdu letter left to right, keeping it where it stood on screen.

// True when text holds a right-to-left letter.
bool hasRightToLeftLetters(const QString &text);

// Grid cells.
class LeftToRightDelegate : public QStyledItemDelegate
{
public:
    // WithoutUrdu: only cells that hold no right-to-left letter.
    enum class Cells { WithoutUrdu, All };

    explicit LeftToRightDelegate(Cells cells, QObject *parent = nullptr)
        : QStyledItemDelegate(parent), m_cells(cells)
    {
    }

    // The face a cell's text is drawn in: base, or smaller (down to 60 %)
    // when a key, figure or date would not fit width whole. Urdu text keeps
    // its face, its rows being sized for it.
    static QFont fittingFont(const QFont &base, const QString &text, int width);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    Cells m_cells;
};

// Labels, buttons and other texts the style draws.
class ReadingOrderStyle : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &pal, bool enabled,
                      const QString &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
};

// Text boxes: each box under root follows its content, left to right while
// it holds no Urdu letter, without moving on screen. Password boxes are left
// alone.
void followContentDirection(QWidget *root);

// Nastaliq strokes (the bar of گ at a word's start, a final yeh) reach past a
// text's advance width; labels under root without margins of their own get a
// little room at both sides so that ink is not cut at the label's edge.
void giveInkRoom(QWidget *root);
void followContentDirection(QLineEdit *box);
