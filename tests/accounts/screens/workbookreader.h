/*
 * Reads back the cells and column widths of the first sheet of an .xlsx by running unzip.
 * Workbook::read pulls the sheet, shared strings and styles parts, and returns early with an error
 * when any of them could not be read. It then indexes the shared strings in order and builds font,
 * border and cell-format tables from the styles part. Finally it walks the sheet, resolving each
 * cell's style index into bold, left border and alignment, and each shared-string index into its
 * text.
 */
#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QXmlStreamReader>

// Reads back the first sheet of a written .xlsx (through unzip): each cell's
// text, whether it is a number, and its look.
struct WorkbookCell
{
    QString text;
    // True for a cell whose value is not a shared string (its t attribute is not "s").
    bool number = false;
    bool bold = false;
    QString border;    // left border style: "thin", "hair" or empty
    QString alignment; // horizontal alignment or empty
};

struct Workbook
{
    QMap<QString, WorkbookCell> cells; // by reference, "A1"
    // Keyed by the min attribute of each col element, so a col that spans several columns is
    // recorded under its first column only.
    QMap<int, double> widths;          // by column number from 1
    // One line per unreadable part; empty means all three parts were read.
    QString error;

    static Workbook read(const QString &path)
    {
        Workbook book;
        // All three parts are fetched before the check, so the error names every part that failed.
        const QByteArray sheet = part(path, "xl/worksheets/sheet1.xml", &book.error);
        const QByteArray strings = part(path, "xl/sharedStrings.xml", &book.error);
        const QByteArray styles = part(path, "xl/styles.xml", &book.error);
        if (!book.error.isEmpty())
            return book;

        QStringList shared;
        // Each t element is appended in order, so a cell's shared index is a position in this
        // list.
        for (QXmlStreamReader x(strings); !x.atEnd();)
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"t")
                shared << x.readElementText();

        struct Xf { int font = 0; int border = 0; QString align; };
        QList<bool> fontBold;
        QStringList borderLeft;
        QList<Xf> xfs;
        QString section;
        // section remembers the latest container element; font, border and xf entries are appended
        // in order, so their list positions match the fontId, borderId and s indexes. Tracking
        // cellStyleXfs keeps its xf elements out of the cell formats.
        for (QXmlStreamReader x(styles); !x.atEnd();) {
            if (x.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto n = x.name();
            if (n == u"fonts" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs")
                section = n.toString();
            else if (n == u"font" && section == "fonts")
                fontBold << false;
            else if (n == u"b" && section == "fonts")
                fontBold.last() = true;
            else if (n == u"border" && section == "borders")
                borderLeft << QString();
            else if (n == u"left" && section == "borders")
                borderLeft.last() = x.attributes().value("style").toString();
            else if (n == u"xf" && section == "cellXfs")
                xfs << Xf{x.attributes().value("fontId").toInt(), x.attributes().value("borderId").toInt(), {}};
            else if (n == u"alignment" && section == "cellXfs")
                xfs.last().align = x.attributes().value("horizontal").toString();
        }

        for (QXmlStreamReader x(sheet); !x.atEnd();) {
            if (x.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (x.name() == u"col") {
                const int min = x.attributes().value("min").toInt();
                book.widths[min] = x.attributes().value("width").toDouble();
            } else if (x.name() == u"c") {
                const QString ref = x.attributes().value("r").toString();
                const bool sharedText = x.attributes().value("t") == u"s";
                // QList::value gives a default for an index out of range, so a cell without a
                // style or with an unknown one reads as font 0, border 0 and no alignment, and an
                // unknown font or border gives false or empty text.
                const Xf xf = xfs.value(x.attributes().value("s").toInt());
                WorkbookCell cell;
                cell.bold = fontBold.value(xf.font);
                cell.border = borderLeft.value(xf.border);
                cell.alignment = xf.align;
                // Reads the cell's children up to its closing c tag; a cell without a v element
                // keeps empty text and number false.
                while (!(x.readNext() == QXmlStreamReader::EndElement && x.name() == u"c") && !x.atEnd()) {
                    if (x.isStartElement() && x.name() == u"v") {
                        const QString v = x.readElementText();
                        cell.number = !sharedText;
                        cell.text = sharedText ? shared.value(v.toInt()) : v;
                    }
                }
                book.cells[ref] = cell;
            }
        }
        return book;
    }

private:
    // unzip -p writes the named member to standard output; a failed start, a timeout of the
    // default wait or a non-zero exit adds a line to error, and whatever output there was is
    // returned anyway.
    static QByteArray part(const QString &path, const QString &name, QString *error)
    {
        QProcess unzip;
        unzip.start("unzip", {"-p", path, name});
        if (!unzip.waitForFinished() || unzip.exitCode() != 0)
            *error += "cannot read " + name + " of " + path + "\n";
        return unzip.readAllStandardOutput();
    }
};
