#pragma once

#include <QString>

// Every message box of the program goes through this, so tests can script the
// answers and read back what was shown.
class Messenger
{
public:
    enum class Icon { None, Critical, Warning, Question, Information };

    virtual ~Messenger() = default;

    // A modal message with an OK button.
    virtual void show(Icon icon, const QString &title, const QString &text) = 0;
    // A modal Yes/No question; returns true for Yes. defaultYes picks the
    // button that Enter presses (No for deleting and discarding).
    virtual bool ask(Icon icon, const QString &title, const QString &text, bool defaultYes) = 0;

    void critical(const QString &title, const QString &text) { show(Icon::Critical, title, text); }
    void warning(const QString &title, const QString &text) { show(Icon::Warning, title, text); }
    void information(const QString &title, const QString &text) { show(Icon::Information, title, text); }
};
