#include "ui/readingorder.h"

#include <QStyle>

void LeftToRightDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (m_cells == Cells::WithoutUrdu) {
        for (const QChar c : std::as_const(option->text)) {
            const QChar::Direction d = c.direction();
            if (d == QChar::DirR || d == QChar::DirAL)
                return;
        }
    }
    option->displayAlignment = QStyle::visualAlignment(option->direction, option->displayAlignment);
    option->direction = Qt::LeftToRight;
}
