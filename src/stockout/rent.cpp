#include "stockout/rent.h"

#include "store/textutil.h"

namespace {

// Whole units of `per` needed to cover `span`, for a positive span.
int startedUnits(int span, int per)
{
    return span / per + (span % per > 0 ? 1 : 0);
}

} // namespace

RentResult StorageRent(const QDate &dateIn, const QDate &dateOut, double agreedDays,
                       double extensionBasis, double rate, double qty)
{
    RentResult r;
    r.days = static_cast<int>(dateIn.daysTo(dateOut));
    const int kept = r.days;
    const int agreed = static_cast<int>(roundHalfEven(agreedDays));

    int periods = 1;
    int excessWeeks = 0;
    if (extensionBasis != 1) {
        if (kept > agreed)
            excessWeeks = startedUnits(kept - agreed, 7);
    } else if (agreed > 0 && kept > agreed) {
        // A lot without an agreed period (only possible from data typed
        // outside the entry screen) is charged one period instead of failing.
        periods = startedUnits(kept, agreed);
    }

    const double rent = periods * rate * qty + excessWeeks * qty * (rate / 4);
    r.total = roundHalfAway(rent) + 0.0; // + 0.0 turns -0 into 0
    return r;
}
