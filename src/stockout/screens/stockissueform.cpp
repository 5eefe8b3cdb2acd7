#include "stockout/screens/stockissueform.h"

#include "ui/flexgrid.h"
#include "ui/widgets.h"

#include <QPushButton>

namespace StockIssueForm {

namespace {
constexpr int kDateInColumn = 3;
constexpr int kDateOutColumn = 10;
} // namespace

const QList<int> &gridTwips()
{
    static const QList<int> twips = {0, 585, 2460, 1500, 780, 750, 795, 720, 840, 870, 1485, 990, 840, 990, 990};
    return twips;
}

QList<ScreenKit::Column> lineCaptions()
{
    static const char *const captions[] = {"نمبر شمار", "حوالہ نمبر", "تاريخ اندراج", "پيکنگ", "سائيز",
                                           "مارکہ", "برائے مدت", "نسبت ", "بقايا تعداد", "تاريخ اخراج",
                                           "کل مدت (دن)", "ريٹ", "تعداد خارجہ", "کل رقم"};
    QList<ScreenKit::Column> columns;
    for (int c = 0; c < int(std::size(captions)); ++c)
        columns << ScreenKit::Column{QString::fromUtf8(captions[c]), gridTwips().at(c + 1)};
    return columns;
}

void setupLinesGrid(FlexGrid *grid)
{
    // The date-out column reads left to right like the date-in column.
    ScreenKit::setupLinesGrid(grid, gridTwips(), {kDateInColumn, kDateOutColumn});
}

QWidget *mainFrame(QWidget *screen, const QString &formName, const QString &caption,
                   const QString &title)
{
    screen->setObjectName(formName);
    screen->setWindowTitle(caption);
    makeUrduScreen(screen, 11);
    return ScreenKit::mainFrame(screen, "FrMn", title);
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    QPushButton *b = ScreenKit::button(name, caption, parent);
    // The style's own margin lets the widest Nastaliq letters touch the frame.
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(caption) + 2 * ScreenKit::rowHeight(b) / 3);
    return b;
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
