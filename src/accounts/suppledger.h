#pragma once

#include "accounts/ledgerbook.h"

// The supplier ledger: payments made to a supplier (AmtDue) and amounts
// received from him (AmtRec), typed by hand beside the posted rent entries.
class SuppLedger : public LedgerBook
{
public:
    SuppLedger() : LedgerBook(Kind::Supplier) {}

    // The checks of a save that follow the supplier checks, in order.
    static Refusal checkEntry(const QString &paid, const QString &received, const QString &details);
    // The balance after an entry.
    static double closing(const QString &opening, const QString &paid, const QString &received);
};
