/*
 * Writes a table of strings to an .xlsx workbook through libxlsxwriter, and copies a FlexGrid into
 * one. save first decides which columns hold only plain numbers. It then writes the heading row
 * and the data rows through one put lambda, which picks number or string, tracks each column's
 * widest text and reports progress. Cell formats are shared through FormatCache. FlexExcel builds
 * the sheet from a grid, shows the progress bar, refuses an empty grid, saves under a fresh
 * timestamped name, then opens the file and reports the outcome through the messenger.
 */
#include "ui/xlsxexport.h"

#include "shell/messenger.h"
#include "ui/flexgrid.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QRegularExpression>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProgressBar>
#include <QUrl>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

namespace {

uint8_t alignmentCode(Qt::Alignment a)
{
    // HCenter is tested before Right and Left, so a value carrying several horizontal flags is
    // centred.
    if (a & Qt::AlignHCenter)
        return LXW_ALIGN_CENTER;
    if (a & Qt::AlignRight)
        return LXW_ALIGN_RIGHT;
    if (a & Qt::AlignLeft)
        return LXW_ALIGN_LEFT;
    return LXW_ALIGN_NONE;
}

// Cell formats of a workbook, one per combination: a column's format does not
// merge with a cell's, so every cell carries its whole look.
class FormatCache
{
public:
    explicit FormatCache(lxw_workbook *book) : m_book(book) {}

    lxw_format *get(bool bold, uint8_t border, uint8_t align)
    {
        // Bold takes bit 0, the border starts at bit 1 and the alignment at bit 5, so each
        // combination gets one key. Bold with thin border and right alignment makes one key,
        // reused by every heading that needs that look.
        const int key = (bold ? 1 : 0) | border << 1 | align << 5;
        if (lxw_format *f = m_formats.value(key))
            return f;
        lxw_format *f = workbook_add_format(m_book);
        if (bold)
            format_set_bold(f);
        format_set_border(f, border);
        if (align != LXW_ALIGN_NONE)
            format_set_align(f, align);
        m_formats.insert(key, f);
        return f;
    }

private:
    lxw_workbook *m_book;
    QHash<int, lxw_format *> m_formats;
};

// Width in characters of the spreadsheet's default font, with a little margin.
double columnWidth(int widestChars)
{
    // The widest text plus two, kept between 6 and 80: a 3-character serial gets 6 and a
    // 100-character detail gets 80.
    return std::clamp(widestChars + 2, 6, 80);
}

// A number as the program shows one: no leading zero, no exponent. An
// account number "004512" or a code "12e3" is text however it parses.
bool plainNumber(const QString &text, double *value)
{
    // Accepts "0", digits without a leading zero, or groups of three after commas, each with an
    // optional fraction. "1,250,000" and "-0.5" match. "004512", "12e3", "0x1F" and "1,25" do not.
    static const QRegularExpression shape(QStringLiteral("^-?(0|[1-9][0-9]{0,2}(,[0-9]{3})*|[1-9][0-9]*)(\\.[0-9]+)?$"));
    if (!shape.match(text).hasMatch())
        return false;
    bool ok = false;
    *value = QLocale::c().toDouble(QString(text).remove(QLatin1Char(',')), &ok);
    // The commas are removed before parsing, so "1,250,000" becomes 1250000.
    return ok && std::isfinite(*value);
}

QString uniquePath(const QString &folder)
{
    // The name carries the time to the second. A second export within the same second gets " (2)",
    // then " (3)", until a free name is found.
    const QString stem = folder + "/Kesta " + QDateTime::currentDateTime().toString("yyyy-MM-dd hh-mm-ss");
    QString path = stem + ".xlsx";
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QString(" (%1).xlsx").arg(n);
    return path;
}

} // namespace

void XlsxExport::setHeadings(const QStringList &headings)
{
    m_headings = headings;
}

void XlsxExport::addRow(const QStringList &cells)
{
    m_rows.append(cells);
}

void XlsxExport::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_alignment[column] = alignment;
}

bool XlsxExport::save(const QString &path, QString *error, const std::function<void(int)> &progress) const
{
    // Sets error only when the caller gave a place for it, and always returns false, so it can end
    // a return expression.
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QByteArray fileName = QFile::encodeName(path);
    lxw_workbook *book = workbook_new(fileName.constData());
    if (!book)
        return fail("Cannot create the workbook " + path);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    FormatCache formats(book);

    const int cols = columnCount();
    QList<int> widest(cols, 0);
    QList<uint8_t> align(cols);
    // Columns without a set alignment get LXW_ALIGN_NONE from a default Qt::Alignment.
    for (int c = 0; c < cols; ++c)
        align[c] = alignmentCode(m_alignment.value(c));

    // A column is numbers only when every value in it is one: a column of
    // codes with one that happens to look like a number stays text.
    QList<bool> numeric(cols, true);
    // Empty cells do not count against a column. A column of only empty cells stays numeric, but
    // its empty texts then fail plainNumber and are written as strings.
    for (const QStringList &row : m_rows)
        for (int c = 0; c < cols; ++c) {
            double ignored = 0;
            const QString text = row.value(c);
            if (!text.isEmpty() && !plainNumber(text, &ignored))
                numeric[c] = false;
        }

    lxw_error failure = LXW_NO_ERROR;
    int written = 0;
    const auto put = [&](int row, int col, const QString &text, lxw_format *format) {
        double value = 0;
        // Row 0 is the heading row and is always text. A data cell is a number only when its whole
        // column is numeric and it parses itself.
        const bool number = row > 0 && numeric[col] && plainNumber(text, &value);
        const lxw_error e = number ? worksheet_write_number(sheet, row, col, value, format)
                                   : worksheet_write_string(sheet, row, col, text.toUtf8().constData(), format);
        // Only the first write error is kept. Writing goes on, so the workbook is still closed and
        // freed below.
        if (e != LXW_NO_ERROR && failure == LXW_NO_ERROR)
            failure = e;
        // Headings count toward the width too, so a column is at least as wide as its heading.
        widest[col] = std::max(widest[col], int(text.size()));
        // Called once per cell, headings included: 7 columns with 2 data rows give calls 1 to 21.
        if (progress)
            progress(++written);
    };

    for (int c = 0; c < cols; ++c)
        put(0, c, m_headings[c], formats.get(true, LXW_BORDER_THIN, align[c]));
    for (int r = 0; r < m_rows.size(); ++r)
        for (int c = 0; c < cols; ++c)
            put(r + 1, c, m_rows[r].value(c), formats.get(false, LXW_BORDER_HAIR, align[c]));
    for (int c = 0; c < cols; ++c)
        worksheet_set_column(sheet, c, c, columnWidth(widest[c]), nullptr);

    const lxw_error closed = workbook_close(book);
    // A close error is reported only when no write failed earlier. workbook_close is where the
    // file is actually produced, so a bad path can first show up here.
    if (failure == LXW_NO_ERROR)
        failure = closed;
    // Success returns true; otherwise fail stores the library's text for the error and the whole
    // expression is false.
    return failure == LXW_NO_ERROR || fail(QString::fromUtf8(lxw_strerror(failure)));
}

XlsxExport XlsxExport::fromGrid(const FlexGrid &grid)
{
    XlsxExport sheet;
    QStringList headings;
    const int cols = grid.cols();
    for (int c = 0; c < cols; ++c)
        headings << grid.textMatrix(0, c);
    sheet.setHeadings(headings);
    const int rows = grid.rows();
    // Grid row 0 is the heading row, so data starts at row 1.
    for (int r = 1; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < cols; ++c)
            cells << grid.textMatrix(r, c);
        sheet.addRow(cells);
    }
    if (QAbstractItemModel *model = grid.model()) {
        for (int c = 0; c < cols; ++c) {
            // Columns hold one alignment; the first row tells it.
            const QVariant a = model->rowCount() > 0 ? model->index(0, c).data(Qt::TextAlignmentRole) : QVariant();
            if (a.isValid())
                sheet.setColumnAlignment(c, Qt::Alignment(a.toInt()));
        }
    }
    return sheet;
}

bool openWithDesktop(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString FlexExcel(const FlexGrid &grid, QProgressBar *progress, Messenger &messenger, const QString &folder,
                  const WorkbookOpener &open)
{
    const XlsxExport sheet = XlsxExport::fromGrid(grid);
    // One step per cell, heading row included, matching the count save reports. The floor of 1
    // keeps an empty grid from setting a zero range.
    progress->setMaximum(std::max(1, (sheet.rowCount() + 1) * sheet.columnCount()));
    progress->setValue(0);
    progress->show();
    const auto done = [progress](const QString &path) {
        progress->hide();
        return path;
    };
    // The bar is shown before this check; every return goes through done, which hides it again.
    if (sheet.rowCount() == 0) {
        messenger.critical(QString(), "Zero records to export");
        return done({});
    }
    // The folder is created first so that uniquePath checks, and save writes, in a folder that
    // exists.
    QDir().mkpath(folder);
    const QString path = uniquePath(folder);
    QString error;
    if (!sheet.save(path, &error, [progress](int cells) { progress->setValue(cells); })) {
        messenger.critical("Error", error);
        return done({});
    }
    const QString shown = QDir::toNativeSeparators(path);
    // Without an opener the workbook is only saved and the user is told where. An opener that
    // fails still leaves the saved file, and its path is given in the error.
    if (open && !open(path))
        messenger.critical("Error", "The workbook is saved as " + shown + ", but no program could open it.");
    else
        messenger.information("Export", "The workbook is saved as " + shown);
    return done(path);
}
