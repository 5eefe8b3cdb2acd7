/*
 * Shows the store's figures beside the dashboard buttons: tiles for old lots and rent, a table of
 * the largest dues, and two bar charts, all inside one rounded frame parented to the given widget.
 * The panel itself is a QObject, not a widget. refresh recomputes StoreFigures only when forced,
 * or when the database change count or the money right differs from the values seen at the last
 * successful read. show then copies the cached figures into the tiles, charts and table. Clicking
 * a name or amount in the dues table emits supplierChosen with that supplier's sid.
 */
#include "shell/screens/figurespanel.h"

#include "shell/appcontext.h"
#include "store/database.h"
#include "store/dberror.h"
#include "store/log.h"
#include "store/textutil.h"
#include "ui/screenkit.h"
#include "ui/widgets.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QHorizontalBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QGraphicsSimpleTextItem>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace {

// %1 takes the frame's own objectName, so the border and background apply to that frame only and
// not to frames inside it, such as the dues frame; the label colour reaches every label inside.
const QString kBoxStyle = QStringLiteral(
    "QFrame#%1 { background: rgba(255,255,255,235); border: 2px solid #0b4f6c; border-radius: 14px; }"
    " QLabel { color: #0b4f6c; }");
const QColor kReceived("#0b4f6c");
const QColor kIssued("#f29e4c");

QFrame *roundedBox(const QString &name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setStyleSheet(kBoxStyle.arg(name));
    return frame;
}

QLabel *title(const QString &text, QWidget *parent)
{
    QLabel *label = ScreenKit::caption(text, parent);
    label->setFont(urduFont(13));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(ScreenKit::rowHeight(label));
    return label;
}

// One figure: an Urdu caption and its number, read left to right.
QWidget *tile(const QString &caption, QLabel **value, const QString &name, QWidget *parent)
{
    // Returns the whole tile and hands the value label back through value. The number reads left
    // to right inside the right-to-left screen.
    auto *w = new QWidget(parent);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(4, 0, 4, 0);
    QLabel *label = ScreenKit::caption(caption, w);
    label->setFont(urduFont(10));
    label->setMinimumHeight(QFontMetrics(label->font()).height());
    *value = new QLabel(w);
    (*value)->setObjectName(name);
    (*value)->setFont(QFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold));
    (*value)->setLayoutDirection(Qt::LeftToRight);
    row->addWidget(label);
    row->addWidget(*value);
    row->addStretch();
    return w;
}

QChartView *chartView(const QString &name, const QString &caption, QWidget *parent)
{
    // The view takes ownership of the chart, which stays empty until replaceSeries fills it.
    auto *chart = new QChart;
    chart->setTitle(caption);
    chart->setTitleFont(urduFont(12));
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(2, 0, 2, 0));
    chart->legend()->setFont(urduFont(9));
    chart->setAnimationOptions(QChart::NoAnimation);
    auto *view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    // Charts run left to right whatever the screen's direction.
    view->setLayoutDirection(Qt::LeftToRight);
    view->setMinimumSize(250, 240);
    return view;
}

// Puts series on the chart with a category axis (at categoryEdge) and a
// value axis from 0 across the other way.
void replaceSeries(QChart *chart, QAbstractBarSeries *series, const QStringList &categories, double top,
                   const QFont &categoryFont, Qt::Alignment categoryEdge)
{
    // Each call starts from an empty chart: the previous series and axes go before the new ones
    // are added.
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis);
    chart->addSeries(series);
    auto *x = new QBarCategoryAxis;
    x->append(categories);
    x->setLabelsFont(categoryFont);
    x->setGridLineVisible(false);
    chart->addAxis(x, categoryEdge);
    series->attachAxis(x);
    auto *y = new QValueAxis;
    // Room for the figure beyond the longest bar, and an even whole top so
    // the middle tick is a whole number of bags too (a top of 1 read "0 1 1").
    int upper = qMax(2, int(std::ceil(top * 1.25)));
    upper += upper % 2;
    y->setRange(0, upper);
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setTickCount(3);
    y->setLabelsFont(QFont(QStringLiteral("DejaVu Sans"), 7));
    // Values run along the edge the categories leave free: left categories give horizontal bars
    // with values at the bottom, and bottom categories give vertical bars with values on the left.
    chart->addAxis(y, categoryEdge == Qt::AlignLeft ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(y);
}

} // namespace

FiguresPanel::FiguresPanel(AppContext &ctx, QWidget *parent) : QObject(parent), m_ctx(ctx)
{
    // The frame is parented to the given widget, not to this object, so it lives and is laid out
    // with the dashboard.
    m_stock = roundedBox(QStringLiteral("frmFigures"), parent);
    auto *column = new QVBoxLayout(m_stock);
    column->setContentsMargins(12, 6, 12, 8);
    column->setSpacing(4);
    auto *tiles = new QGridLayout;
    tiles->setVerticalSpacing(0);
    // The rent tiles are kept in m_moneyTiles so show can hide them when the figures were computed
    // without money.
    QWidget *rentMonth = tile(QStringLiteral("اس ماہ کا کرايہ:"), &m_rentMonth, QStringLiteral("lblRentMonth"), m_stock);
    QWidget *rentSeason = tile(QStringLiteral("اس سيزن کا کرايہ:"), &m_rentSeason, QStringLiteral("lblRentSeason"), m_stock);
    tiles->addWidget(tile(QStringLiteral("90 دن سے پرانے لاٹ:"), &m_over90, QStringLiteral("lblLots90"), m_stock), 0, 0);
    tiles->addWidget(tile(QStringLiteral("180 دن سے پرانے لاٹ:"), &m_over180, QStringLiteral("lblLots180"), m_stock), 1, 0);
    tiles->addWidget(rentMonth, 0, 1);
    tiles->addWidget(rentSeason, 1, 1);
    m_moneyTiles = {rentMonth, rentSeason};
    column->addLayout(tiles);

    m_dues = new QFrame(m_stock);
    m_dues->setObjectName(QStringLiteral("frmDues"));
    m_dues->setStyleSheet(QStringLiteral("QFrame#frmDues { border-top: 1px solid #9fb8c4; border-bottom: 1px solid #9fb8c4; }"));
    auto *duesColumn = new QVBoxLayout(m_dues);
    duesColumn->setContentsMargins(0, 0, 0, 0);
    duesColumn->setSpacing(0);
    duesColumn->addWidget(title(QStringLiteral("سب سے زيادہ بقايا"), m_dues));
    m_duesTable = new QTableWidget(m_dues);
    m_duesTable->setObjectName(QStringLiteral("grdDues"));
    m_duesTable->setFont(urduFont(9));
    m_duesTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_duesTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_duesTable->horizontalHeader()->hide();
    m_duesTable->verticalHeader()->hide();
    m_duesTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are one Urdu line tall, with no headers or scrollbars, so showDues can size the table
    // exactly to its rows.
    m_duesTable->verticalHeader()->setDefaultSectionSize(QFontMetrics(urduFont(9)).height());
    m_duesTable->setShowGrid(false);
    m_duesTable->setFocusPolicy(Qt::NoFocus);
    m_duesTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_duesTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_duesTable->setCursor(Qt::PointingHandCursor);
    m_duesTable->setToolTip(QStringLiteral("کھاتہ ديکھنے کے ليے نام پر کلک کريں"));
    m_duesTable->setStyleSheet(QStringLiteral("QTableWidget { background: transparent; border: none; }"));
    duesColumn->addWidget(m_duesTable);
    column->addWidget(m_dues);
    connect(m_duesTable, &QTableWidget::cellClicked, this, [this](int row, int col) {
        // col - col % 2 maps an amount column to its name column (1 to 0, 3 to 2). An empty cell,
        // such as the last pair when the count is odd, has no item and emits nothing.
        if (QTableWidgetItem *item = m_duesTable->item(row, col - col % 2))
            emit supplierChosen(item->data(Qt::UserRole).toInt());
    });

    // Side by side under the dues; the window reads right to left, so the
    // godowns come first on the right.
    auto *charts = new QHBoxLayout;
    charts->setSpacing(6);
    m_godownChart = chartView(QStringLiteral("chGodowns"), QStringLiteral("گوداموں ميں بورياں"), m_stock);
    m_monthChart = chartView(QStringLiteral("chMonths"), QStringLiteral("ماہانہ داخلہ اور خارجہ"), m_stock);
    charts->addWidget(m_godownChart, 1);
    charts->addWidget(m_monthChart, 1);
    column->addLayout(charts, 1);
}

void FiguresPanel::refresh(bool force)
{
    // Both values are read before computing, so a write made during the computation shows up as a
    // change on the next call.
    const qint64 changes = Database::changeCount();
    const bool money = StoreFigures::moneyAllowed(m_ctx.session.rights);
    // Without force, nothing is read while neither the database nor the money right has changed
    // since the last success.
    if (!force && changes == m_seenChanges && money == m_seenMoney)
        return;
    try {
        m_figures = StoreFigures::compute(QDate::currentDate(), money);
    } catch (const DbError &e) {
        // The dashboard is no place for an error box; the old figures stay.
        qCWarning(lcKesta) << "dashboard figures kept from before:" << e.text();
        return;
    }
    // Remembered only after a successful read, so the next call after an error tries again.
    m_seenChanges = changes;
    m_seenMoney = money;
    show();
}

void FiguresPanel::show()
{
    m_over90->setText(numberText(m_figures.lotsOver90));
    m_over180->setText(numberText(m_figures.lotsOver180));
    m_rentMonth->setText(numberText(m_figures.rentThisMonth));
    m_rentSeason->setText(numberText(m_figures.rentThisSeason));
    // The rent tiles and the dues frame follow withMoney, the flag the figures were computed with.
    for (QWidget *w : std::as_const(m_moneyTiles))
        w->setVisible(m_figures.withMoney);
    m_dues->setVisible(m_figures.withMoney);
    showGodowns();
    showMonths();
    showDues();
}

void FiguresPanel::showGodowns()
{
    // A fresh set and series on each call; replaceSeries removes the old ones from the chart.
    auto *set = new QBarSet(QStringLiteral("بورياں"));
    set->setColor(kReceived);
    QStringList names;
    double top = 0;
    for (const StoreFigures::GodownStock &g : std::as_const(m_figures.godowns)) {
        *set << g.bags;
        names << g.name;
        top = qMax(top, g.bags);
    }
    // Lying bars leave the godowns' names whole beside them.
    auto *series = new QHorizontalBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    set->setLabelColor(kReceived);
    set->setLabelFont(QFont(QStringLiteral("DejaVu Sans"), 7));
    QChart *chart = m_godownChart->chart();
    replaceSeries(chart, series, names, top, urduFont(7), Qt::AlignLeft);
    chart->legend()->hide();

    // The axis squeezes Nastaliq names to dots; they are drawn beside their
    // bars instead, in a margin as wide as the longest.
    chart->axes(Qt::Vertical).value(0)->setLabelsVisible(false);
    // The previous call's text items are deleted first, so exactly one name stands beside each
    // bar.
    qDeleteAll(m_godownNames);
    m_godownNames.clear();
    int widest = 0;
    for (const QString &name : std::as_const(names)) {
        auto *item = new QGraphicsSimpleTextItem(name, chart);
        item->setFont(urduFont(8));
        item->setBrush(kReceived);
        widest = qMax(widest, int(item->boundingRect().width()));
        m_godownNames.append(item);
    }
    // The left margin is the widest name plus 6 pixels, leaving room for the 4-pixel gap
    // placeGodownNames keeps from the plot area.
    chart->setMargins(QMargins(widest + 6, 0, 2, 0));
    // Names are re-placed on every plot-area change; UniqueConnection keeps repeated calls from
    // stacking duplicate connections.
    connect(chart, &QChart::plotAreaChanged, this, &FiguresPanel::placeGodownNames, Qt::UniqueConnection);
    placeGodownNames();
}

void FiguresPanel::placeGodownNames()
{
    QChart *chart = m_godownChart->chart();
    const QList<QAbstractSeries *> series = chart->series();
    if (series.isEmpty())
        return;
    const qreal left = chart->plotArea().left();
    for (int i = 0; i < m_godownNames.size(); ++i) {
        QGraphicsSimpleTextItem *item = m_godownNames[i];
        // Value 0 at category i maps to the vertical centre of bar i; the names are in the same
        // order as the bars.
        const QPointF centre = chart->mapToPosition(QPointF(0, i), series.first());
        const QRectF box = item->boundingRect();
        item->setPos(left - box.width() - 4, centre.y() - box.height() / 2);
    }
}

void FiguresPanel::showMonths()
{
    auto *in = new QBarSet(QStringLiteral("داخلہ"));
    auto *out = new QBarSet(QStringLiteral("خارجہ"));
    in->setColor(kReceived);
    out->setColor(kIssued);
    QStringList months;
    double top = 0;
    // QLocale::c gives English month names whatever the system locale. Six or more months show
    // numbers (format M, e.g. 1 to 6), and five or fewer show abbreviations such as Jan (MMM).
    for (const StoreFigures::MonthFlow &m : std::as_const(m_figures.months)) {
        *in << m.received;
        *out << m.issued;
        // More than a few names side by side do not fit the panel and the
        // axis would elide every one to "…"; the month's number always fits.
        months << QLocale::c().toString(m.month, m_figures.months.size() > 5 ? QStringLiteral("M")
                                                                           : QStringLiteral("MMM"));
        top = qMax(top, qMax(m.received, m.issued));
    }
    auto *series = new QBarSeries;
    series->append(in);
    series->append(out);
    QChart *chart = m_monthChart->chart();
    // Category labels drop to 6 points when more than eight months are shown.
    replaceSeries(chart, series, months, top, QFont(QStringLiteral("DejaVu Sans"), months.size() > 8 ? 6 : 7),
                  Qt::AlignBottom);

    // Unlike the godown chart, this chart keeps its legend, at the top, to tell received from
    // issued.
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignTop);
}

void FiguresPanel::showDues()
{
    // Two pairs of name and balance a row keep the ten names on a short box.
    const auto &dues = m_figures.largestDues;
    // Rows are half the count, rounded up: 10 dues give 5 rows, 7 give 4, and 0 gives 0, in which
    // case the loop never runs and nothing divides by zero.
    const int rows = (int(dues.size()) + 1) / 2;
    m_duesTable->clear();
    m_duesTable->setRowCount(rows);
    m_duesTable->setColumnCount(4);
    for (int i = 0; i < dues.size(); ++i) {
        const int row = i % rows;
        // Dues fill the first pair of columns top to bottom, then the second. With 7 dues and 4
        // rows, dues 0 to 3 go to columns 0 and 1, and dues 4 to 6 to columns 2 and 3.
        const int col = (i / rows) * 2;
        auto *name = new QTableWidgetItem(dues[i].name);
        name->setData(Qt::UserRole, dues[i].sid);
        name->setToolTip(QString::number(dues[i].sid));
        auto *amount = new QTableWidgetItem(numberText(dues[i].balance));
        amount->setFont(QFont(QStringLiteral("DejaVu Sans"), 9, QFont::Bold));
        amount->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        amount->setData(Qt::UserRole, dues[i].sid);
        m_duesTable->setItem(row, col, name);
        m_duesTable->setItem(row, col + 1, amount);
    }
    QHeaderView *header = m_duesTable->horizontalHeader();
    // The name columns share the spare width; the amount columns are as wide as their longest
    // figure.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    // The height fits the rows exactly, plus 2 pixels; with no dues, the table shrinks to 2
    // pixels.
    m_duesTable->setFixedHeight(rows * m_duesTable->verticalHeader()->defaultSectionSize() + 2);
}
