#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTest>

// Every picture the program shows comes from its resources; a missing image
// plugin leaves toolbar buttons and the administration picture blank.
class TestIcons : public QObject
{
    Q_OBJECT

private slots:
    void everyIconDraws()
    {
        QStringList seen;
        QDirIterator it(QStringLiteral(":/ui/icons"), QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            seen << path;
            QImageReader reader(path);
            QVERIFY2(reader.canRead(), qPrintable(path + ": " + reader.errorString()));
            const QPixmap pixmap(path);
            QVERIFY2(!pixmap.isNull(), qPrintable(path));
            const QPixmap fromIcon = QIcon(path).pixmap(32, 32);
            QVERIFY2(!fromIcon.isNull(), qPrintable(path));
            // Drawn, not merely sized: some pixel is not transparent.
            const QImage image = fromIcon.toImage();
            bool ink = false;
            for (int y = 0; y < image.height() && !ink; ++y)
                for (int x = 0; x < image.width() && !ink; ++x)
                    ink = qAlpha(image.pixel(x, y)) > 0;
            QVERIFY2(ink, qPrintable(path));
        }
        QVERIFY(seen.contains(QStringLiteral(":/ui/icons/admin.svg")));
    }
};

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
