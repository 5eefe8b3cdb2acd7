#pragma once

#include <QStyledItemDelegate>

// Draws cells left to right inside a right-to-left view, keeping each cell's
// place on screen: numbers ("-250") and dates ("2026-Dec-13") would otherwise
// come out reordered.
class LeftToRightDelegate : public QStyledItemDelegate
{
public:
    enum class Cells { NumbersOnly, All };

    explicit LeftToRightDelegate(Cells cells, QObject *parent = nullptr)
        : QStyledItemDelegate(parent), m_cells(cells)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    Cells m_cells;
};
