/*
 * Keeps screen entries in a hash by key.
 */
#include "shell/screens/screenregistry.h"

void ScreenRegistry::add(const QString &key, Factory create, PageSelector selectPage, bool ownWindow)
{
    // A later add with the same key replaces the earlier entry.
    m_entries.insert(key, Entry{std::move(create), std::move(selectPage), ownWindow});
}

const ScreenRegistry::Entry *ScreenRegistry::find(const QString &key) const
{
    auto it = m_entries.constFind(key);
    return it == m_entries.constEnd() ? nullptr : &it.value();
}

QStringList ScreenRegistry::keys() const
{
    QStringList out = m_entries.keys();
    // Sorted so callers get a stable order.
    out.sort();
    return out;
}
