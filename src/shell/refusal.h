#pragma once

#include "shell/messenger.h"

#include <QString>

// What a rule of the core says back when it will not go on, or the message an
// action ends with: icon, title, text and the control (objectName) that gets
// the focus afterwards. An empty text means the rule passed and nothing is
// shown.
struct Refusal
{
    Messenger::Icon icon = Messenger::Icon::None;
    QString title;
    QString text;
    QString focus;
    // The focused box is a locked one the user must now type into.
    bool unlockFocus = false;

    bool passed() const { return text.isEmpty(); }
    bool shown() const { return !text.isEmpty(); }
    // The same refusal with its focused box unlocked for typing.
    Refusal unlockingFocus() const
    {
        Refusal r = *this;
        r.unlockFocus = true;
        return r;
    }

    static Refusal critical(const QString &title, const QString &text, const QString &focus = {})
    {
        return {Messenger::Icon::Critical, title, text, focus, false};
    }
    static Refusal warning(const QString &title, const QString &text, const QString &focus = {})
    {
        return {Messenger::Icon::Warning, title, text, focus, false};
    }
    static Refusal information(const QString &title, const QString &text, const QString &focus = {})
    {
        return {Messenger::Icon::Information, title, text, focus, false};
    }
};
