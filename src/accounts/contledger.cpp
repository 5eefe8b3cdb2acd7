/*
 * Checks a contractor payment before it is saved and works out the balance the payment leaves.
 */
#include "accounts/contledger.h"

#include "accounts/accountstexts.h"
#include "store/textutil.h"

namespace T = AccountsTexts;

Refusal ContLedger::checkEntry(const QString &paid, const QString &details)
{
    if (LeadingNumber(paid) == 0)
        return Refusal::critical(T::kPayment, T::kPaymentBlank, "Text8");
    if (details.trimmed().isEmpty())
        return Refusal::critical(T::kDescription, T::kDescriptionBlank, "Text6");
    return {};
}

double ContLedger::closing(const QString &opening, const QString &paid)
{
    // Opening "500" and paid "200" give 300.
    return LeadingNumber(opening) - LeadingNumber(paid);
}
