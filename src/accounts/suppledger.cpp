#include "accounts/suppledger.h"

#include "store/textutil.h"

Refusal SuppLedger::checkEntry(const QString &paid, const QString &received, const QString &details)
{
    if (LeadingNumber(paid) == 0 && LeadingNumber(received) == 0)
        return {Messenger::Icon::Critical, "رقم", "وصولي يا ادئيگي کا اندراج کريں", "Text3"};
    if (details.trimmed().isEmpty())
        return {Messenger::Icon::Critical, "وضاحت", "وضاحت کا اندراج کريں", "Text6"};
    return {};
}

double SuppLedger::closing(const QString &opening, const QString &paid, const QString &received)
{
    return LeadingNumber(opening) + LeadingNumber(paid) - LeadingNumber(received);
}
