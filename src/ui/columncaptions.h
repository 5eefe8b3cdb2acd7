#pragma once

#include <QString>
#include <QStringList>

// Urdu headings for the column names statements return. The statements keep
// their own names; only what an Urdu screen's grid heads is translated.
namespace ColumnCaptions {

// The Urdu caption of a column name; the name itself when none is kept
// (names already in Urdu, aliases a statement chose on purpose).
QString urdu(const QString &columnName);
// Every column name with a caption.
QStringList names();

} // namespace ColumnCaptions
