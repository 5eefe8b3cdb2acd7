#pragma once

#include "stockout/stockissuechecks.h"

#include <QDate>
#include <QString>

// The issue on the stock-issue screen, as the save reads it.
struct StockIssueDocument : DocumentToSave
{
    int issNo = 0;           // number shown; a new issue takes the next one at save time
    QString documentKey;     // RNDT of the issue's rent entry
};

namespace StockIssuePosting {

// The refusals before the save question, in order: already saved, no
// supplier, unknown supplier, no lines, no contractor, a line whose lot is
// gone, a line on another supplier's lot, a line issuing more than its lot
// holds now.
Refusal checkIssue(IssueState state, const StockIssueDocument &issue);

// Posts the working lines as one unit: header, then per line its issue row,
// its unloading entry and its lot's quantities, then the contractor ledgers,
// then the rent entry and the supplier ledgers. A reopened issue first loses
// its old lines and unloading entries; lots it no longer draws from get their
// quantities back and a former contractor or supplier is walked too. Returns
// the issue number used. checkIssue runs again inside the transaction, after
// the question, against the lots as they are now: a refusal then writes
// nothing, returns 0 and fills refusal. Throws DbError and then leaves the
// database as it was.
int save(const StockIssueDocument &issue, Refusal *refusal = nullptr);

} // namespace StockIssuePosting
