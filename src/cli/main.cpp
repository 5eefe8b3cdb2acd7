#include "cli/clicommand.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    // Reports are painted with fonts, which need the GUI application; the
    // companion never shows a window, so it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Kesta"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QTextStream in(stdin);
    return Cli::run(QGuiApplication::arguments(), out, err, in);
}
