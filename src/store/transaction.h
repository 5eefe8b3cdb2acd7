#pragma once

#include <QString>

// Runs a multi-row write as one unit: rolls back unless commit() was called.
// The outermost guard takes the database's write lock at once (BEGIN
// IMMEDIATE), so a save never reads first and then finds another writer in
// its way; inner guards are savepoints, so a routine that protects itself can
// also run inside a larger posting.
class TransactionGuard
{
public:
    TransactionGuard();
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit();

private:
    QString m_name; // the savepoint; empty for the outermost level
    bool m_done = false;
};
