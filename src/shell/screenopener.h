#pragma once

#include <QString>

class QObject;

// Lets a screen open another screen (a viewer, a ledger) through the main
// window, which keeps every screen to one instance.
class ScreenOpener
{
public:
    virtual ~ScreenOpener() = default;
    // Shows the screen named key (its objectName, e.g. "frmStockInVw"),
    // opening it when it is not open, selects page when it is not -1 and
    // brings it to the front. Returns the screen, or nullptr when the program
    // has no such screen.
    virtual QObject *openScreen(const QString &key, int page = -1) = 0;
    // True when the program has a screen named key.
    virtual bool hasScreen(const QString &key) const = 0;
    // Closes every screen, locks the menus and shows the login again (after
    // the books were replaced under the session).
    virtual void returnToLogin() {}
};
