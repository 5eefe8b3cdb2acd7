#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

#include "store/dbfile.h"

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

// folder + date as dd-MMM-yyyy (English months) + ".db" (".dump" on a server).
QString copyPath(const QString &folder, const QDate &date);

// Deletes the copies made 7 to 60 days before today; other files are never
// touched. Returns the files removed.
QStringList removeOldCopies(const QString &folder, const QDate &today);

// Deletes unfinished copies (hidden ".part" files an interrupted copy left in
// folder) last written more than a day before now. Returns the files removed.
QStringList removeLeftoverParts(const QString &folder, const QDateTime &now);

struct Result
{
    bool ok = false;
    QString path;  // today's copy
    QString error; // why no copy was made
};

// Copies the open database into folder (created when missing) as today's
// copy, replacing an earlier copy of the same day. The copy is written by the
// database engine itself, so it is consistent even while the program works,
// and must pass the check before it replaces anything: the full one for the
// copy button; the quick one (structure only, indexes not matched to rows,
// several times faster on a large store) suits copies nobody waits on.
// progress gets 0..100 while the copy is written and checked.
Result makeCopy(const QString &folder, const QDate &today, DbFile::Check check = DbFile::Check::Full,
                const std::function<void(int)> &progress = {});

} // namespace DatabaseCopy
