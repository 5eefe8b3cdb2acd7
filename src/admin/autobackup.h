#pragma once

#include "store/dbtarget.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

// Automatic verified copies of the database in a Backups folder beside it:
// daily, at closing when anything changed, and before every risky change
// (data clearing, a console write, a schema upgrade, a repair, a restore).
// Each copy is written under a temporary name, checked and renamed to
// KestaData-yyyyMMdd-HHmmss-reason.db, owner-only. Only these copies are
// ever pruned. Books on a server are copied by its dump program instead, as
// KestaData-…-reason.dump in a Backups folder beside this computer's
// settings.
namespace AutoBackup {

enum class Reason { Daily, Closing, Clearing, Console, Upgrade, Repair, Restore, Scheduled, Picked };

// The word in the file name.
QString reasonTag(Reason reason);
// The Urdu caption of a tag on screens; the tag itself when unknown.
QString reasonCaption(const QString &tag);

// The clock copies are named and pruned by; tests set their own. An empty
// function restores the system clock.
void setClock(std::function<QDateTime()> clock);
QDateTime now();

// Backups beside the database's folder (…/Kesta/Backups for
// …/Kesta/DataBase/KestaData.db), or inside the folder of a database kept
// elsewhere.
QString folderFor(const QString &databasePath);
// The folder of the open database.
QString folder();

struct Copy
{
    QString path;
    QDateTime when;
    QString reason; // tag
    qint64 size = 0;
};

// The automatic copies in folder (.db and .dump), newest first.
QList<Copy> list(const QString &folder);

// Copies the database at databasePath into folder (created 0700) and prunes
// the folder. quick_check on the copy unless full. Returns the copy's path,
// or empty with error set.
QString makeFrom(const QString &databasePath, const QString &folder, Reason reason, bool full, QString *error,
                 const std::function<void(int)> &progress = {});
// The same for a server's books: a dump (.dump) read back before it is kept.
QString makeFrom(const DbTarget &server, const QString &folder, Reason reason, QString *error,
                 const std::function<void(int)> &progress = {});
// The same for the open database into its own Backups folder.
QString make(Reason reason, QString *error, const std::function<void(int)> &progress = {});

// The copy taken before a risky change to the open database. True without a
// copy when the database is not a file (in memory). False with the reason
// when the copy failed: the change must then not be made.
bool beforeChange(Reason reason, QString *error, const std::function<void(int)> &progress = {});

// Makes every later Database::open take a copy of a database before it
// upgrades its schema (and refuse the upgrade when the copy fails).
void copyBeforeUpgrades();

// Removes the automatic copies the rule does not keep: the newest 10, the
// newest of each day for 14 days, of each week for 8 weeks and of each month
// for 24 months. Returns the files removed.
QStringList prune(const QString &folder, const QDateTime &now);

// True when folder holds no automatic copy made today.
bool dailyDue(const QString &folder);

// What a copy holds, read on a connection of its own.
struct Summary
{
    bool readable = false;
    QString problem;    // why it is not this program's sound database; empty when it is
    bool counted = false; // a server's dump shows what it holds only once restored
    int invoices = 0;
    int issues = 0;
    int ledgerEntries = 0;
    QDate newest;       // the latest dated entry
    int schemaVersion = 0;
};
// full: integrity_check (a file the clerk picks); otherwise only what it holds.
Summary summarize(const QString &path, bool full);

// Notes the open database's files as they stand, and later whether they
// changed since: a closing copy is made only then.
void markClean();
bool changedSinceMark();

// Replaces the open database with the copy at source: checks it, copies the
// current database first (reason Restore), closes the connection, puts the
// copy in place (the old -wal and -shm removed) and reopens. On failure the
// current database is open again, unchanged.
bool restore(const QString &source, QString *error, const std::function<void(int)> &progress = {});

} // namespace AutoBackup
