/*
 * Ties a number box and two buttons to a viewer. Each step sets the current number, writes it into
 * the box and calls the show callback. Steps stay between 1 and the context's last document
 * number.
 */
#include "ui/documentstepper.h"

#include "shell/appcontext.h"
#include "ui/screenkit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// Parented to the number box, so it is destroyed with it.
DocumentStepper::DocumentStepper(AppContext &ctx, QLineEdit *number, QPushButton *previous,
                                 QPushButton *next, std::function<void(int)> show)
    : QObject(number)
    , m_ctx(ctx)
    , m_number(number)
    , m_show(std::move(show))
{
    number->installEventFilter(this);
    ScreenKit::on(m_ctx, previous, &QPushButton::clicked, this, [this] { this->previous(); });
    ScreenKit::on(m_ctx, next, &QPushButton::clicked, this, [this] { this->next(); });
}

void DocumentStepper::go(int no)
{
    m_current = no;
    m_number->setText(QString::number(no));
    m_show(no);
}

void DocumentStepper::previous()
{
    // At 1, or at 0 before anything is shown, previous does nothing.
    if (m_current >= 2)
        go(m_current - 1);
}

void DocumentStepper::next()
{
    if (m_current < m_ctx.lastDocumentNo)
        go(m_current + 1);
}

bool DocumentStepper::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_number, [this] { m_number->selectAll(); });
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            ScreenKit::run(m_ctx, [&] { key == Qt::Key_Down ? previous() : next(); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
