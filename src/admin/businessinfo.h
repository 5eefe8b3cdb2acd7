#pragma once

#include "shell/refusal.h"

#include <QString>

struct AppContext;

// The business's name, address and contact numbers (Info rows 1-3, Vallu)
// and the report-heading flags of the six areas (Info rows 1-6, Vallu2).
namespace BusinessInfo {

inline constexpr int kAreas = 6;
// What an empty stored text shows as.
inline const QString kEmptyText = QStringLiteral("...");

struct Texts
{
    QString name;
    QString address;
    QString contact;
};

// The three texts; an empty or missing value reads as "...". Throws DbError.
Texts load();

// Turns every flag that sorts before the text 0 (an empty text, a negative
// number) into 1. Throws DbError.
void normaliseFlags();

// The flag of an area (1..6) as the reading screens take it.
bool flag(int area);
// Stores the flag of an area at once. Throws DbError.
void setFlag(int area, bool on);

// Checks the three texts in order, stores them trimmed in one transaction and
// reloads the report heading of ctx. Throws DbError.
Refusal save(AppContext &ctx, const Texts &texts);

} // namespace BusinessInfo
