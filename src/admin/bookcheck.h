#pragma once

#include "accounts/bankbook.h"
#include "accounts/ledgerwalk.h"

#include <QList>
#include <QString>

#include <functional>

// One figure that differs from what the entries give.
struct BookDifference
{
    QString account; // "Supplier 12", "Contractor 3", "Bank 2", "Lot KEY"
    QString entry;   // the entry's key and date, or the column of a master row or lot
    QString stored;
    QString correct;
};

// "Check the books": every supplier, contractor and bank account walked whole
// and every lot's quantities rebuilt, into results held apart from the
// stored figures, then compared with them. Reading only.
class BookCheck
{
public:
    // Throws DbError. progress gets 0..100.
    static BookCheck run(const std::function<void(int)> &progress = {});

    bool clean() const { return m_differences.isEmpty(); }
    const QList<BookDifference> &differences() const { return m_differences; }

    // Writes the correct figures in one transaction. The caller takes a copy
    // first. Throws DbError.
    void repair() const;

private:
    struct LotFix
    {
        QString key;
    };

    LedgerWalkResult m_suppliers;
    LedgerWalkResult m_contractors;
    QList<BankBook::BalanceFix> m_bank;
    QList<LotFix> m_lots;
    QList<BookDifference> m_differences;
};
