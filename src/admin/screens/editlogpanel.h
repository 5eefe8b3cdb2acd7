#pragma once

#include "store/editlog.h"

#include <QWidget>

struct AppContext;
class FlexGrid;
class QModelIndex;

// The edit log records of a filter above, the values of the record under
// the cursor side by side below. The log screen and the viewers' history
// both show it.
class EditLogPanel : public QWidget
{
    Q_OBJECT
public:
    explicit EditLogPanel(AppContext &ctx, QWidget *parent = nullptr);

    // Lists the records the filter keeps, oldest first, and shows the
    // first. Throws DbError.
    void showRecords(const EditLog::Filter &filter);

    FlexGrid *records() const { return m_records; }
    FlexGrid *comparison() const { return m_comparison; }
    // Id of the record under the cursor; 0 when none.
    qint64 currentId() const;

private:
    void currentChanged(const QModelIndex &current);
    void compare(qint64 id);

    AppContext &m_ctx;
    FlexGrid *m_records = nullptr;     // grdLog
    FlexGrid *m_comparison = nullptr;  // grdChange
};
