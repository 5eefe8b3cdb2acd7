#include "shell/screens/startup.h"

#include "shell/appcontext.h"
#include "shell/screens/splash.h"
#include "shell/settingsfiles.h"
#include "store/database.h"
#include "ui/boxmessenger.h"

#include <QApplication>
#include <QMainWindow>

namespace Startup {

int run(QApplication &app)
{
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
        // The main window with the login comes here.
    });
    const int rc = app.exec();
    Database::close();
    return settingsOk ? rc : 1;
}

} // namespace Startup
