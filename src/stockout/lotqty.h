#pragma once

#include <QString>

// Recomputes one lot's QtyIssue and QtyBal from QtyNet (0 and 0 when the key
// has no row). Throws DbError.
void UpdateLotQty(const QString &key);

// mnuQtyUpdate: rebuilds every lot's quantities through KKTemp in set-based
// statements, in one transaction. Throws DbError.
void RebuildLotQuantities();
