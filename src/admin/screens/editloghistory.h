#pragma once

#include <QString>

struct AppContext;
class QDialog;
class QWidget;

// frmHistory: the edit log records of one document (kind and number) in a
// window of their own, oldest first, with the selected record's rows before
// and after. Closing it deletes it. A database error is shown and no window
// opens (nullptr).
QDialog *showEditLogHistory(AppContext &ctx, const QString &kind, const QString &key, const QString &title,
                            QWidget *parent);
