#include "shell/screens/startup.h"

#include "reports/screens/previewreports.h"
#include "shell/appcontext.h"
#include "shell/screens/mainwindow.h"
#include "shell/screens/screencatalogue.h"
#include "shell/screens/screenregistry.h"
#include "shell/screens/splash.h"
#include "shell/settingsfiles.h"
#include "store/database.h"
#include "ui/readingorder.h"
#include "ui/boxmessenger.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <memory>

namespace {

// Numbers and dates inside Urdu screens keep their left-to-right order.
void useReadingOrderStyle()
{
    if (!qobject_cast<ReadingOrderStyle *>(QApplication::style()))
        QApplication::setStyle(new ReadingOrderStyle);
}

} // namespace

namespace Startup {

int run(QApplication &app)
{
    QString folder;
    QSize size;
    QString error;
    if (ScreenCatalogue::requested(QApplication::arguments(), &folder, &size, &error)) {
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
        useReadingOrderStyle();
        return ScreenCatalogue::run(app, folder, size);
    }
    BoxMessenger messenger;
    return run(app, messenger, Database::defaultPath(), SettingsFiles::systemFolder());
}

int run(QApplication &app, Messenger &messenger, const QString &databasePath, const QString &systemFolderPath)
{
    // The program ends only through its exit paths; the splash closing before
    // the main window shows must not end it.
    const bool quitOnLastWindow = app.quitOnLastWindowClosed();
    useReadingOrderStyle();
    app.setQuitOnLastWindowClosed(false);
    AppContext ctx;
    ctx.messenger = &messenger;

    QString error;
    if (!Database::open(databasePath, &error)) {
        messenger.critical(QStringLiteral("Kesta"), error);
        app.setQuitOnLastWindowClosed(quitOnLastWindow);
        return 1;
    }
    Splash splash;
    splash.show();

    ScreenRegistry registry;
    registerScreens(registry);
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<PreviewReports> reports;

    SettingsFiles::StartValues start;
    ctx.systemFolderPath = systemFolderPath;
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
        reports = std::make_unique<PreviewReports>(ctx, mainWindow.get());
        ctx.reports = reports.get();
        QObject::connect(mainWindow.get(), &MainWindow::exitRequested, &app, &QApplication::quit,
                         Qt::QueuedConnection);
        // Without a window manager a maximise request is ignored; fill the
        // screen so the login is never cut off.
        if (const QScreen *screen = mainWindow->screen())
            mainWindow->setGeometry(screen->availableGeometry());
        mainWindow->showMaximized();
        mainWindow->showLogin(start.lastUserName);
    });
    const int rc = app.exec();
    ctx.reports = nullptr;
    reports.reset();
    mainWindow.reset();
    Database::close();
    app.setQuitOnLastWindowClosed(quitOnLastWindow);
    return settingsOk ? rc : 1;
}

} // namespace Startup
