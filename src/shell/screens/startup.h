#pragma once

#include <QString>

class Messenger;
class QApplication;

namespace Startup {
// Splash, database, settings files, then the login inside the main window.
// A database or settings failure shows its text and ends with exit code 1.
int run(QApplication &app);

// The same with the database file, the settings root (ending in "/") and the
// message boxes chosen by the caller.
int run(QApplication &app, Messenger &messenger, const QString &databasePath, const QString &systemFolderPath);
} // namespace Startup
