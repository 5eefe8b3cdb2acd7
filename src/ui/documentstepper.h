#pragma once

#include <QObject>

#include <functional>

struct AppContext;
class QLineEdit;
class QPushButton;

// Steps a viewer through its saved documents, numbered 1 to
// ctx.lastDocumentNo: the previous and next buttons, and Down (previous) and
// Up (next) in the number box, which selects its whole text when it takes the
// focus. Going to a number puts it in the box and calls show with it.
class DocumentStepper : public QObject
{
public:
    DocumentStepper(AppContext &ctx, QLineEdit *number, QPushButton *previous, QPushButton *next,
                    std::function<void(int)> show);

    int current() const { return m_current; }
    // Takes no as the current number without showing it.
    void setCurrent(int no) { m_current = no; }
    void go(int no);
    void previous();
    void next();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppContext &m_ctx;
    QLineEdit *m_number;
    std::function<void(int)> m_show;
    int m_current = 0;
};
