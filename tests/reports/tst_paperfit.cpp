/*
 * Paginates 90 rows of one layout, then asks PaperFit::place to fit the pages into a printable
 * rectangle built from a paper size and the margin a printer declares. Each data row states
 * whether the fit must shrink the ink. The test then checks the scale, checks that an already
 * fitting A4 page is left untouched, and checks that a shrunk page fills the area in one
 * direction. Finally it checks that every item of every page maps inside the area, with each Text7
 * value seen exactly once.
 */
#include <QPageSize>
#include <QTest>

#include "reports/pager.h"
#include "reports/paperfit.h"

// The same report printed on A4 and on Letter, with the margins a printer
// cannot print in: every row lands once and inside the printable area.
class TestPaperFit : public QObject
{
    Q_OBJECT

private slots:
    void everyRowOnceInsideThePrintableArea_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<double>("marginMm"); // what the printer declares
        QTest::addColumn<bool>("shrunk");
        QTest::newRow("A4, no margins") << int(QPageSize::A4) << 0.0 << false;
        QTest::newRow("A4, 4 mm") << int(QPageSize::A4) << 4.2 << false;
        QTest::newRow("A4, 13 mm: moved, not shrunk") << int(QPageSize::A4) << 13.0 << false;
        QTest::newRow("Letter, 4 mm: moved up") << int(QPageSize::Letter) << 4.2 << false;
        QTest::newRow("Letter, 13 mm") << int(QPageSize::Letter) << 13.0 << true;
        QTest::newRow("A5") << int(QPageSize::A5) << 4.2 << true;
    }

    void everyRowOnceInsideThePrintableArea()
    {
        QFETCH(int, paper);
        QFETCH(double, marginMm);
        QFETCH(bool, shrunk);
        QString error;
        const ReportLayout layout = ReportLayout::load("rptRAmtRec", &error);
        QVERIFY2(layout.isValid(), qPrintable(error));
        ReportData data;
        data.columns = QStringList{"SID", "SName", "SAddress", "Dat", "Details", "AmtRec"};
        for (int r = 1; r <= 90; ++r)
            data.rows << QVariantList{r, QStringLiteral("row %1").arg(r), "Multan", "2024-03-05", "cash", 1000 + r};
        const PageModel model = Pager::paginate(layout, data, {}, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(model.pages.size() > 1);

        // Paper sizes in points times 20 give twips. A4 is 595 by 842 points, so 11900 by 16840.
        const QSizeF size = QPageSize(QPageSize::PageSizeId(paper)).size(QPageSize::Point) * 20;
        // Converts millimetres to twips at 1440 per inch, so 4.2 mm becomes about 238 and 13 mm
        // about 737.
        const double margin = marginMm / 25.4 * 1440;
        const QRectF printable = QRectF(QPointF(0, 0), size).adjusted(margin, margin, -margin, -margin);
        const PaperFit fit = PaperFit::place(model, printable);
        // On failure the message gives the scale and how far down the ink reaches compared with
        // the printable bottom.
        QVERIFY2((fit.scale < 1.0) == shrunk, qPrintable(QStringLiteral("scale %1, ink %2 high on %3")
                                                              .arg(fit.scale)
                                                              .arg(PaperFit::inkBounds(model).bottom())
                                                              .arg(printable.bottom())));
        // Ink already inside stays where the layout put it.
        if (marginMm == 0 && paper == QPageSize::A4)
            QVERIFY(fit.transform.isIdentity());
        // Shrunk only as far as it must be: the ink then touches two edges.
        const QRectF placedInk = fit.transform.mapRect(PaperFit::inkBounds(model));
        if (shrunk)
            QVERIFY(qAbs(placedInk.height() - printable.height()) < 1
                    || qAbs(placedInk.width() - printable.width()) < 1);

        QHash<QString, int> seen;
        for (const Page &page : model.pages) {
            for (const PageItem &item : page.items) {
                // Half a twip of slack on each side absorbs rounding after the transform.
                const QRectF room = printable.adjusted(-0.5, -0.5, 0.5, 0.5);
                QVERIFY2(room.contains(fit.transform.map(QPointF(item.rect.topLeft())))
                             && room.contains(fit.transform.map(QPointF(item.rect.x() + item.rect.width(),
                                                                       item.rect.y() + item.rect.height()))),
                         qPrintable(item.source + " " + item.text));
                // Counts the Text7 texts over all pages: 90 distinct values, each seen once, means
                // no row was dropped or printed twice.
                if (item.source == QLatin1String("Text7"))
                    ++seen[item.text];
            }
        }
        QCOMPARE(seen.size(), 90);
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            QCOMPARE(it.value(), 1);
    }
};

QTEST_MAIN(TestPaperFit)
#include "tst_paperfit.moc"
