#pragma once

#include <QWidget>

#include <functional>

struct AppContext;
class QFrame;
class QLabel;

// frmMain: the picture with the thirteen everyday buttons and the business
// name, shown after login.
class Dashboard : public QWidget
{
    Q_OBJECT
public:
    // available tells whether the program has a screen, so that buttons of
    // screens not yet present stay disabled.
    Dashboard(AppContext &ctx, const std::function<bool(const QString &)> &available, QWidget *parent = nullptr);

signals:
    void openRequested(const QString &screen, int page);
    void exitRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();

    QLabel *m_background;
    QFrame *m_frame;
};
