#include "ui/readingorder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

bool hasRightToLeftLetters(const QString &text)
{
    for (const QChar c : text) {
        const QChar::Direction d = c.direction();
        if (d == QChar::DirR || d == QChar::DirAL)
            return true;
    }
    return false;
}

void LeftToRightDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (m_cells == Cells::WithoutUrdu && hasRightToLeftLetters(option->text))
        return;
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
    QProxyStyle::drawItemText(painter, rect, int(placed) | (flags & ~int(Qt::AlignHorizontal_Mask)), pal,
                              enabled, text, textRole);
    painter->restore();
}

void followContentDirection(QLineEdit *box)
{
    if (box->echoMode() != QLineEdit::Normal || box->property("kestaFollowsContent").toBool())
        return;
    box->setProperty("kestaFollowsContent", true);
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

void giveInkRoom(QWidget *root)
{
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->contentsMargins().isNull() || !label->pixmap().isNull())
            continue;
        // The bar of a leading گ overhangs by about a sixth of the line height.
        const int room = qMax(4, QFontMetrics(label->font()).height() / 4);
        label->setContentsMargins(room, 0, room, 0);
    }
}

void followContentDirection(QWidget *root)
{
    for (QLineEdit *box : root->findChildren<QLineEdit *>())
        followContentDirection(box);
}
