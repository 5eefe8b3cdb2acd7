#pragma once

#include "shell/messenger.h"

#include <QString>

// A message an administration action ends with: icon, title, text and the
// control (objectName) that gets the focus afterwards. An empty text means
// nothing is shown.
struct AdminMessage
{
    Messenger::Icon icon = Messenger::Icon::None;
    QString title;
    QString text;
    QString focus;

    bool shown() const { return !text.isEmpty(); }

    static AdminMessage critical(const QString &title, const QString &text, const QString &focus = {})
    {
        return {Messenger::Icon::Critical, title, text, focus};
    }
    static AdminMessage information(const QString &title, const QString &text)
    {
        return {Messenger::Icon::Information, title, text, {}};
    }
};
