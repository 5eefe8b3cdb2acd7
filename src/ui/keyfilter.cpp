/*
 * Keeps numeric entry boxes to the characters a filter allows. KeyFilter sits as an event filter
 * on a box, eats refused keys and clipboard shortcuts, and on a line edit also adds a validator
 * and a length cap, so text that arrives by other routes obeys the same rule. EnterKey and
 * pressOnEnter turn Enter into an action or a button click. WheelGuard keeps the wheel from
 * changing combo and spin boxes that lack the focus, and focusNextFrom steps the focus as Tab
 * does. Each filter object is parented to its box and dies with it.
 */
#include "ui/keyfilter.h"

#include "store/textutil.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>

namespace {
bool isEnter(const QKeyEvent *ke)
{
    return ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
}

// Whatever way text reaches the box (typing, the X11 selection, a drop, an
// input method), it is read by the number rule and refused whole when the
// filter refuses any of its characters.
class FilterValidator : public QValidator
{
public:
    FilterValidator(CharFilter filter, QObject *parent) : QValidator(parent), m_filter(filter) {}

    State validate(QString &input, int &pos) const override
    {
        QString out;
        out.reserve(input.size());
        int newPos = pos;
        // Characters the number rule maps to 0 are dropped, and each one dropped before the cursor
        // moves it back one: "1x2" with the cursor at 3, x mapping to 0, becomes "12" with the
        // cursor at 2.
        for (int i = 0; i < input.size(); ++i) {
            const char16_t c = numberRuleChar(input.at(i).unicode());
            if (c == 0) {
                if (i < pos)
                    --newPos;
                continue;
            }
            // One refused character rejects the whole input, so the box keeps the text it had.
            if (m_filter(c) == 0)
                return Invalid;
            out += QChar(c);
        }
        input = out;
        pos = newPos;
        return Acceptable;
    }

private:
    CharFilter m_filter;
};

// Longest figure a filtered box takes: ten digits for numbers and keys, fifteen
// for figures, all within what the core reads exactly.
int figureLength(CharFilter filter)
{
    // Only DigitsOnly gets 10; any other filter gets 15.
    return filter == DigitsOnly ? 10 : 15;
}
} // namespace

KeyFilter::KeyFilter(QWidget *box, CharFilter filter, std::function<void()> onEnter)
    : QObject(box), m_filter(filter), m_onEnter(std::move(onEnter))
{
    box->installEventFilter(this);
    box->setContextMenuPolicy(Qt::NoContextMenu); // no paste through the menu either
    if (auto *edit = qobject_cast<QLineEdit *>(box)) {
        edit->setValidator(new FilterValidator(filter, edit));
        // std::min keeps any tighter cap the box already had.
        edit->setMaxLength(std::min(edit->maxLength(), figureLength(filter)));
    }
}

KeyFilter *KeyFilter::install(QWidget *box, CharFilter filter, std::function<void()> onEnter)
{
    return new KeyFilter(box, filter, std::move(onEnter));
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Accepting the override makes the key arrive as a KeyPress instead of firing the edit
    // shortcut, and the check below then eats it.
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
    // Enter is consumed even when no onEnter is set, so it never reaches the box.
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
    if (ke->modifiers() & Qt::ControlModifier)
        return false; // Ctrl+A, Ctrl+Z and the like edit, they type nothing
    const QString text = ke->text();
    if (text.isEmpty())
        return false; // arrows, Delete, Home...: always work
    const int code = text.at(0).unicode();
    if (code == 127)
        return false;
    // A character the number rule maps to 0 is eaten; otherwise a 0 from the filter means refuse.
    const char16_t ruled = numberRuleChar(code);
    if (ruled == 0)
        return true;
    return m_filter(ruled) == 0;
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
    // Only Enter is consumed, and m_action is called without a check, so install needs a callable.
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
        m_action();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool WheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto *w = qobject_cast<QWidget *>(watched);
    // Returning true keeps an unfocused combo or spin box from turning, while the ignored event is
    // still offered to its parents.
    if (w && (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)) && !w->hasFocus()) {
        event->ignore(); // on to the parent
        return true;
    }
    return false;
}

void pressOnEnter(QAbstractButton *button)
{
    EnterKey::install(button, [button] { button->click(); });
}

void focusNextFrom(QWidget *w)
{
    QWidget *next = w->nextInFocusChain();
    // Skips widgets that take no Tab focus, are disabled or are hidden; coming round to w ends the
    // walk and gives w the focus again.
    while (next && next != w && (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled()
                                 || !next->isVisible()))
        next = next->nextInFocusChain();
    if (next)
        next->setFocus(Qt::TabFocusReason);
}
