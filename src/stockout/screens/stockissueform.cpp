/*
 * Lays out the lines grid that the stock-issue entry screen and its viewer share. One list of twip
 * widths sets every column's width, and a fixed set of alignments is applied once the grid is
 * filled.
 */
#include "stockout/screens/stockissueform.h"

#include "ui/flexgrid.h"

namespace StockIssueForm {

const QList<int> &gridTwips()
{
    static const QList<int> twips = {0, 585, 2460, 1500, 780, 750, 795, 720, 840, 870, 1485, 990, 840, 990, 990};
    return twips;
}

QList<int> dateColumns()
{
    return {3, 10};
}

void formatLines(FlexGrid *grid)
{
    for (int c = 0; c < gridTwips().size(); ++c)
        grid->setColWidth(c, gridTwips().at(c));
    for (int c : {1, 3, 4, 6, 7, 8, 9, 10, 11, 12})
        grid->setColAlignment(c, Qt::AlignCenter);
    grid->setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    grid->setColAlignment(5, Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace StockIssueForm
