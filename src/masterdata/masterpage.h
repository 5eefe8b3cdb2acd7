#pragma once

#include "reports/reportpresenter.h"
#include "shell/refusal.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The record rules of one master list (packings, contractors, companies,
// suppliers, godowns). A page's fields are the texts of its edit boxes in
// column order: the number first, the name second, then the rest; the same
// order as the grid's columns 1..n.
class MasterPage
{
public:
    enum Kind { Packing = 0, Contractor, Company, Supplier, Godown };
    static constexpr int kCount = 5;

    struct Statement
    {
        QString sql;
        QVariantList binds;
    };

    // Outcome of a save: the fields as the boxes should now show them (number
    // filled, defaults put in). When not saved, the refusal says why and the
    // name box (field 1) takes the focus.
    struct SaveResult
    {
        bool saved = false;
        QStringList fields;
        Refusal refusal;
    };

    explicit MasterPage(Kind kind);
    // Out-of-range indexes fall back to the packing page.
    static MasterPage at(int index);

    Kind kind() const { return m_kind; }
    QString table() const;
    int fieldCount() const;

    // Largest key plus one, 1 for an empty table.
    int nextNumber() const;

    // The list shown in the page's grid. Searchable pages match the trimmed
    // search text anywhere in the name, folding look-alike letters, and list by
    // name; the others ignore it and list by number.
    Statement gridStatement(const QString &search = {}) const;

    // The whole list, every row, in the column order of the page's layout.
    ReportRequest reportRequest(bool withHeading) const;

    // Upsert keyed by the number field. Throws DbError.
    SaveResult save(QStringList fields) const;

    // Whether stock or ledger rows still refer to the record shown in a grid
    // row (cells of columns 1..n). Throws DbError.
    bool inUse(const QStringList &rowCells) const;

    // Throws DbError.
    void remove(int number) const;

private:
    // The edit log's line for record number.
    QString logSummary(int number, const QString &name) const;
    Kind m_kind;
};
