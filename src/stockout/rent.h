#pragma once

#include <QDate>

// Storage rent of one issue line.
struct RentResult
{
    int days = 0;      // days kept (TDays)
    double total = 0;  // rent of the line, a whole amount
};

// dateIn/dateOut: the lot's arrival and the issue date; agreedDays (PDays) and
// extensionBasis (EDays, 1 or 7) from the lot; rate per unit per agreed period;
// qty issued.
RentResult StorageRent(const QDate &dateIn, const QDate &dateOut, double agreedDays,
                       int extensionBasis, double rate, double qty);
