#pragma once

#include <QWidget>

struct AppContext;
class ClickLabel;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// frmLogin: user name and password inside the main window. A database without
// users turns it into the form that creates the first user.
class LoginScreen : public QWidget
{
    Q_OBJECT
public:
    LoginScreen(AppContext &ctx, const QString &lastUserName, QWidget *parent = nullptr);

    static QString versionText(); // "Version : 2.0"

    // The administrator picture works only when the program has that screen.
    void setAdminAvailable(bool available);
    bool creatingFirstUser() const { return m_firstUser; }

    // Command1 / Enter in Text3.
    void logIn();

signals:
    void loggedIn();
    void closeRequested();
    void adminRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createFirstUser();
    void focusBox(QLineEdit *box);
    void layOut();

    AppContext &m_ctx;
    bool m_firstUser = false;
    QFrame *m_frame;
    QLabel *m_banner;
    QFrame *m_band;
    QLabel *m_logo;
    QLineEdit *m_name;
    QLineEdit *m_password;
    QLineEdit *m_confirm;
    QLabel *m_confirmLabel;
    QLabel *m_notice;
    QPushButton *m_login;
    ClickLabel *m_close;
    ClickLabel *m_admin;
};
