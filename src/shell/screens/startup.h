#pragma once

#include "store/dbtarget.h"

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
// The books where KVD/database.sys in the settings root says (defaultPath
// when it names none); a settings file that cannot be used shows why and
// ends with exit code 1.
int runFromSettings(QApplication &app, Messenger &messenger, const QString &defaultPath,
                    const QString &systemFolderPath);
// The same with the books wherever target says; the writer lock is taken
// for a file only.
int run(QApplication &app, Messenger &messenger, const DbTarget &target, const QString &systemFolderPath);
} // namespace Startup
