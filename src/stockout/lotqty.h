#pragma once

#include <QString>

// Message the menu command shows when the rebuild has finished (information).
inline const QString kQtyRebuiltText = QStringLiteral("برابر ہو گيا");
inline const QString kQtyRebuiltTitle = QStringLiteral("تعداد");

// Recomputes one lot's QtyIssue and QtyBal from QtyNet as whole numbers (halves
// to even; a null received or issued figure counts 0; 0 and 0 when the key
// has no row). Throws DbError.
void UpdateLotQty(const QString &key);

// mnuQtyUpdate: rebuilds every lot's quantities through KKTemp in set-based
// statements, in one transaction. Works on an empty database. The caller shows
// kQtyRebuiltText afterwards. Throws DbError.
void RebuildLotQuantities();

// The last statement of the rebuild alone: copies KKTemp into Stockin. Exposed
// so its share of the rebuild's cost can be measured. Throws DbError.
void ApplyKKTempToStockin();
