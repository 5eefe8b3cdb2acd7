#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class SessionRights;

// Dated copies of the live database in a folder of the user's choice (Info
// row 4, Vallu). One copy per day; copies 7 to 60 days old are removed.
namespace DatabaseCopy {

inline const QString kTitle = QStringLiteral("Copy");
inline const QString kAskText = QStringLiteral("Do you want to Copy database?");
inline const QString kDoneText = QStringLiteral("Data copy completed successfully.");

// The stored copy folder, ending with "/"; empty when none is set.
QString storedFolder();
// Stores folder (a trailing "/" is added) as the copy folder. Throws DbError.
void storeFolder(const QString &folder);

// The copy button works for users who may save master data, once a folder is set.
bool canCopy(const SessionRights &rights, const QString &folder);

// folder + date as dd-MMM-yyyy (English months) + ".db".
QString copyPath(const QString &folder, const QDate &date);

// Deletes the copies made 7 to 60 days before today; other files are never
// touched. Returns the files removed.
QStringList removeOldCopies(const QString &folder, const QDate &today);

struct Result
{
    bool ok = false;
    QString path;  // today's copy
    QString error; // why no copy was made
};

// How a fresh copy is checked before it replaces anything. Full reads every
// row and index entry (the copy button); Quick checks the file's structure
// without matching indexes to rows, about four times faster on a large
// store, which suits copies made without the user waiting on them.
enum class Check { Full, Quick };

// Copies the open database into folder (created when missing) as today's
// copy, replacing an earlier copy of the same day. The copy is written by the
// database engine itself, so it is consistent even while the program works,
// and must pass the check before it replaces anything.
Result makeCopy(const QString &folder, const QDate &today, Check check = Check::Full);

} // namespace DatabaseCopy
