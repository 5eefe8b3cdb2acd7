/*
 * Tests that text printed from report layouts stays inside its box. The first test loads each
 * compiled layout, gives blank labels a long caption and every detail and summed column overlong
 * values, and paginates. It then checks each text item's drawn width, left edge, width and height
 * against its control, and lets it overlap another item only where the layout's own controls
 * overlap. The second test feeds single values to TextFit::fit and checks the number of lines and
 * that each line lies inside the box at no larger size. It also checks whether the whole text
 * survived or ends in an ellipsis.
 */
#include <QTest>
#include <QTextLayout>

#include "reports/pager.h"
#include "reports/reportfont.h"
#include "reports/textfit.h"

// Values too long for their boxes: they shrink a little, wrap or are
// shortened, and no printed text reaches outside its box or over another.
class TestPrintFit : public QObject
{
    Q_OBJECT

private:
    // Width as the painter shapes it, measured apart from TextFit.
    static double drawnWidth(const PageItem &item)
    {
        // The layout uses the font ReportFont::forText returns for this face and this text, so the
        // measure depends on the same font choice the text does.
        QTextLayout layout(item.text, ReportFont::forText(item.font, item.text));
        layout.beginLayout();
        // A single line read with naturalTextWidth gives the width of the text as shaped,
        // independent of the box it was placed in.
        QTextLine line = layout.createLine();
        layout.endLayout();
        return line.naturalTextWidth();
    }

    // Picks one of four kinds of value by (row + column) % 4, so each column meets every kind over
    // the eight rows: a long English sentence, a long Urdu phrase, a twelve-digit number with
    // decimals, and a long code with no spaces. For example row 1, column 2 gives 3 % 4 = 3, the
    // code string.
    static QVariant longValue(int row, int column)
    {
        switch ((row + column) % 4) {
        case 0:
            return QStringLiteral("Paid the electricity bill of the cold rooms and the office for the whole month of "
                                  "March including the meter rent and the late fee");
        case 1:
            return QStringLiteral("غلام رسول اینڈ سنز کولڈ سٹوریج ملتان روڈ چوہدری محمد اسلم کھاد گودام نمبر دو");
        case 2:
            return 123456789012.75;
        default:
            return QStringLiteral("MNA-4410-LHR-20240328-Special-Long-Registration");
        }
    }

private slots:
    // One row per layout name, so a layout added to the program is checked with no new row.
    void noTextLeavesItsBox_data()
    {
        QTest::addColumn<QString>("layout");
        for (const QString &name : ReportLayout::names())
            QTest::newRow(qPrintable(name)) << name;
    }

    void noTextLeavesItsBox()
    {
        QFETCH(QString, layout);
        QString error;
        ReportLayout loaded = ReportLayout::load(layout, &error);
        QVERIFY2(loaded.isValid(), qPrintable(error));
        // Labels the layout leaves without a caption are filled at run time, so each of them gets
        // a long Urdu caption to fit as well.
        const QString longUrdu = QStringLiteral("الفلاح کولڈ سٹوریج اینڈ آئس فیکٹری چوہدری برادرز ملتان");
        for (const ReportSection &s : loaded.sections)
            for (const ReportControl &c : s.controls)
                if (c.kind == ControlKind::Label && c.caption.isEmpty())
                    loaded.setCaption(c.name, longUrdu);

        // Columns are the fields the detail text boxes read, then any field a Sum function totals
        // that is not yet listed, compared without case so no field appears twice.
        ReportData data;
        for (const ReportControl &c : loaded.section(ReportLayout::Detail)->controls)
            if (c.kind == ControlKind::TextBox)
                data.columns << c.field;
        for (const ReportSection &s : loaded.sections)
            for (const ReportControl &c : s.controls)
                if (c.function == FunctionKind::Sum && !data.columns.contains(c.field, Qt::CaseInsensitive))
                    data.columns << c.field;
        for (int r = 0; r < 8; ++r) {
            QVariantList row;
            for (int c = 0; c < data.columns.size(); ++c)
                row << longValue(r, c);
            data.rows << row;
        }
        // The third argument is left default-constructed; any error text fails the row.
        const PageModel model = Pager::paginate(loaded, data, {}, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        // Controls a layout itself draws over each other may overlap on paper.
        auto overlapInLayout = [&](const QString &a, const QString &b) {
            // Looks for a section holding both named controls, matched without case, and reports
            // whether their design rectangles intersect; names never found in the same section
            // give false.
            for (const ReportSection &s : loaded.sections) {
                const ReportControl *ca = nullptr;
                const ReportControl *cb = nullptr;
                for (const ReportControl &c : s.controls) {
                    if (c.name.compare(a, Qt::CaseInsensitive) == 0)
                        ca = &c;
                    if (c.name.compare(b, Qt::CaseInsensitive) == 0)
                        cb = &c;
                }
                // The first section that holds both names decides, and later sections are not
                // looked at.
                if (ca && cb)
                    return QRect(ca->left, ca->top, ca->width, ca->height)
                        .intersects(QRect(cb->left, cb->top, cb->width, cb->height));
            }
            return false;
        };

        // Text items of a page are gathered first so each can be compared with every other text on
        // the same page.
        for (int p = 0; p < model.pages.size(); ++p) {
            QVector<const PageItem *> texts;
            for (const PageItem &item : model.pages.at(p).items)
                if (item.kind == PageItem::Text)
                    texts << &item;
            for (const PageItem *item : texts) {
                // Every text item must trace back to a control of the layout through its source
                // name.
                const ReportControl *c = loaded.control(item->source);
                QVERIFY(c);
                const QString where = QStringLiteral("page %1 %2 \"%3\"").arg(p + 1).arg(item->source, item->text);
                // One unit of slack absorbs rounding between this measure and TextFit's own.
                QVERIFY2(drawnWidth(*item) <= item->rect.width() + 1, qPrintable(where));
                // Fitting may lower the height or the font, but the item keeps its control's left
                // edge, offset by the left margin, and its full width.
                QCOMPARE(item->rect.left(), loaded.margins.left() + c->left);
                QCOMPARE(item->rect.width(), c->width);
                QVERIFY2(item->rect.height() <= c->height, qPrintable(where));
                // Items from the same source control are not compared, which leaves out its own
                // wrapped lines and its repeats on other rows.
                for (const PageItem *other : texts)
                    if (other->source != item->source && other->rect.intersects(item->rect))
                        QVERIFY2(overlapInLayout(item->source, other->source),
                                 qPrintable(where + " over " + other->source));
            }
        }
    }

    // The rows step from a value that fits, through a smaller face, wrapping and shortening, to a
    // box narrower than the ellipsis, where no line is placed at all.
    void fitsOneValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("boxWidth");
        QTest::addColumn<int>("boxHeight");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("whole");   // every letter printed

        const QString detail = QStringLiteral("Paid the electricity bill for March 2024");
        const QString urdu = QStringLiteral("غلام رسول اینڈ سنز کولڈ سٹوریج");
        QTest::newRow("fits as it is") << "1,250" << 2000 << 240 << 1 << true;
        QTest::newRow("a little too wide: smaller face") << "1,250,000" << 1050 << 240 << 1 << true;
        QTest::newRow("tall box: wraps") << detail << 2200 << 600 << 2 << true;
        QTest::newRow("one-line box: shortened") << detail << 1400 << 240 << 1 << false;
        // The box is 1200 high, room for several lines, yet one shortened line is expected.
        QTest::newRow("Urdu never wraps") << urdu << 1200 << 1200 << 1 << false;
        QTest::newRow("nothing fits, not even the dots") << detail << 30 << 240 << 0 << false;
    }

    void fitsOneValue()
    {
        QFETCH(QString, text);
        QFETCH(int, boxWidth);
        QFETCH(int, boxHeight);
        QFETCH(int, lines);
        QFETCH(bool, whole);
        FontFace font;
        font.size = 10;
        // Placing the box away from the origin makes box.contains test the absolute position of
        // each placed line.
        const QRect box(500, 700, boxWidth, boxHeight);
        TextFit fit;
        const QVector<TextFit::Line> placed = fit.fit(text, font, box);
        QCOMPARE(placed.size(), lines);
        QStringList printed;
        for (const TextFit::Line &line : placed) {
            QVERIFY(box.contains(line.rect));
            PageItem item;
            item.text = line.text;
            item.font = line.font;
            QVERIFY2(drawnWidth(item) <= box.width() + 1, qPrintable(line.text));
            // Fitting may keep or lower the size but never raise it.
            QVERIFY(line.font.size <= font.size);
            printed << line.text;
        }
        // Joining the lines with single spaces rebuilds the text only when breaks fell at spaces
        // and nothing was cut, so whole rows must match exactly and the others must not.
        QCOMPARE(printed.join(' ') == text, whole);
        // A shortened value that still printed something ends in the ellipsis character U+2026.
        if (!whole && lines > 0)
            QVERIFY(printed.last().endsWith(QChar(0x2026)));
    }
};

QTEST_MAIN(TestPrintFit)
#include "tst_printfit.moc"
