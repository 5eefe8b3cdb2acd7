#include "shell/screens/startup.h"

#include "shell/appcontext.h"
#include "shell/screens/mainwindow.h"
#include "shell/screens/screenregistry.h"
#include "shell/screens/splash.h"
#include "shell/settingsfiles.h"
#include "store/database.h"
#include "ui/boxmessenger.h"

#include <QApplication>

#include <memory>

namespace Startup {

int run(QApplication &app)
{
    // The program ends only through its exit paths; the splash closing before
    // the main window shows must not end it.
    app.setQuitOnLastWindowClosed(false);
    BoxMessenger messenger;
    AppContext ctx;
    ctx.messenger = &messenger;

    Splash splash;
    QString error;
    if (!Database::open(Database::defaultPath(), &error)) {
        messenger.critical(QStringLiteral("Kesta"), error);
        return 1;
    }
    splash.show();

    ScreenRegistry registry;
    registerScreens(registry);
    std::unique_ptr<MainWindow> mainWindow;

    SettingsFiles::StartValues start;
    ctx.systemFolderPath = SettingsFiles::systemFolder();
    bool settingsOk = true;
    QObject::connect(&splash, &Splash::finished, &app, [&] {
        if (!SettingsFiles::prepare(ctx.systemFolderPath, &start, &error)) {
            settingsOk = false;
            messenger.critical(QStringLiteral("Kesta"), error);
            app.exit(1);
            return;
        }
        ctx.adminPasswordHash = start.adminPasswordHash;
        mainWindow = std::make_unique<MainWindow>(ctx, registry);
        QObject::connect(mainWindow.get(), &MainWindow::exitRequested, &app, &QApplication::quit,
                         Qt::QueuedConnection);
        mainWindow->showMaximized();
        mainWindow->showLogin(start.lastUserName);
    });
    const int rc = app.exec();
    mainWindow.reset();
    Database::close();
    return settingsOk ? rc : 1;
}

} // namespace Startup
