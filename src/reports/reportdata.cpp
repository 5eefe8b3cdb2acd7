/*
 * Reads a statement's whole result into memory: the column names from the record, then every row's
 * values in order. columnIndex returns the first column whose name matches, ignoring case.
 */
#include "reports/reportdata.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "store/queries.h"

int ReportData::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

ReportData ReportData::fromQuery(const QString &sql, const QVariantList &binds)
{
    QSqlQuery query = runQuery(sql, binds);
    ReportData data;
    const QSqlRecord record = query.record();
    const int n = record.count();
    for (int i = 0; i < n; ++i)
        data.columns.append(record.fieldName(i));
    // Each row holds exactly as many values as the record has columns.
    while (query.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(query.value(i));
        data.rows.append(row);
    }
    return data;
}
