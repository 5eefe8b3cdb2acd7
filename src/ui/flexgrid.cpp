/*
 * Shows statement results in a read-only grid with a heading row 0 and 1-based data rows.
 * fillFromQuery runs a prepared statement into a SerialQueryModel, and setTable fills a standard
 * item model instead. The accessors read whichever model is set. Widths are kept in twips and
 * spread over the viewport on each resize. The helpers at the end fill combo boxes and list
 * widgets and find items by their stored keys.
 */
#include "ui/flexgrid.h"

#include "store/dialect.h"
#include "store/database.h"
#include "store/dberror.h"
#include "store/log.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "ui/columncaptions.h"
#include "ui/readingorder.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>


int SerialQueryModel::columnCount(const QModelIndex &parent) const
{
    // One column more than the statement returns, for the serial; a child index has no columns.
    return parent.isValid() ? 0 : QSqlQueryModel::columnCount() + 1;
}

QModelIndex SerialQueryModel::index(int row, int column, const QModelIndex &parent) const
{
    // rowCount counts only the rows fetched so far, so a later row has no index yet.
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QVariant SerialQueryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole) {
        const auto it = m_alignment.find(index.column());
        return it == m_alignment.end() ? QVariant() : QVariant(int(it.value()));
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // Column 0 is the 1-based serial; every other column reads the statement's column one to its
    // left.
    if (index.column() == 0)
        return index.row() + 1;
    const QVariant v = QSqlQueryModel::data(QSqlQueryModel::index(index.row(), index.column() - 1), role);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double) {
        // The delegate would draw a REAL with six digits ("1.23457e+06"):
        // whole amounts go as integers, others with all their digits.
        const double d = v.toDouble();
        // A whole REAL under 1e15 becomes an integer: 1234567.0 shows as 1234567, while 1234567.5
        // goes through numberText.
        if (d == std::trunc(d) && std::abs(d) < 1e15)
            return qlonglong(d);
        return numberText(d);
    }
    return v;
}

QVariant SerialQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section == 0)
            return QStringLiteral("S.NO");
        const QString name = Dialect::columnNames(query()).value(section - 1);
        return m_urduHeadings ? ColumnCaptions::urdu(name) : name;
    }
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QSqlQueryModel::headerData(section, orientation, role);
}

void SerialQueryModel::setUrduHeadings(bool urdu)
{
    // Only a real change re-announces headings, and only from column 1, since S.NO never changes.
    if (m_urduHeadings == urdu)
        return;
    m_urduHeadings = urdu;
    const int n = columnCount();
    if (n > 1)
        emit headerDataChanged(Qt::Horizontal, 1, n - 1);
}

void SerialQueryModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_alignment[column] = alignment;
}

FlexGrid::FlexGrid(QWidget *parent)
    : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
    setItemDelegate(new LeftToRightDelegate(LeftToRightDelegate::Cells::WithoutUrdu, this));
}

void FlexGrid::fillFromQuery(const QString &sql, const QVariantList &binds)
{
    // The query model is made once and reused by each later fill.
    if (!m_query)
        m_query = new SerialQueryModel(this);
    QSqlQuery q(Database::connection());
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant &v : binds)
            q.addBindValue(boundValue(v));
        ok = q.exec();
    }
    // Headings follow the screen the grid is on at the time of each fill.
    m_query->setUrduHeadings(isOnUrduScreen(this));
    if (ok) {
        m_query->setQuery(std::move(q));
    } else {
        qCWarning(lcKesta) << "grid" << objectName() << "left empty:" << q.lastError().text();
        // After clear() the model has 0 statement columns, so columnCount gives 0 + 1: the S.NO
        // column alone, with no rows.
        m_query->clear(); // a failing statement shows an empty grid
    }
    // Setting the model on each fill also switches back from a composed table, and widths return
    // to the defaults.
    setModel(m_query);
    applyDefaultWidths();
}

void FlexGrid::applyDefaultWidths()
{
    const int n = model() ? model()->columnCount() : 0;
    for (int c = 0; c < n; ++c)
        setColWidth(c, c == 0 ? 0 : (c == 1 ? 600 : 1500));
}

void FlexGrid::setTable(const QStringList &headings, const QList<QStringList> &rows)
{
    if (!m_table)
        m_table = new QStandardItemModel(this);
    // clear() also drops the headings, so each call rebuilds the columns from scratch.
    m_table->clear();
    m_table->setColumnCount(headings.size());
    m_table->setHorizontalHeaderLabels(headings);
    m_table->setRowCount(rows.size());
    // Cells beyond the heading count are ignored; a short row leaves the rest of its cells empty.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c < headings.size(); ++c)
            m_table->setItem(r, c, new QStandardItem(rows[r][c]));
    // Widths reset only on switching to this model; refilling the same table keeps the widths set
    // since.
    if (model() != m_table) {
        setModel(m_table);
        applyDefaultWidths();
    }
}

int FlexGrid::rows() const
{
    if (!model())
        return 1;
    // Every pending row is fetched first, so 3 data rows give 4.
    while (model()->canFetchMore({}))
        model()->fetchMore({});
    return model()->rowCount() + 1;
}

int FlexGrid::cols() const
{
    return model() ? model()->columnCount() : 0;
}

QString FlexGrid::textMatrix(int row, int col) const
{
    if (!model())
        return {};
    if (row == 0)
        return model()->headerData(col, Qt::Horizontal).toString();
    // Fetches only as far as the row asked for.
    while (row > model()->rowCount() && model()->canFetchMore({}))
        model()->fetchMore({});
    return model()->index(row - 1, col).data().toString();
}

int FlexGrid::currentRow() const
{
    const QModelIndex idx = currentIndex();
    return idx.isValid() ? idx.row() + 1 : 0;
}

void FlexGrid::setCurrentRow(int row)
{
    if (!model() || row < 1 || row > model()->rowCount())
        return;
    // The arrow keys move only from a shown column.
    int col = qMax(1, currentIndex().column());
    // Skips hidden columns to the right. If none is shown, it keeps the start: column 1, or the
    // current column.
    while (col < model()->columnCount() && isColumnHidden(col))
        ++col;
    if (col >= model()->columnCount())
        col = qMax(1, currentIndex().column());
    setCurrentIndex(model()->index(row - 1, col));
}

QModelIndex FlexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Home and End go to the first and last row, as in a list.
    const QModelIndex current = currentIndex();
    if (model() && current.isValid() && (action == MoveHome || action == MoveEnd)) {
        // End fetches every remaining row first, so it reaches the true last row.
        while (action == MoveEnd && model()->canFetchMore({}))
            model()->fetchMore({});
        const int row = action == MoveHome ? 0 : model()->rowCount() - 1;
        return model()->index(row, current.column());
    }
    return QTableView::moveCursor(action, modifiers);
}

void FlexGrid::setColWidth(int col, int twips)
{
    // A negative width is stored as 0, and any width of 0 or less hides the column.
    m_twips[col] = qMax(0, twips);
    setColumnHidden(col, twips <= 0);
    spreadColumns();
}

int FlexGrid::colWidth(int col) const
{
    // A column never given a width reports its pixel width times 15.
    return isColumnHidden(col) ? 0 : m_twips.value(col, columnWidth(col) * 15);
}

void FlexGrid::setFillsWidth(bool fills)
{
    m_fillsWidth = fills;
    spreadColumns();
}

void FlexGrid::spreadColumns()
{
    if (!model())
        return;
    const int n = model()->columnCount();
    int total = 0;
    for (int c = 0; c < n; ++c)
        if (!isColumnHidden(c))
            total += twipsToPx(m_twips.value(c, 1500));
    // The widths are proportions: a wider grid widens every column alike,
    // and a column whose values would be cut takes room from those with room
    // to spare.
    const int room = viewport()->width();
    // The factor only ever enlarges. Shown columns summing 600 px in a 900 px viewport get 1.5; a
    // narrower viewport, or fillsWidth off, keeps 1.
    const double factor = (m_fillsWidth && total > 0 && room > total) ? double(room) / total : 1.0;
    QHash<int, int> width;
    int used = 0;
    int last = -1;
    for (int c = 0; c < n; ++c) {
        if (isColumnHidden(c))
            continue;
        // int() truncates each scaled width, so used can fall a few pixels short of room.
        width[c] = int(twipsToPx(m_twips.value(c, 1500)) * factor);
        used += width[c];
        last = c;
    }
    // Each column's need is the larger of its content and heading size hints.
    if (m_fillsWidth && factor > 1.0) {
        QHash<int, int> need;
        int shortBy = 0;
        int spare = 0;
        for (auto it = width.cbegin(); it != width.cend(); ++it) {
            need[it.key()] = qMax(sizeHintForColumn(it.key()), horizontalHeader()->sectionSizeHint(it.key()));
            if (need[it.key()] > it.value())
                shortBy += need[it.key()] - it.value();
            else
                spare += it.value() - need[it.key()];
        }
        // Short columns grow only when the rest can cover it. Each column with room gives up the
        // same share of its surplus: shortBy 30 against spare 120 takes a quarter of each surplus.
        if (shortBy > 0 && shortBy <= spare) {
            for (auto it = width.begin(); it != width.end(); ++it) {
                const int needed = need[it.key()];
                if (needed > it.value())
                    it.value() = needed;
                else
                    it.value() -= int(double(it.value() - needed) * shortBy / spare);
            }
        }
        // Recounted after the shifts, so the last column's remainder stays right.
        used = 0;
        for (const int w : std::as_const(width))
            used += w;
    }
    for (auto it = width.cbegin(); it != width.cend(); ++it)
        setColumnWidth(it.key(), it.value());
    // The last shown column takes any pixels left over, never a negative amount.
    if (last >= 0 && factor > 1.0)
        setColumnWidth(last, columnWidth(last) + qMax(0, room - used));
}

void FlexGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    spreadColumns();
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    // Alignment goes only to the model now shown. For a composed table it is set on the existing
    // cells, so the items a later setTable makes start unaligned.
    if (m_query && model() == m_query)
        m_query->setColumnAlignment(col, alignment);
    if (m_table && model() == m_table) {
        for (int r = 0; r < m_table->rowCount(); ++r)
            if (auto *item = m_table->item(r, col))
                item->setTextAlignment(alignment);
    }
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // A double-click below the last row finds no index and reports 0.
    const QModelIndex idx = indexAt(event->position().toPoint());
    emit rowDoubleClicked(idx.isValid() ? idx.row() + 1 : 0);
}

void FillGrid(const QString &sql, FlexGrid *grid, const QVariantList &binds)
{
    grid->fillFromQuery(sql, binds);
}

namespace {
struct ListItem
{
    QString text;
    QVariant key; // the record key of a two-column item
};

QList<ListItem> listItems(const QString &sql, bool twoColumns, const QVariantList &binds)
{
    QSqlQuery q = runQuery(sql, binds);
    QList<ListItem> items;
    while (q.next()) {
        // A two-column item shows ListItemText of the first two columns and keeps the first
        // column's value as its key.
        if (twoColumns)
            items.append({ListItemText(q.value(0).toString(), q.value(1).toString()), q.value(0)});
        else
            items.append({q.value(0).toString(), {}});
    }
    return items;
}
} // namespace

void FillList(const QString &sql, QComboBox *list, bool twoColumns, bool blankFirst,
              const QVariantList &binds)
{
    list->clear();
    const QList<ListItem> items = listItems(sql, twoColumns, binds);
    // An empty result leaves the list cleared, with no blank item even when blankFirst is set.
    if (items.isEmpty())
        return;
    // While signals are blocked the first item added becomes current silently. The index then goes
    // to -1, so the unblocked setCurrentIndex(0) is a real change and fires currentIndexChanged
    // once.
    list->blockSignals(true);
    if (blankFirst)
        list->addItem(QString());
    for (const ListItem &item : items)
        list->addItem(item.text, item.key);
    list->setCurrentIndex(-1);
    list->blockSignals(false);
    list->setCurrentIndex(0);
}

void FillList(const QString &sql, QListWidget *list, bool twoColumns, bool blankFirst,
              const QVariantList &binds)
{
    list->clear();
    const QList<ListItem> items = listItems(sql, twoColumns, binds);
    if (items.isEmpty())
        return;
    if (blankFirst)
        list->addItem(QString());
    for (const ListItem &item : items) {
        auto *row = new QListWidgetItem(item.text, list);
        row->setData(Qt::UserRole, item.key);
    }
    // The first row is made current, the blank one when blankFirst is set.
    list->setCurrentRow(0);
}

int ListKey(const QComboBox *list, int index)
{
    // Any negative index means the current item; with nothing current the key is 0.
    if (index < 0)
        index = list->currentIndex();
    if (index < 0)
        return 0;
    const QVariant key = list->itemData(index);
    // An item without stored data, such as the blank first item, falls back to ListItemKey on its
    // text.
    return key.isValid() ? key.toInt() : ListItemKey(list->itemText(index));
}

int FindListKey(const QComboBox *list, int key)
{
    // A linear scan, so with duplicate keys the earliest item wins.
    for (int i = 0; i < list->count(); ++i) {
        if (ListKey(list, i) == key)
            return i;
    }
    return -1;
}
