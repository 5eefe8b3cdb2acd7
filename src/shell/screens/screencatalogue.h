#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class MainWindow;
class QApplication;
class QWidget;
class ScreenRegistry;

// Pictures of every screen over a small demo store, for looking at the
// program as a user does on a given screen size: each screen, each page of
// screens with pages, and the first page of every report layout.
namespace ScreenCatalogue {

struct View
{
    QString name;      // file stem: the screen's key, with "-N" for page N
    QWidget *screen;   // the screen itself
    QWidget *window;   // what the user sees it in: the main window or its own window
};

// Fills the open database with a small demo store and a user who may do
// everything; false with the reason when a write failed.
bool prepareStore(QString *error);
// Logs that user in on the login screen window shows; true when it worked.
bool logIn(MainWindow &window);

// Opens every screen of registry through window, one after another, and
// calls visit with each screen and each page of it. Screens are closed again
// after their visit.
void walk(MainWindow &window, const ScreenRegistry &registry, const std::function<void(const View &)> &visit);

// "--screens-to DIR [--size WxH]": false when the arguments do not ask for a
// catalogue; error is set when they ask wrongly.
bool requested(const QStringList &arguments, QString *dir, QSize *size, QString *error);

// Builds the demo store in a temporary folder, writes the PNGs to dir and
// returns the exit code.
int run(QApplication &app, const QString &dir, const QSize &size);

} // namespace ScreenCatalogue
