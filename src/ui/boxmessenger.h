#pragma once

#include "shell/messenger.h"

// Messenger shown as QMessageBox over the active window.
class BoxMessenger : public Messenger
{
public:
    void show(Icon icon, const QString &title, const QString &text) override;
    bool ask(Icon icon, const QString &title, const QString &text, bool defaultYes) override;
};
