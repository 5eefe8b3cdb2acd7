#pragma once

#include <QWidget>

struct AppContext;
class QFrame;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// frmRestore: puts an automatic copy, or a database file the clerk picks, in
// place of the books, behind the administrator password. The books as they
// stand are copied first; afterwards the program returns to the login.
class RestoreScreen : public QWidget
{
    Q_OBJECT
public:
    explicit RestoreScreen(AppContext &ctx, QWidget *parent = nullptr);

    // Restores the copy at path after the question; false when refused or failed.
    bool restoreFrom(const QString &path);

private:
    void checkPassword();
    void fillList();
    void restoreSelected();
    void pickFile();

    AppContext &m_ctx;
    QLineEdit *m_password = nullptr;
    QFrame *m_frame = nullptr;
    QTableWidget *m_list = nullptr;
    QPushButton *m_restore = nullptr;
    QProgressBar *m_progress = nullptr;
};
