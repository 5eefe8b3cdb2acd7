#pragma once

#include <QWidget>

#include <functional>

struct AppContext;
class FiguresPanel;
class QFrame;
class QLabel;

// frmMain: the picture with the thirteen everyday buttons and the business
// name, shown after login, with the store's figures beside the buttons.
class Dashboard : public QWidget
{
    Q_OBJECT
public:
    // available tells whether the program has a screen, so that buttons of
    // screens not yet present stay disabled.
    Dashboard(AppContext &ctx, const std::function<bool(const QString &)> &available, QWidget *parent = nullptr);

    // Reads the figures again when something was written since they were
    // read: the main window calls it whenever the dashboard comes to the front.
    void refreshFigures();
    FiguresPanel *figures() const { return m_figures; }

signals:
    void openRequested(const QString &screen, int page);
    void exitRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:

    void openLedger(int sid);

    AppContext &m_ctx;
    QLabel *m_background;
    QFrame *m_frame;
    FiguresPanel *m_figures;
};
