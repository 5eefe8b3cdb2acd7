#pragma once

#include <QObject>

#include <functional>

class QAbstractButton;
class QLineEdit;
class QWidget;

using CharFilter = int (*)(int);

// Passes each typed character of a box through a filter (DigitsOnly and the
// like); refused characters and pastes never reach the box. Navigation keys
// pass untouched. Enter calls onEnter when set.
class KeyFilter : public QObject
{
    Q_OBJECT
public:
    KeyFilter(QWidget *box, CharFilter filter, std::function<void()> onEnter = {});

    static KeyFilter *install(QWidget *box, CharFilter filter, std::function<void()> onEnter = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CharFilter m_filter;
    std::function<void()> m_onEnter;
};

// Enter (and keypad Enter) calls action; other keys pass.
class EnterKey : public QObject
{
    Q_OBJECT
public:
    EnterKey(QWidget *box, std::function<void()> action);
    static EnterKey *install(QWidget *box, std::function<void()> action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_action;
};

// Installed on the application: lists, date and spin boxes change by the wheel
// only while they have the focus; over any other the wheel scrolls what lies
// beneath, so a pass of the mouse changes no figure.
class WheelGuard : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Enter on the focused button presses it, as Space does.
void pressOnEnter(QAbstractButton *button);

// Moves the focus as Tab would from w.
void focusNextFrom(QWidget *w);
