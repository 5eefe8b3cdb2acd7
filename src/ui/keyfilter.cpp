#include "ui/keyfilter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace {
bool isEnter(const QKeyEvent *ke)
{
    return ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
}
} // namespace

KeyFilter::KeyFilter(QWidget *box, CharFilter filter, std::function<void()> onEnter)
    : QObject(box), m_filter(filter), m_onEnter(std::move(onEnter))
{
    box->installEventFilter(this);
    box->setContextMenuPolicy(Qt::NoContextMenu); // no paste through the menu either
}

KeyFilter *KeyFilter::install(QWidget *box, CharFilter filter, std::function<void()> onEnter)
{
    return new KeyFilter(box, filter, std::move(onEnter));
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->matches(QKeySequence::Paste) || ke->matches(QKeySequence::Cut)
            || ke->matches(QKeySequence::Copy)) {
            event->accept();
            return true;
        }
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *ke = static_cast<QKeyEvent *>(event);
    if (isEnter(ke)) {
        if (m_onEnter)
            m_onEnter();
        return true;
    }
    if (ke->matches(QKeySequence::Paste) || ke->matches(QKeySequence::Cut)
        || ke->matches(QKeySequence::Copy))
        return true;
    if (ke->key() == Qt::Key_Backspace)
        return false;
    const QString text = ke->text();
    if (text.isEmpty())
        return false; // arrows, Delete, Home...: always work
    const int code = text.at(0).unicode();
    if (code == 127)
        return false;
    return m_filter(code) == 0;
}

EnterKey::EnterKey(QWidget *box, std::function<void()> action)
    : QObject(box), m_action(std::move(action))
{
    box->installEventFilter(this);
}

EnterKey *EnterKey::install(QWidget *box, std::function<void()> action)
{
    return new EnterKey(box, std::move(action));
}

bool EnterKey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
        m_action();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void focusNextFrom(QWidget *w)
{
    QWidget *next = w->nextInFocusChain();
    while (next && next != w && (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled()
                                 || !next->isVisible()))
        next = next->nextInFocusChain();
    if (next)
        next->setFocus(Qt::TabFocusReason);
}
