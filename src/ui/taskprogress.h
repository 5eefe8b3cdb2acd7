#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

// A progress window for work done on the spot (reading a long report,
// writing it out): it appears only once the work has taken a second, so
// short work shows nothing, and its Cancel button stops the work.
class TaskProgress
{
public:
    TaskProgress(QWidget *parent, const QString &label);
    ~TaskProgress();
    TaskProgress(const TaskProgress &) = delete;
    TaskProgress &operator=(const TaskProgress &) = delete;

    // done of total steps; total 0 when the end is not known. Keeps the window
    // answering. Returns false once the user has cancelled.
    bool update(int done, int total = 0);

private:
    QWidget *m_parent;
    QString m_label;
    QElapsedTimer m_clock;
    QPointer<QProgressDialog> m_dialog;
    bool m_cancelled = false;
};
