#pragma once

#include "shell/refusal.h"

#include <QString>

// The refusals the stock-in and stock-issue rules share.
namespace StockChecks {

// True for text that is empty once trimmed: a box left blank.
bool blank(const QString &text);
// A document saved as shown is not saved again.
Refusal alreadySaved();
// The supplier box must name a supplier on record.
Refusal supplier(const QString &supplierText);
// A document needs lines.
Refusal lines(int lineCount);
// A document needs a contractor (cid > 0).
Refusal contractor(int cid);

} // namespace StockChecks
