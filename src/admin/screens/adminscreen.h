#pragma once

#include <QWidget>

#include <array>

struct AppContext;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

// frmAdmin: users, their rights and the administrator password, behind the
// administrator password. Opens without a login.
class AdminScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AdminScreen(AppContext &ctx, QWidget *parent = nullptr);

    // Empties every box and shows the next free user number.
    void ClearAll();

private:
    QWidget *buildUsersTab();
    QWidget *buildAdminTab();
    QWidget *buildRightsTab();
    void checkPassword();
    void fillUsers();
    void saveUser();
    void deleteUser();
    void pickUser(int row);
    void showCharacters(bool shown);
    void tabChanged(int index);
    void showRights(int index);
    void saveRights();
    void changeAdminPassword();

    AppContext &m_ctx;
    QLineEdit *m_gatePassword = nullptr;
    QTabWidget *m_tabs = nullptr;
    QLineEdit *m_number = nullptr;
    QLineEdit *m_login = nullptr;
    QLineEdit *m_password = nullptr;
    FlexGrid *m_grid = nullptr;
    QComboBox *m_users = nullptr;
    QLabel *m_shownUser = nullptr;
    // [section - 1][flag]: Sch, DCh, RcH, EcH
    std::array<std::array<QCheckBox *, 4>, 7> m_rights{};
};
