#pragma once

#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVariantList>

class QComboBox;
class QListWidget;

// A statement's rows with a serial column "S.NO" in front; nulls read as 0.
// Rows are fetched as the view scrolls, so a long ledger opens at once.
class SerialQueryModel : public QSqlQueryModel
{
    Q_OBJECT
public:
    using QSqlQueryModel::QSqlQueryModel;

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;

    void setColumnAlignment(int column, Qt::Alignment alignment);
    // Heads columns with their Urdu captions rather than the names the
    // statement gives.
    void setUrduHeadings(bool urdu);

private:
    QHash<int, Qt::Alignment> m_alignment;
    bool m_urduHeadings = false;
};

// Read-only grid addressed as rows and columns with a fixed heading row 0:
// data rows are 1..n, column 0 is the hidden serial. Filled by FillGrid or,
// for grids a screen composes itself, by setTable.
class FlexGrid : public QTableView
{
    Q_OBJECT
public:
    explicit FlexGrid(QWidget *parent = nullptr);

    // Heading row plus data rows (fetches every row first).
    int rows() const;
    int cols() const;
    QString textMatrix(int row, int col) const;
    // The data row under the cursor (1..n), or 0 when none.
    int currentRow() const;
    void setCurrentRow(int row);

    // Widths are kept as given and shown as proportions: a grid wider than
    // their sum widens every column alike, unless fillsWidth is off (a grid
    // whose columns line up with boxes above it).
    void setColWidth(int col, int twips);
    int colWidth(int col) const; // twips, as given
    void setFillsWidth(bool fills);
    void setColAlignment(int col, Qt::Alignment alignment);

    // Composes the grid from headings (column 0 included) and rows of cells.
    void setTable(const QStringList &headings, const QList<QStringList> &rows);

    void fillFromQuery(const QString &sql, const QVariantList &binds);

signals:
    // Double-click on a data row (row >= 1) or on the heading (row 0).
    void rowDoubleClicked(int row);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyDefaultWidths();
    void spreadColumns();

    QHash<int, int> m_twips;
    bool m_fillsWidth = true;

    SerialQueryModel *m_query = nullptr;
    QStandardItemModel *m_table = nullptr;
};

// Fills grid from a statement: heading "S.NO" plus the column names or
// aliases (their Urdu captions on an Urdu screen), serials 1..n, null shown as 0; column 0 hidden, column 1 600 twips,
// the rest 1500. A statement that fails leaves the heading row only.
void FillGrid(const QString &sql, FlexGrid *grid, const QVariantList &binds = {});

// Fills a list from a statement: one column, or "number     name" in
// two-column mode; a blank item first when blankFirst and there are rows. The
// first item is selected, which runs the list's own selection handling.
// Throws DbError.
void FillList(const QString &sql, QComboBox *list, bool twoColumns, bool blankFirst,
              const QVariantList &binds = {});
void FillList(const QString &sql, QListWidget *list, bool twoColumns, bool blankFirst,
              const QVariantList &binds = {});
// The record key of a two-column item (the current one when index is -1),
// kept as the item's data; 0 for none.
int ListKey(const QComboBox *list, int index = -1);
// The index of the item holding key; -1 when none does.
int FindListKey(const QComboBox *list, int key);
