/*
 * Shows a window-modal progress dialog for long work, but only when update is called after a
 * second has passed since construction; before that, update just returns true. Once shown, each
 * call moves the bar or, when the total is unknown, writes the count into the label. It then runs
 * pending events so Cancel can be clicked, and remembers a cancel so every later call returns
 * false.
 */
#include "ui/taskprogress.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProgressDialog>

namespace {
constexpr int kQuietMs = 1000;
}

TaskProgress::TaskProgress(QWidget *parent, const QString &label) : m_parent(parent), m_label(label)
{
    m_clock.start();
}

TaskProgress::~TaskProgress()
{
    // The QPointer becomes null if the parent already destroyed the dialog, and deleting null does
    // nothing, so this is right whether or not the dialog was ever shown.
    delete m_dialog.data();
}

bool TaskProgress::update(int done, int total)
{
    if (m_cancelled)
        return false;
    if (!m_dialog) {
        if (m_clock.elapsed() < kQuietMs)
            return true;
        m_dialog = new QProgressDialog(m_label, QStringLiteral("Cancel"), 0, total, m_parent);
        m_dialog->setObjectName("TaskProgress");
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(0);
        // With auto close and auto reset off, reaching the maximum neither hides nor rewinds the
        // window while the caller may still be working.
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->show();
    }
    m_dialog->setMaximum(total);
    if (total > 0)
        m_dialog->setValue(qMin(done, total));
    else
        m_dialog->setLabelText(m_label + QLatin1Char(' ') + QLocale::c().toString(done));
    QCoreApplication::processEvents();
    m_cancelled = m_dialog->wasCanceled();
    return !m_cancelled;
}
