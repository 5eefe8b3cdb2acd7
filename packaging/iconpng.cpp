// Renders the program's SVG icon as PNG files for the desktop's icon theme:
//   kesta-iconpng ICON.svg OUTDIR SIZE...  ->  OUTDIR/SIZExSIZE/NAME.png
// Run with QT_QPA_PLATFORM=offscreen; needs Qt's SVG icon engine.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: %s ICON.svg OUTDIR SIZE...\n", argv[0]);
        return 2;
    }
    const QIcon icon(args.at(1));
    if (icon.isNull() || (icon.availableSizes().isEmpty() && icon.pixmap(16).isNull())) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    const QString name = QFileInfo(args.at(1)).completeBaseName();
    for (const QString &sizeText : args.mid(3)) {
        const int size = sizeText.toInt();
        const QString dir = QStringLiteral("%1/%2x%2").arg(args.at(2)).arg(size);
        QImage image = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.size() != QSize(size, size) || !QDir().mkpath(dir) || !image.save(dir + "/" + name + ".png")) {
            std::fprintf(stderr, "cannot write the %d pixel icon\n", size);
            return 1;
        }
    }
    return 0;
}
