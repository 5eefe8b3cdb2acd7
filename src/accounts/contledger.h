#pragma once

#include "accounts/ledgerbook.h"

// The contractor ledger: loading and unloading charges posted by the stock
// documents, and the payments (AmtPaid) typed by hand.
class ContLedger : public LedgerBook
{
public:
    ContLedger() : LedgerBook(Kind::Contractor) {}

    // The checks of a save that follow the contractor checks, in order.
    static Refusal checkEntry(const QString &paid, const QString &details);
    // The balance after a payment.
    static double closing(const QString &opening, const QString &paid);
};
