#pragma once

#include <QList>
#include <QString>

// The main window's menu tree, toolbar and dashboard buttons as data: what
// each one is called, shows and opens. The widgets are built from these lists.
namespace MainMenu {

enum class Command {
    None,       // shown, does nothing
    Screen,     // opens `screen` (and selects `page` when it is not -1)
    Exit,       // ends the program at once
    Admin,      // closes every window, locks the menus, opens the administration screen
    QtyUpdate,  // rebuilds every lot's quantities
    DataUpdate, // brings an older database schema up to date
    Website,    // the maker's web page in the desktop's browser
    Urdu,       // in-program Urdu keyboard
    English,    // keys as the desktop delivers them
};

// The dashboard and the maker's contact box belong to the main window itself.
inline const QString kDashboard = QStringLiteral("frmMain");
inline const QString kAbout = QStringLiteral("frmabout");
inline const QString kAdmin = QStringLiteral("frmAdmin");

struct Item
{
    QString name;     // objectName; empty for a separator
    QString caption;
    QString shortcut; // e.g. "F7"
    Command command = Command::None;
    QString screen;
    int page = -1;
    bool alwaysDisabled = false;
};

struct Menu
{
    QString name;
    QString caption;
    bool lockable; // disabled before login; the maker's menu never is
    QList<Item> items;
};

struct ToolButton
{
    QString key;     // "B1".."B15"; empty for a separator
    QString caption;
    QString icon;    // resource path
    Command command = Command::None;
    QString screen;
};

struct DashboardButton
{
    QString name;
    QString caption;
    int row;    // 0..4
    int column; // 0 right, 1 middle, 2 left; the close button spans all three
    Command command;
    QString screen;
    int page;
};

const QList<Menu> &menus();
// Fifteen positions; 3, 8 and 13 are separators.
const QList<ToolButton> &toolbar();
const QList<DashboardButton> &dashboard();

} // namespace MainMenu
