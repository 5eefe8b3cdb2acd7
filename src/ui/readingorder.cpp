/*
 * Keeps Latin figures, dates and keys reading left to right inside right-to-left screens. Each
 * piece asks hasRightToLeftLetters of its text and, when it finds none, lays the text out left to
 * right after turning its logical alignment into a visual one, so the text stays on the same side
 * of the screen. The delegate also shrinks a cell's face to fit, and the line-edit hooks flip a
 * box's direction as its content changes. giveInkRoom raises the minimum sizes of labels and
 * buttons so Nastaliq ink is not clipped.
 */
#include "ui/readingorder.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

bool hasRightToLeftLetters(const QString &text)
{
    // Only strong right-to-left characters count; digits, signs and spaces do not, so "-250" gives
    // false.
    for (const QChar c : text) {
        const QChar::Direction d = c.direction();
        if (d == QChar::DirR || d == QChar::DirAL)
            return true;
    }
    return false;
}

QFont LeftToRightDelegate::fittingFont(const QFont &base, const QString &text, int width)
{
    constexpr double kSmallest = 0.6;
    constexpr int kCellMargins = 8; // the style's text margins on both sides
    QFont font = base;
    // Empty text, right-to-left text and faces sized in pixels (point size not positive) come back
    // unchanged.
    if (text.isEmpty() || hasRightToLeftLetters(text) || base.pointSizeF() <= 0)
        return font;
    const double full = base.pointSizeF();
    // Shrinks by half a point while the ink plus margins reaches the width, never below 60 % of
    // the full size: a 10 pt face can drop to 6 pt, because the next step, to 5.5, would pass the
    // floor.
    while (QFontMetrics(font).tightBoundingRect(text).width() + kCellMargins >= width
           && font.pointSizeF() - 0.5 >= full * kSmallest)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

void LeftToRightDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->font = fittingFont(option->font, option->text, option->rect.width());
    // The metrics follow the new face so that layout measures what is drawn.
    option->fontMetrics = QFontMetrics(option->font);
    if (m_cells == Cells::WithoutUrdu && hasRightToLeftLetters(option->text))
        return;
    // The alignment is made visual under the old direction before the direction is forced: a
    // leading alignment in a right-to-left view means right, and it stays right once the text
    // reads left to right.
    option->displayAlignment = QStyle::visualAlignment(option->direction, option->displayAlignment);
    option->direction = Qt::LeftToRight;
}

void ReadingOrderStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &pal,
                                     bool enabled, const QString &text, QPalette::ColorRole textRole) const
{
    if (painter->layoutDirection() != Qt::RightToLeft || text.isEmpty() || hasRightToLeftLetters(text)) {
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
        return;
    }
    const Qt::Alignment placed = QStyle::visualAlignment(Qt::RightToLeft, Qt::Alignment(flags));
    painter->save();
    painter->setLayoutDirection(Qt::LeftToRight);
    // Only the horizontal alignment bits of flags are swapped; save and restore keep the direction
    // change from leaking to later drawing.
    QProxyStyle::drawItemText(painter, rect, int(placed) | (flags & ~int(Qt::AlignHorizontal_Mask)), pal,
                              enabled, text, textRole);
    painter->restore();
}

void followContentDirection(QLineEdit *box)
{
    // The property marks a box already hooked, so a second call adds no second connection.
    if (box->echoMode() != QLineEdit::Normal || box->property("kestaFollowsContent").toBool())
        return;
    box->setProperty("kestaFollowsContent", true);
    // The screen's direction is taken once, here; empty or Urdu text returns to it, and any other
    // text reads left to right.
    const Qt::LayoutDirection screen = box->layoutDirection();
    // Pin the text to the edge it stands at now, whatever direction it takes.
    box->setAlignment(QStyle::visualAlignment(screen, box->alignment()));
    auto follow = [box, screen] {
        const QString text = box->text();
        const Qt::LayoutDirection wanted =
            (text.isEmpty() || hasRightToLeftLetters(text)) ? screen : Qt::LeftToRight;
        if (box->layoutDirection() != wanted)
            box->setLayoutDirection(wanted);
    };
    QObject::connect(box, &QLineEdit::textChanged, box, follow);
    follow();
}

namespace {

// Height the text's ink needs at width, on one line or wrapped.
int inkHeight(const QFontMetrics &fm, const QString &text, int width, bool wrapped)
{
    // overshoot is how far the tight ink exceeds the nominal line height; wrapped text gets it
    // added, while one line takes the larger of the two heights.
    const int overshoot = qMax(0, fm.tightBoundingRect(text).height() - fm.height());
    if (!wrapped)
        return qMax(fm.height(), fm.tightBoundingRect(text).height());
    return fm.boundingRect(QRect(0, 0, qMax(1, width), 100000), Qt::TextWordWrap, text).height() + overshoot;
}

void atLeast(QWidget *w, int width, int height)
{
    // Only ever raises the minimum, and lifts a maximum that would fall below it.
    w->setMinimumSize(qMax(w->minimumWidth(), width), qMax(w->minimumHeight(), height));
    if (w->maximumWidth() < w->minimumWidth())
        w->setMaximumWidth(w->minimumWidth());
    if (w->maximumHeight() < w->minimumHeight())
        w->setMaximumHeight(w->minimumHeight());
}

} // namespace

void giveInkRoom(QWidget *root)
{
    constexpr int kClear = 2; // between the ink and the edge
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->pixmap().isNull() || label->text().isEmpty())
            continue;
        const QFontMetrics fm(label->font());
        // Margins go only on labels that have none: a quarter of the line height, at least 4, so a
        // 40-pixel line gets 10 pixels a side.
        if (label->contentsMargins().isNull()) {
            // The bar of a leading گ overhangs by about a sixth of the line height.
            const int room = qMax(4, fm.height() / 4);
            label->setContentsMargins(room, 0, room, 0);
        }
        const QMargins m = label->contentsMargins();
        const int frame = 2 * label->frameWidth();
        const QString text = label->text();
        if (label->wordWrap()) {
            const int width = label->width() - m.left() - m.right() - frame;
            atLeast(label, 0, inkHeight(fm, text, width, true) + m.top() + m.bottom() + frame + kClear);
        } else {
            atLeast(label, fm.tightBoundingRect(text).width() + m.left() + m.right() + frame + kClear,
                    inkHeight(fm, text, 0, false) + m.top() + m.bottom() + frame + kClear);
        }
    }
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->text().isEmpty())
            continue;
        const QFontMetrics fm(button->font());
        const QRect ink = fm.tightBoundingRect(button->text());
        const QSize hint = button->sizeHint();
        // Buttons keep at least their size hint in width; their height grows only to the ink plus
        // kClear.
        atLeast(button, qMax(hint.width(), ink.width() + kClear), qMax(ink.height() + kClear, 0));
    }
}

void followContentDirection(QWidget *root)
{
    for (QLineEdit *box : root->findChildren<QLineEdit *>())
        followContentDirection(box);
}
