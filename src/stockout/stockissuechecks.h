#pragma once

#include "stockin/stockinchecks.h"
#include "stockout/rent.h"
#include "stockout/stockissueworktable.h"

#include <QDate>
#include <QString>

struct StockIssueLine;

using IssueState = DocumentState;

namespace StockIssueChecks {

// Enter in the supplier-dependent lot box: a supplier must be named and exist.
Refusal lotPickerChecks(const QString &supplierText);
// A supplier with no open lot.
Refusal noOpenLots();
// A lot already on the issue.
Refusal lotAlreadyListed();
// Enter in the rate box.
Refusal rateEnter(const QString &rate);
// The warning when the date-out box is left: out on or before in. It blocks
// nothing.
Refusal dateOutWarning(const QDate &dateIn, const QDate &dateOut);
// A line on a lot that is not the issue's supplier's.
Refusal otherSuppliersLot();
// A line on a lot that is gone or whose terms make no rent.
Refusal wrongLot();
// The checks before a line is written, in the order the user meets them; the
// lot must be the supplier's named in supplierText.
Refusal lineChecks(const StockIssueLine &line, const QString &supplierText);

// Days kept and rent of the line from its dates, terms, rate and quantity.
RentResult rent(const StockIssueLine &line);
// A whole amount as the boxes show it.
QString wholeText(double amount);

// The line a picked lot gives when qty of it leaves on dateOut, with its days
// kept and rent worked out.
StockIssueLine lineFromLot(const PickedLot &lot, int sno, const QDate &dateOut, const QString &qty);

} // namespace StockIssueChecks
