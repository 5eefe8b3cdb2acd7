#include "stockin/screens/stockinform.h"

#include "reports/reportpresenter.h"
#include "shell/appcontext.h"
#include "shell/messenger.h"
#include "stockin/stockinchecks.h"
#include "stockin/stockinreports.h"
#include "store/dberror.h"
#include "ui/flexgrid.h"
#include "ui/readingorder.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace StockInForm {

namespace {
// Nastaliq ink reaches well above and below the font's nominal line.
constexpr int kInkPadding = 10;

// Column of the lines grids that holds the date.
constexpr int kDateColumn = 3;
} // namespace

int rowHeight(const QWidget *w)
{
    return QFontMetrics(w->font()).height() + kInkPadding;
}

QList<Column> lineCaptions(const QList<int> &twips)
{
    static const char *const captions[] = {"نمبر شمار", "تاريخ", "گاڑي کا نمبر", "کمپني کا نام",
                                           "مارکہ", "پيکنگ", "سائيز", "ابتدائي ريٹ",
                                           "برائےدن", "نسبت اضافہ", "گودام", "تعداد"};
    QList<Column> columns;
    for (int i = 0; i < twips.size() && i < int(std::size(captions)); ++i)
        columns << Column{QString::fromUtf8(captions[i]), twips[i]};
    return columns;
}

void addCaptions(QGridLayout *grid, const QList<Column> &columns, QWidget *parent)
{
    for (int c = 0; c < columns.size(); ++c) {
        auto *label = new QLabel(columns[c].caption, parent);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(twipsToPx(columns[c].twips));
        // A caption wider than its narrow column goes onto two lines rather
        // than lose its ends.
        if (label->fontMetrics().horizontalAdvance(label->text()) > label->width())
            label->setWordWrap(true);
        label->setMinimumHeight(label->heightForWidth(label->width()) + kInkPadding);
        grid->addWidget(label, 0, c);
    }
}

QLabel *valueLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumHeight(rowHeight(label));
    label->setMinimumWidth(60);
    return label;
}

QLineEdit *lineBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMinimumHeight(rowHeight(box));
    return box;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumHeight(rowHeight(b));
    b->setAutoDefault(false);
    return b;
}

int gridWidth(const QList<int> &twips)
{
    int px = 0;
    for (int t : twips)
        px += twipsToPx(t);
    // Frame and a vertical scroll bar.
    return px + 24;
}

void setupLinesGrid(FlexGrid *grid)
{
    grid->horizontalHeader()->hide();
    // The header's default minimum follows the tall Urdu font and would
    // widen the narrow columns.
    grid->horizontalHeader()->setMinimumSectionSize(0);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight(grid));
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setItemDelegateForColumn(kDateColumn, new LeftToRightDelegate(LeftToRightDelegate::Cells::All, grid));
}

void run(AppContext &ctx, const std::function<void()> &action)
{
    try {
        action();
    } catch (const DbError &e) {
        ctx.messenger->critical("Error", e.text());
    }
}

void refuse(AppContext &ctx, const StockInMessage &message, QWidget *screen)
{
    ctx.messenger->show(message.icon, message.title, message.text);
    if (message.focus.isEmpty())
        return;
    if (auto *field = screen->findChild<QWidget *>(message.focus))
        field->setFocus(Qt::OtherFocusReason);
}

void print(AppContext &ctx, const ReportRequest &request)
{
    const QString error = ctx.reports->show(request);
    if (!error.isEmpty())
        ctx.messenger->critical("Error", error);
}

void printStatement(AppContext &ctx, QWidget *screen, const QString &supplierText,
                    const QString &name, const QString &address, bool withHeading)
{
    ReportRequest request;
    const StockInMessage check =
        StockInReports::supplierStatement(supplierText, name, address, withHeading, &request);
    if (!check.passed())
        refuse(ctx, check, screen);
    else
        print(ctx, request);
}

void closeScreen(QWidget *screen)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(screen->parentWidget()))
        sub->close();
    else
        screen->close();
}

} // namespace StockInForm
