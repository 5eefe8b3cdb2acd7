#pragma once

#include "reports/reportpresenter.h"
#include "store/editlog.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

// What the edit log screen and the viewers' history show of the log: records
// with Urdu captions for their action and kind, the printout and the changed
// values of one record.
namespace EditLogView {

// The Urdu caption of a kind of record (a master table name or settings).
QString kindCaption(const QString &kind);

// The filtered records, oldest first: number, time (dd-MMM-yyyy hh:mm), user,
// machine, action, kind, document, summary; headed and captioned in Urdu.
QString listSql(const EditLog::Filter &filter, QVariantList *binds);

// The printout of the filtered records; the line under the title names the
// filter.
ReportRequest report(const EditLog::Filter &filter, bool withHeading);
// The filter in words, for the printout.
QString filterText(const EditLog::Filter &filter);

// One record's values side by side as grid rows: part, row, column, before,
// after; the second list says which rows changed.
struct Comparison
{
    QStringList headings;
    QList<QStringList> rows;
    QList<bool> changed;
};
Comparison compare(const EditLog::Entry &entry);

} // namespace EditLogView
