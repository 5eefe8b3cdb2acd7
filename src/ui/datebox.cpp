/*
 * Lets a whole date be typed at once. Printable keys collect in a buffer that is parsed after each
 * key. A valid date is taken at once, and a partial one is shown as typed. Gaining focus empties
 * the buffer, and losing it brings back the box's date if the buffer never read as one.
 */
#include "ui/datebox.h"

#include "store/textutil.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
// Caps the buffer at the length of a full dd-MMM-yyyy date; further keys are dropped.
constexpr int kLongestTyped = 11; // "01-Oct-2026"
}

DateBox::DateBox(QWidget *parent) : QDateEdit(parent)
{
    // The C locale keeps the month abbreviations in English on any system.
    setLocale(QLocale::c());
    setDisplayFormat("dd-MMM-yyyy");
    setCalendarPopup(true);
}

QDateTime DateBox::dateTimeFromText(const QString &text) const
{
    const QDate typed = parseTypedDate(text);
    if (typed.isValid())
        return QDateTime(typed, QTime(0, 0));
    return QDateEdit::dateTimeFromText(text);
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::SelectAll))
        m_typed.clear(); // the next key starts a new date
    const QString text = event->text();
    // Only printable text with at most Shift or the keypad held counts as typing; Ctrl or Alt
    // shortcuts go to the stock handling.
    const bool typing = !text.isEmpty() && text.at(0).isPrint()
                        && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (typing) {
        if (m_typed.size() < kLongestTyped)
            m_typed += text;
        showTyped();
        return;
    }
    if (event->key() == Qt::Key_Backspace && !m_typed.isEmpty()) {
        m_typed.chop(1);
        showTyped();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DateBox::showTyped()
{
    const QDate typed = parseTypedDate(m_typed);
    if (typed.isValid()) {
        setDate(typed);
        return;
    }
    // Half a date stays as typed until it reads as one.
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(m_typed);
}

void DateBox::focusInEvent(QFocusEvent *event)
{
    m_typed.clear();
    QDateEdit::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason)
        selectAll(); // typing replaces the whole date
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    if (!m_typed.isEmpty() && !parseTypedDate(m_typed).isValid()) {
        // Not a date: the box shows its date again.
        const QSignalBlocker quiet(lineEdit());
        lineEdit()->setText(textFromDateTime(dateTime()));
    }
    m_typed.clear();
    QDateEdit::focusOutEvent(event);
}
