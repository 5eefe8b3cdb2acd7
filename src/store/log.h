#pragma once

#include <QLoggingCategory>
#include <QString>

// Failures the program passes over on purpose (a lookup that answers 0, a grid
// left empty, a rollback that did not take) go here, so a support call can
// still find out what happened.
Q_DECLARE_LOGGING_CATEGORY(lcKesta)

namespace Log {

// $XDG_STATE_HOME/Kesta (default ~/.local/state/Kesta).
QString defaultFolder();

// Sends every message of the program from now on to kesta.log in folder as
// well as to the console. A file that has grown past maxBytes is renamed to
// kesta.log.1 (older ones shift up, the oldest beyond keep is dropped) before
// a new one is begun. False, and the console only, when the file cannot be
// opened.
bool start(const QString &folder = defaultFolder(), qint64 maxBytes = 1 << 20, int keep = 3);

// Back to the console alone; closes the file.
void stop();

// The file being written, empty when none.
QString filePath();

} // namespace Log
