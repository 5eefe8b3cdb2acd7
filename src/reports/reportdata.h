#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// A statement's whole result, read before any page is laid out, so the preview
// can page back and forth without going to the database again.
struct ReportData
{
    QStringList columns;
    QVector<QVariantList> rows;

    // Index of a column by name, ignoring case; -1 when absent.
    int columnIndex(const QString &name) const;

    // Runs sql with binds on DbConnection; throws DbError when it fails.
    static ReportData fromQuery(const QString &sql, const QVariantList &binds);
};
