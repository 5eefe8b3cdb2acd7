#pragma once

#include <QString>

// Runs a multi-row write as one unit: rolls back unless commit() was called.
// Guards nest (savepoints), so a routine that protects itself can also run
// inside a larger posting.
class TransactionGuard
{
public:
    TransactionGuard();
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit();

private:
    QString m_name;
    bool m_done = false;
};
