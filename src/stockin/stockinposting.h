#pragma once

#include "stockin/stockinchecks.h"

#include <QDate>
#include <QString>

// The invoice on the stock-in screen, as the save reads it.
struct StockInInvoice : DocumentToSave
{
    int invNo = 0;           // number shown; a new invoice takes the next one at save time
};

namespace StockInPosting {

// Refusals before the save question: no lines.
Refusal checkLines();
// Refusals after the question: already saved, no supplier, no contractor, or
// a reopened invoice that would cut a lot below what was issued from it.
Refusal checkInvoice(InvoiceState state, const StockInInvoice &invoice);

// Posts the working lines as one unit: header, then per line its loading
// entry, its lot and the lot's quantities, then the contractor ledgers. A
// reopened invoice first loses its old lots and loading entries. Returns the
// invoice number used. The checks run again inside the transaction, since
// another program may have changed the books after they were first passed: a
// refusal then writes nothing, returns 0 and fills refusal. Throws DbError and
// then leaves the database as it was.
int save(const StockInInvoice &invoice, Refusal *refusal = nullptr);

} // namespace StockInPosting
