/*
 * Shared helpers for the accounts screen tests: child finds a named control or stops the run,
 * click and doubleClickRow drive the screen through real mouse events, and resetContext gives a
 * context with every right granted.
 */
#pragma once

#include "shell/appcontext.h"
#include "ui/flexgrid.h"

#include <QPushButton>
#include <QTest>

// Helpers the bank and expenses screen tests share.
template <typename T>
T *child(QWidget *screen, const QString &name)
{
    T *w = screen->findChild<T *>(name);
    // qFatal ends the whole test run, so a misnamed control fails at once with its name.
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

inline void click(QWidget *screen, const QString &button)
{
    QTest::mouseClick(child<QPushButton>(screen, button), Qt::LeftButton);
}

inline void doubleClickRow(FlexGrid *grid, int row)
{
    grid->setCurrentRow(row);
    // Grid row r is model row r − 1 here, so the heading row is skipped; the double-click lands in
    // the middle of column 1.
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// A fresh context whose session may do everything.
inline void resetContext(AppContext &ctx, Messenger *messenger, ReportPresenter *reports)
{
    ctx = AppContext();
    ctx.messenger = messenger;
    ctx.reports = reports;
    // Grants Save, Delete, Report and Edit in every section from 1 to kSections; tests then take
    // single rights away.
    for (int section = 1; section <= SessionRights::kSections; ++section)
        for (Right r : {Right::Save, Right::Delete, Right::Report, Right::Edit})
            ctx.session.rights.set(section, r, true);
}
