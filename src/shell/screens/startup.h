#pragma once

class QApplication;

namespace Startup {
// Splash, database, settings files, then the login inside the main window.
// A database or settings failure shows its text and ends with exit code 1.
int run(QApplication &app);
} // namespace Startup
