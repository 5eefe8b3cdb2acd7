#pragma once

#include <QWidget>

struct AppContext;
class QLineEdit;

// frmChangePW: the logged-in user changes his own password, in a small window
// of its own.
class ChangePasswordScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ChangePasswordScreen(AppContext &ctx, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void change();

    AppContext &m_ctx;
    QLineEdit *m_old = nullptr;
    QLineEdit *m_new = nullptr;
    QLineEdit *m_confirm = nullptr;
    bool m_placed = false;
};
