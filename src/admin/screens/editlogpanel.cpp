/*
 * Stacks two grids in a vertical splitter: the upper one lists edit log records from a query, and
 * the lower one compares the current record's values. showRecords fills the list, connects row
 * changes to currentChanged, selects the first record and compares it. Each cursor move then
 * recomputes the comparison from the id in column 1. Row 0 of the list is never treated as a
 * record.
 */
#include "admin/screens/editlogpanel.h"

#include "admin/editlogview.h"
#include "ui/flexgrid.h"
#include "ui/screenkit.h"
#include "ui/widgets.h"

#include <QBrush>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
// Record list columns after the hidden serial: number, time, user, machine,
// action, kind, document, summary.
const QList<int> kRecordTwips = {0, 700, 2600, 1300, 1500, 1800, 1800, 1100, 6000};
const QList<int> kComparisonTwips = {0, 1500, 700, 1500, 4000, 4000};
// The list column that holds the record id; currentId reads it.
constexpr int kIdColumn = 1;
// Background colour for the comparison rows that are flagged as changed.
const QColor kChanged(255, 236, 179);

// Widths are applied column by column and stop at the shorter of the list and the grid, so a grid
// with fewer columns takes only the first widths.
void setWidths(FlexGrid *grid, const QList<int> &twips)
{
    for (int c = 0; c < twips.size() && c < grid->cols(); ++c)
        grid->setColWidth(c, twips[c]);
}

void setupGrid(FlexGrid *grid)
{
    grid->verticalHeader()->setDefaultSectionSize(ScreenKit::rowHeight(grid));
    // Urdu headings need the same room for their ink as the rows.
    grid->horizontalHeader()->setMinimumHeight(ScreenKit::rowHeight(grid) + 6);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
}
} // namespace

EditLogPanel::EditLogPanel(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(Qt::Vertical, this);
    m_records = new FlexGrid(split);
    m_records->setObjectName("grdLog");
    m_comparison = new FlexGrid(split);
    m_comparison->setObjectName("grdChange");
    setupGrid(m_records);
    setupGrid(m_comparison);
    split->addWidget(m_records);
    split->addWidget(m_comparison);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split);
}

void EditLogPanel::showRecords(const EditLog::Filter &filter)
{
    QVariantList binds;
    m_records->fillFromQuery(EditLogView::listSql(filter, &binds), binds);
    setWidths(m_records, kRecordTwips);
    // Qt::UniqueConnection stops repeated showRecords calls from adding a second connection to the
    // same selection model.
    connect(m_records->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &EditLogPanel::currentChanged, Qt::UniqueConnection);
    // rows() > 1 means at least one record below row 0. With no records, currentId gives 0 and the
    // comparison is built from an empty entry.
    if (m_records->rows() > 1)
        m_records->setCurrentRow(1);
    compare(currentId());
}

qint64 EditLogPanel::currentId() const
{
    const int row = m_records->currentRow();
    return row > 0 ? m_records->textMatrix(row, kIdColumn).toLongLong() : 0;
}

void EditLogPanel::currentChanged(const QModelIndex &)
{
    ScreenKit::run(m_ctx, [this] { compare(currentId()); });
}

void EditLogPanel::compare(qint64 id)
{
    // Id 0 compares an empty Entry instead of reading the log.
    const EditLogView::Comparison c = EditLogView::compare(id ? EditLog::entry(id) : EditLog::Entry{});
    m_comparison->setTable(c.headings, c.rows);
    setWidths(m_comparison, kComparisonTwips);
    // Highlighting works only when the grid's model is a QStandardItemModel; otherwise the loop
    // does not run. Each changed row is painted across every column.
    auto *table = qobject_cast<QStandardItemModel *>(m_comparison->model());
    for (int r = 0; table && r < c.changed.size(); ++r)
        if (c.changed[r])
            for (int col = 0; col < table->columnCount(); ++col)
                table->item(r, col)->setBackground(kChanged);
}
