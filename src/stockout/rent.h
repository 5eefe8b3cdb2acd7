#pragma once

#include <QDate>

// Storage rent of one issue line.
struct RentResult
{
    int days = 0;      // days kept (TDays), negative when dateOut is before dateIn
    double total = 0;  // rent of the line, a whole amount
};

// dateIn/dateOut: the lot's arrival and the issue date; agreedDays (PDays) and
// extensionBasis (EDays) from the lot; rate per unit per agreed period; qty
// issued. An extensionBasis of exactly 1 charges whole agreed periods; any
// other value charges one period plus every started week beyond it at a
// quarter of the rate. At least one period is always charged.
RentResult StorageRent(const QDate &dateIn, const QDate &dateOut, double agreedDays,
                       double extensionBasis, double rate, double qty);
