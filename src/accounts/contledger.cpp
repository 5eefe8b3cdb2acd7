#include "accounts/contledger.h"

#include "store/textutil.h"

Refusal ContLedger::checkEntry(const QString &paid, const QString &details)
{
    if (LeadingNumber(paid) == 0)
        return {Messenger::Icon::Critical, "ادائيگي", "ادائيگي کا اندراج کريں", "Text8"};
    if (details.trimmed().isEmpty())
        return {Messenger::Icon::Critical, "وضاحت", "وضاحت کا اندراج کريں", "Text6"};
    return {};
}

double ContLedger::closing(const QString &opening, const QString &paid)
{
    return LeadingNumber(opening) - LeadingNumber(paid);
}
