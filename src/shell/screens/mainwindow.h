#pragma once

#include "shell/keyboardlayout.h"
#include "shell/mainmenu.h"
#include "shell/makerinfo.h"
#include "shell/screenopener.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

struct AppContext;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class ScreenRegistry;
class UrduKeyboard;
class WheelGuard;

// frmMDI: the frame of the program. Its menus and toolbar stay locked until a
// user logs in; every screen opens through it, at most once.
class MainWindow : public QMainWindow, public ScreenOpener
{
    Q_OBJECT
public:
    MainWindow(AppContext &ctx, const ScreenRegistry &registry, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The login screen, maximised inside the window.
    void showLogin(const QString &lastUserName);
    void returnToLogin() override;

    void EnableMenu();
    void DisableMenu();
    bool menusEnabled() const { return m_menusEnabled; }

    QObject *openScreen(const QString &key, int page = -1) override;
    // The open instance of a screen, or nullptr.
    QWidget *openedScreen(const QString &key) const;
    bool hasScreen(const QString &key) const override;
    // The screen a child-window frame shows (inside its scroll area).
    static QWidget *screenOf(QMdiSubWindow *frame);
    // Puts the focus in a new screen's first field.
    static void focusFirstField(QWidget *screen);

    bool SetKeyboardLayout(const QString &id);
    const KeyboardLayout &keyboardLayout() const { return m_keyboard; }

signals:
    // Every exit path: the program ends at once; only a screen holding
    // unsaved lines asks first.
    void exitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool screensMayClose();
    void buildMenus();
    void buildToolbar();
    void run(MainMenu::Command command, const QString &screen, int page);
    void administration();
    void rebuildLotQuantities();
    void applyEnabled();
    QWidget *createScreen(const QString &key);
    void addChild(QWidget *screen, bool maximised, bool frameless = false);
    void bringToFront(QWidget *screen);
    void selectPage(const QString &key, QWidget *screen, int page);
    void loggedIn();

    struct Gated
    {
        QAction *action;
        QString screen;       // empty: not tied to a screen
        bool alwaysDisabled;
        bool lockable;        // follows EnableMenu/DisableMenu
    };

    AppContext &m_ctx;
    const ScreenRegistry &m_registry;
    MakerInfo m_maker;
    QMdiArea *m_mdi;
    QToolBar *m_toolbar;
    QLabel *m_indicator;
    QList<Gated> m_gated;
    QHash<QString, QPointer<QWidget>> m_open;
    bool m_menusEnabled = false;
    KeyboardLayout m_keyboard;
    UrduKeyboard *m_urduKeys;
    WheelGuard *m_wheelGuard = nullptr;
};
