#pragma once

// Helpers for the tests that drive screens. Header-only: only those tests link
// the widgets, while the support library links the core alone.

#include "shell/appcontext.h"
#include "ui/flexgrid.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// The screen's control named name; a missing one ends the test run.
template <typename T>
T *child(QWidget *screen, const QString &name)
{
    T *w = screen->findChild<T *>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

// Name of the control with the focus. The line edit inside an editable list
// or a date box stands for its list or box.
inline QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    if (w && (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget())))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

// Key by key, Urdu letters included (keyClicks knows only Latin keys).
inline void typeText(QWidget *w, const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(w, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Types over the whole text of a box or an editable list, as a user who
// selects it first; an empty text blanks the box.
inline void typeInto(QWidget *screen, const QString &name, const QString &text)
{
    auto *w = child<QWidget>(screen, name);
    w->setFocus();
    if (auto *box = qobject_cast<QLineEdit *>(w))
        box->selectAll();
    if (auto *list = qobject_cast<QComboBox *>(w); list && list->lineEdit())
        list->lineEdit()->selectAll();
    if (text.isEmpty())
        QTest::keyClick(w, Qt::Key_Backspace);
    typeText(w, text);
}

inline void pressEnter(QWidget *screen, const QString &name)
{
    QTest::keyClick(child<QWidget>(screen, name), Qt::Key_Return);
}

inline void click(QWidget *screen, const QString &name)
{
    auto *button = child<QAbstractButton>(screen, name);
    // A tick box reacts only on its box and caption, not the whole cell it fills.
    if (qobject_cast<QCheckBox *>(button))
        button->click();
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

// The text of a box or label as the user reads it, without the invisible
// marks that keep numbers in their order.
inline QString text(QWidget *screen, const QString &name)
{
    if (auto *box = screen->findChild<QLineEdit *>(name))
        return box->text();
    QString t = child<QLabel>(screen, name)->text();
    return t.remove(QChar(0x2066)).remove(QChar(0x2069));
}

// Before a window is grabbed: waits until it is on screen and the layout and
// resize work its last change queued has been done.
inline bool settled(QWidget *w)
{
    if (!QTest::qWaitForWindowExposed(w->window()))
        return false;
    return QTest::qWaitFor([w] {
        QCoreApplication::sendPostedEvents();
        return w->isVisible() && !w->testAttribute(Qt::WA_PendingResizeEvent)
            && !w->testAttribute(Qt::WA_PendingMoveEvent);
    });
}

inline void doubleClickRow(FlexGrid *grid, int row)
{
    grid->setCurrentRow(row);
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// A fresh context whose session may do everything.
inline void resetContext(AppContext &ctx, Messenger *messenger, ReportPresenter *reports)
{
    ctx = AppContext();
    ctx.messenger = messenger;
    ctx.reports = reports;
    for (int section = 1; section <= SessionRights::kSections; ++section)
        for (Right r : {Right::Save, Right::Delete, Right::Report, Right::Edit})
            ctx.session.rights.set(section, r, true);
}

// The screens a test opened; cleanup deletes those still there.
class OpenedScreens
{
public:
    // Shows the screen as the active window.
    template <typename S>
    S *show(S *screen)
    {
        m_screens << screen;
        screen->show();
        screen->activateWindow();
        if (!QTest::qWaitForWindowActive(screen))
            qWarning("%s did not become active", qPrintable(screen->objectName()));
        return screen;
    }

    void deleteAll()
    {
        for (const QPointer<QWidget> &w : std::as_const(m_screens))
            delete w.data();
        m_screens.clear();
    }

private:
    QList<QPointer<QWidget>> m_screens;
};
