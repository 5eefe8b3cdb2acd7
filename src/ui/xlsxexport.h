#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class FlexGrid;
class Messenger;
class QProgressBar;

// One worksheet from a table of texts: headings in row 1 (bold, thin
// borders), data rows below with hairline borders, each column as wide as its
// widest value and aligned as given. A column whose every value is a plain
// number is written as numbers, so the sheet can sum it; others stay text.
class XlsxExport
{
public:
    void setHeadings(const QStringList &headings);
    void addRow(const QStringList &cells);
    // Left, centre or right; anything else leaves the spreadsheet's default.
    void setColumnAlignment(int column, Qt::Alignment alignment);

    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return int(m_headings.size()); }

    // Writes the workbook; progress, when set, hears after each cell how many
    // are written. False with the reason in error when it could not be written.
    bool save(const QString &path, QString *error, const std::function<void(int cells)> &progress = {}) const;

    // Every row of a grid, its heading row first, hidden columns included.
    static XlsxExport fromGrid(const FlexGrid &grid);

private:
    QStringList m_headings;
    QList<QStringList> m_rows;
    QHash<int, Qt::Alignment> m_alignment;
};

// Shows a written workbook to the user; false when nothing could open it.
using WorkbookOpener = std::function<bool(const QString &path)>;
// Opens the file with the desktop's handler for spreadsheets.
bool openWithDesktop(const QString &path);

// FlexExcel: copies a grid into a new workbook in folder and opens it,
// advancing progress (shown only while it works). An empty grid, a failed
// write or a missing handler is reported through messenger. Returns the path
// written, or an empty string.
QString FlexExcel(const FlexGrid &grid, QProgressBar *progress, Messenger &messenger, const QString &folder,
                  const WorkbookOpener &open);
