#pragma once

#include "store/editlog.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVariant>

// The expense heads (ExpHead: code, name) as an editable table that writes
// every change straight to the database, within the session's rights: with
// add a blank row at the end takes a new head, with change the existing rows
// can be edited. A code is a whole number from 1 to 9999 used by no other head.
class ExpensesHeadModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ExpensesHeadModel(QObject *parent = nullptr);

    void setRights(bool canAdd, bool canChange);
    // Reads the heads again, by code. Throws DbError.
    void reload();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Writes the cell, or emits refused() and keeps the stored value. The new
    // row is written once it has both a code and a name.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // True for the blank row that takes a new head.
    bool isNewRow(int row) const;
    // Number of expenses filed under the head of row.
    int expensesOf(int row) const;
    // Deletes the head of row. Throws DbError.
    void removeHead(int row);

signals:
    void refused(const QString &title, const QString &text);

private:
    struct Head
    {
        qint64 rowId = 0; // 0: the blank row, not yet written
        QVariant code;
        QString name;
    };

    bool acceptCode(int row, const QVariant &value, int *code);
    void write(int row);
    static EditLog::Part logPart(qint64 rowId);
    static QString logSummary(const Head &head);

    QList<Head> m_heads;
    Head m_newRow;
    bool m_canAdd = false;
    bool m_canChange = false;
};
