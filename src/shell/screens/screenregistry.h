#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

struct AppContext;
class QWidget;

// The screens the main window can open, by key (the screen's objectName). The
// main window knows no screen class: each subsystem's screen is added here in
// registerScreens(), and menu items, toolbar and dashboard buttons whose
// screen is missing stay disabled.
class ScreenRegistry
{
public:
    // Builds the screen. mdiParent is the main window; the screen becomes one
    // of its child windows unless the entry opens in its own window.
    using Factory = std::function<QWidget *(AppContext &ctx, QWidget *mdiParent)>;
    // Shows a page (tab) of an open screen; without it the screen's first
    // QTabWidget is switched.
    using PageSelector = std::function<void(QWidget *screen, int page)>;

    struct Entry
    {
        Factory create;
        PageSelector selectPage;
        bool ownWindow = false; // a separate top-level window, not a child of the main window
    };

    void add(const QString &key, Factory create, PageSelector selectPage = {}, bool ownWindow = false);
    bool has(const QString &key) const { return m_entries.contains(key); }
    const Entry *find(const QString &key) const;
    // Every key, sorted.
    QStringList keys() const;

private:
    QHash<QString, Entry> m_entries;
};

// Adds every screen of the program (screenlist.cpp).
void registerScreens(ScreenRegistry &registry);
