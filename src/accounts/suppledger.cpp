/*
 * Keeps the supplier ledger's checks and balance arithmetic apart from any widget, reading each
 * amount as its leading number.
 */
#include "accounts/suppledger.h"

#include "accounts/accountstexts.h"
#include "store/textutil.h"

namespace T = AccountsTexts;

Refusal SuppLedger::checkEntry(const QString &paid, const QString &received, const QString &details)
{
    if (LeadingNumber(paid) == 0 && LeadingNumber(received) == 0)
        return Refusal::critical(T::kAmount, T::kPaidOrReceivedBlank, "Text3");
    if (details.trimmed().isEmpty())
        return Refusal::critical(T::kDescription, T::kDescriptionBlank, "Text6");
    return {};
}

double SuppLedger::closing(const QString &opening, const QString &paid, const QString &received)
{
    // Opening 1000, paid 250 and received 100 give a closing balance of 1150.
    return LeadingNumber(opening) + LeadingNumber(paid) - LeadingNumber(received);
}
