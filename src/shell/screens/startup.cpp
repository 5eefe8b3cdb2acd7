#include "shell/screens/startup.h"

#include "admin/autobackup.h"
#include "reports/screens/previewreports.h"
#include "shell/appcontext.h"
#include "shell/screens/mainwindow.h"
#include "shell/screens/screencatalogue.h"
#include "shell/screens/screenregistry.h"
#include "shell/screens/splash.h"
#include "shell/settingsfiles.h"
#include "shell/login.h"
#include "store/database.h"
#include "store/dberror.h"
#include "store/privatefiles.h"
#include "store/writerlock.h"
#include "store/dbfile.h"
#include "store/termination.h"
#include "store/textutil.h"
#include "ui/readingorder.h"
#include "ui/boxmessenger.h"
#include "shell/shelltexts.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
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

namespace {
bool upgradePasswords(QString *error)
{
    try {
        Login::upgradeClearTextPasswords();
    } catch (const DbError &e) {
        *error = e.text();
        Database::close();
        return false;
    }
    return true;
}

// Opens the books. A damaged file is never written into: the clerk may put
// the newest copy that passes the full check in its place (the damaged file
// is kept beside it), or quit. error stays empty when the clerk chose to quit.
bool openBooks(Messenger &messenger, const DbTarget &target, QString *error)
{
    bool damaged = false;
    if (Database::open(target, error, &damaged))
        return true;
    // A server looks after its own files; a copy is put back through the
    // restore screen.
    if (target.isServer())
        return false;
    const QString path = target.path;
    if (!damaged)
        return false;
    QString good;
    for (const AutoBackup::Copy &c : AutoBackup::list(AutoBackup::folderFor(path))) {
        if (AutoBackup::summarize(c.path, true).problem.isEmpty()) {
            good = c.path;
            break;
        }
    }
    if (good.isEmpty()) {
        *error = QString(ShellTexts::kDamagedTitle) + "\n" + ShellTexts::kNoGoodCopy + "\n" + *error;
        return false;
    }
    const AutoBackup::Summary s = AutoBackup::summarize(good, false);
    const QString text = QString(ShellTexts::kRestoreGoodCopyQuestion)
                             .arg(QFileInfo(good).fileName(), s.newest.isValid() ? showDate(s.newest) : QString("-"),
                                  *error);
    error->clear();
    if (!messenger.ask(Messenger::Icon::Critical, ShellTexts::kDamagedTitle, text, false))
        return false;
    const QString aside = path + ".damaged-" + AutoBackup::now().toString("yyyyMMdd-HHmmss");
    if (!QFile::copy(path, aside) || !DbFile::replace(path, good, error))
        return false;
    return Database::open(path, error);
}

} // namespace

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
    return runFromSettings(app, messenger, Database::defaultPath(), SettingsFiles::systemFolder());
}

int runFromSettings(QApplication &app, Messenger &messenger, const QString &defaultPath,
                    const QString &systemFolderPath)
{
    // A settings file that names no usable server stops here: falling back to
    // a file would let this computer keep books nobody else sees.
    QString error;
    const DbTarget target = DbTarget::fromSettings(systemFolderPath, defaultPath, &error);
    if (!error.isEmpty()) {
        messenger.critical(QStringLiteral("Kesta"), error);
        return 1;
    }
    return run(app, messenger, target, systemFolderPath);
}

int run(QApplication &app, Messenger &messenger, const QString &databasePath, const QString &systemFolderPath)
{
    return run(app, messenger, DbTarget::sqlite(databasePath), systemFolderPath);
}

int run(QApplication &app, Messenger &messenger, const DbTarget &target, const QString &systemFolderPath)
{
    const QString databasePath = target.path;
    // The program ends only through its exit paths; the splash closing before
    // the main window shows must not end it.
    const bool quitOnLastWindow = app.quitOnLastWindowClosed();
    useReadingOrderStyle();
    app.setQuitOnLastWindowClosed(false);
    AppContext ctx;
    ctx.messenger = &messenger;

    // One writing program per database file: a second copy leaves everything
    // as it is. A server is there for many terminals and orders their writes
    // itself.
    WriterLock lock(databasePath);
    const bool onDisk = !target.isServer() && databasePath != QLatin1String(":memory:");
    if (onDisk)
        PrivateFiles::makePath(QFileInfo(databasePath).absolutePath()); // the lock file lives there
    if (onDisk && !lock.tryLock()) {
        messenger.critical(QStringLiteral("Kesta"), lock.heldElsewhere()
                                                        ? WriterLock::refusalText(lock.holder())
                                                        : lock.errorString() + ": " + lock.lockFilePath());
        app.setQuitOnLastWindowClosed(quitOnLastWindow);
        return 1;
    }

    QString error;
    AutoBackup::copyBeforeUpgrades();
    if (!openBooks(messenger, target, &error) || !upgradePasswords(&error)) {
        if (!error.isEmpty())
            messenger.critical(QStringLiteral("Kesta"), error);
        app.setQuitOnLastWindowClosed(quitOnLastWindow);
        return 1;
    }
    // The first start of a day keeps a copy of the books as they were.
    if (AutoBackup::dailyDue(AutoBackup::folder()) && AutoBackup::make(AutoBackup::Reason::Daily, &error).isEmpty())
        messenger.warning(QStringLiteral("Kesta"), error);
    AutoBackup::markClean();
    // Ended from outside (a termination signal, the desktop session ending):
    // close as the exit command does.
    Termination::onRequest(&app, [&app] { app.quit(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [&app] { app.quit(); });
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
        if (!start.warning.isEmpty())
            messenger.warning(QStringLiteral("Kesta"), start.warning);
        mainWindow = std::make_unique<MainWindow>(ctx, registry);
        // Several computers share a server: each shows which books it keeps.
        if (target.isServer())
            mainWindow->statusBar()->addWidget(new QLabel(target.display(), mainWindow.get()));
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
    if (AutoBackup::changedSinceMark())
        AutoBackup::make(AutoBackup::Reason::Closing, &error);
    Database::close();
    app.setQuitOnLastWindowClosed(quitOnLastWindow);
    return settingsOk ? rc : 1;
}

} // namespace Startup
