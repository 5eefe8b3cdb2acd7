#pragma once

#include <QStyledItemDelegate>

// Draws cells left to right inside a right-to-left view, keeping each cell's
// place on screen: numbers ("-250"), dates ("2026-Dec-13") and vehicle numbers
// would otherwise come out reordered.
class LeftToRightDelegate : public QStyledItemDelegate
{
public:
    // WithoutUrdu: only cells that hold no right-to-left letter.
    enum class Cells { WithoutUrdu, All };

    explicit LeftToRightDelegate(Cells cells, QObject *parent = nullptr)
        : QStyledItemDelegate(parent), m_cells(cells)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    Cells m_cells;
};
