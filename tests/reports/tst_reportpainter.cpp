#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "reports/reportpainter.h"

Q_DECLARE_METATYPE(FontFace)

// Painting a page model: physical alignment of right-to-left text and Nastaliq
// ink left unclipped. Checked on the pixels of a rendered page.
class TestReportPainter : public QObject
{
    Q_OBJECT

private:
    static constexpr int kDpi = 144; // 10 twips a pixel

    static PageModel oneText(const QString &text, Qt::Alignment align, const QRect &box, const FontFace &font)
    {
        PageModel model;
        model.pageSize = QSize(6000, 3000);
        PageItem item;
        item.source = "Text1";
        item.text = text;
        item.align = align;
        item.rect = box;
        item.font = font;
        model.pages.append(Page{{item}});
        return model;
    }

    // Inked extent of an image in twips: left, top, right, bottom.
    static QRect inked(const QImage &image)
    {
        int left = image.width(), right = -1, top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 160) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                    top = qMin(top, y);
                    bottom = qMax(bottom, y);
                }
            }
        }
        const int t = 1440 / kDpi;
        return right < 0 ? QRect() : QRect(QPoint(left * t, top * t), QPoint(right * t, bottom * t));
    }

private slots:
    // Writing stopped part way leaves no file behind and is no error.
    void stoppedPdfLeavesNoFile()
    {
        PageModel model = oneText("1", Qt::AlignLeft, QRect(100, 100, 1000, 300), FontFace{"Arial", 10, false});
        model.pages.append(model.pages.first());
        model.pages.append(model.pages.first());
        QTemporaryDir dir;
        const QString path = dir.filePath("report.pdf");
        QString error;
        QList<int> done;
        QVERIFY(!ReportPainter::writePdf(model, path, &error, [&](int page, int total) {
            done << page;
            return total == 3 && page < 2;
        }));
        QVERIFY(error.isEmpty());
        QCOMPARE(done, (QList<int>{1, 2}));
        QVERIFY(!QFile::exists(path));
        QVERIFY(ReportPainter::writePdf(model, path, &error));
        QVERIFY(QFile::exists(path));
    }

    void alignsByPhysicalEdge_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("align");
        QTest::addColumn<FontFace>("font");
        const FontFace urdu{"Urdu Nastaliq", 12, false};
        const FontFace arial{"Arial", 9.75, true};
        QTest::newRow("urdu right") << "کرايہ" << int(Qt::AlignRight) << urdu;
        QTest::newRow("urdu left") << "کرايہ" << int(Qt::AlignLeft) << urdu;
        QTest::newRow("urdu with colon right") << "پتہ:" << int(Qt::AlignRight) << urdu;
        QTest::newRow("urdu in a latin font, left") << "گودام:" << int(Qt::AlignLeft) << arial;
        QTest::newRow("latin right") << "12-Mar-2024" << int(Qt::AlignRight) << arial;
        QTest::newRow("latin left") << "12-Mar-2024" << int(Qt::AlignLeft) << arial;
    }

    // Right means the box's right edge and left its left edge, whichever way
    // the text reads.
    void alignsByPhysicalEdge()
    {
        QFETCH(QString, text);
        QFETCH(int, align);
        QFETCH(FontFace, font);
        const QRect box(1000, 1000, 3000, 450);
        const QImage image = ReportPainter::renderPage(oneText(text, Qt::Alignment(align), box, font), 0, kDpi);
        const QRect ink = inked(image);
        QVERIFY(!ink.isNull());
        const int slack = 120; // side bearings and antialiasing
        if (align == Qt::AlignRight) {
            QVERIFY2(qAbs(ink.right() - box.right()) <= slack, qPrintable(QString::number(ink.right())));
            QVERIFY(ink.left() > box.left() + slack);
        } else {
            QVERIFY2(qAbs(ink.left() - box.left()) <= slack, qPrintable(QString::number(ink.left())));
            QVERIFY(ink.right() < box.right() - slack);
        }
    }

    // A Nastaliq word in a low box keeps its ink above and below the box.
    void nastaliqInkIsNotClipped()
    {
        const QRect box(1000, 1200, 3000, 100);
        const PageModel model = oneText("کھاتہ لگی", Qt::AlignHCenter, box, FontFace{"Urdu Nastaliq", 12, false});
        const QRect ink = inked(ReportPainter::renderPage(model, 0, kDpi));
        QVERIFY(ink.top() < box.top() - 40);
        QVERIFY(ink.bottom() > box.bottom() + 40);
        QVERIFY(qAbs(ink.center().y() - box.center().y()) < 60); // still centred on the box
    }
};

QTEST_MAIN(TestReportPainter)
#include "tst_reportpainter.moc"
