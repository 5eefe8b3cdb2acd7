#pragma once

#include "shell/refusal.h"
#include "stock/stockdocument.h"

#include <QDate>
#include <QString>

struct StockInLine;

using InvoiceState = DocumentState;

// The packing's rent rate and extension basis, as text for the entry boxes;
// "0" for a packing that is not in the list.
struct PackingTerms
{
    QString rate;
    QString excess;
};

namespace StockInChecks {

// The check Enter makes in an entry field before moving on (Text3 ... Text8,
// Combo2); fields without a check always pass.
Refusal fieldEnter(const QString &field, const QString &text);

// The checks before a line is added or changed, in the order the user meets
// them.
Refusal lineChecks(const StockInLine &line);

// The question for a date more than a year after today or more than
// kPastYears before it: a slip of the year would charge years of rent.
// Passes for nearer dates.
constexpr int kPastYears = 10;
Refusal farDate(const QDate &date, const QDate &today);

PackingTerms packingTerms(const QString &packName);

// True for text that reads as the number 0 (empty included).
bool isZero(const QString &text);

// Up/Down in the extension box: 1 becomes 7, anything else 1.
QString toggledExtension(const QString &text);

} // namespace StockInChecks
