#include "shell/screens/startup.h"
#include "store/log.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kesta"));
    QApplication::setApplicationVersion(QStringLiteral(KESTA_VERSION));
    // Lets the desktop match the window to the menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("org.kesta.Kesta"));
    Log::start();
    return Startup::run(app);
}
