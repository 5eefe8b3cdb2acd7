#include "ui/readingorder.h"

#include <QStyle>

void LeftToRightDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (m_cells == Cells::NumbersOnly) {
        bool numeric = false;
        option->text.toDouble(&numeric);
        if (!numeric)
            return;
    }
    option->displayAlignment = QStyle::visualAlignment(option->direction, option->displayAlignment);
    option->direction = Qt::LeftToRight;
}
