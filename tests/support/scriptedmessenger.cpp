/*
 * Records each shown message and question in order; a question takes the next scripted answer,
 * else its default.
 */
#include "scriptedmessenger.h"

void ScriptedMessenger::show(Icon icon, const QString &title, const QString &text)
{
    m_entries.append({icon, title, text, false, false});
}

bool ScriptedMessenger::ask(Icon icon, const QString &title, const QString &text, bool defaultYes)
{
    m_entries.append({icon, title, text, true, defaultYes});
    return m_answers.isEmpty() ? defaultYes : m_answers.takeFirst();
}
