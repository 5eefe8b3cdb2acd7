#pragma once

#include "shell/messenger.h"

#include <QList>
#include <QString>

// Records every message and answers questions from a script, in order.
// A question with no scripted answer gets the default button.
class ScriptedMessenger : public Messenger
{
public:
    struct Entry
    {
        Icon icon;
        QString title;
        QString text;
        bool question;
        bool defaultYes;
    };

    void show(Icon icon, const QString &title, const QString &text) override;
    bool ask(Icon icon, const QString &title, const QString &text, bool defaultYes) override;

    void answer(bool yes) { m_answers.append(yes); }
    void clear() { m_entries.clear(); m_answers.clear(); }
    const QList<Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    Entry last() const { return m_entries.isEmpty() ? Entry{Icon::None, {}, {}, false, false} : m_entries.last(); }
    QString lastText() const { return last().text; }

private:
    QList<Entry> m_entries;
    QList<bool> m_answers;
};
