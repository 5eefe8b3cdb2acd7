/*
 * Keeps dated copies of the books in a folder stored in Info row 4, each named by showDate with
 * .db for a file or .dump for a server. makeCopy writes today's copy there. removeOldCopies
 * deletes copies 7 to 60 days old, and removeLeftoverParts clears stale .part files. Every folder
 * passes through withSlash, so an empty result means no folder is set.
 */
#include "admin/databasecopy.h"

#include "admin/servercopy.h"
#include "shell/session.h"
#include "store/database.h"
#include "store/dbfile.h"
#include "store/dialect.h"
#include "store/privatefiles.h"
#include "store/queries.h"
#include "store/textutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace DatabaseCopy {

namespace {

QString withSlash(QString folder)
{
    // Trimmed, with forward slashes and one trailing slash; an empty folder stays empty so callers
    // can test for it.
    folder = QDir::fromNativeSeparators(folder.trimmed());
    if (!folder.isEmpty() && !folder.endsWith('/'))
        folder += '/';
    return folder;
}

Result failed(const QString &error)
{
    return {false, {}, error};
}
} // namespace

QString storedFolder()
{
    QSqlQuery q = runQuery("SELECT Vallu FROM Info WHERE Nbr=4");
    // A missing row 4 gives an empty folder.
    return q.next() ? withSlash(q.value(0).toString()) : QString();
}

void storeFolder(const QString &folder)
{
    execSql("UPDATE Info SET Vallu=? WHERE Nbr=4", {withSlash(folder)});
}

bool canCopy(const SessionRights &rights, const QString &folder)
{
    return rights.allows(1, Right::Save) && !folder.trimmed().isEmpty();
}

QString copyPath(const QString &folder, const QDate &date)
{
    // A server's books are copied by its dump program, in its own format.
    return withSlash(folder) + showDate(date) + (Dialect::isServer() ? ".dump" : ".db");
}

QStringList removeOldCopies(const QString &folder, const QDate &today)
{
    QStringList removed;
    if (folder.trimmed().isEmpty())
        return removed;
    // Only the exact names for days 7 to 60 are looked for, so the last six days stay, as do older
    // or hand-named files.
    for (int days = 7; days <= 60; ++days) {
        const QString path = copyPath(folder, today.addDays(-days));
        if (QFileInfo(path).isFile() && QFile::remove(path))
            removed << path;
    }
    return removed;
}

QStringList removeLeftoverParts(const QString &folder, const QDateTime &now)
{
    QStringList removed;
    const QString dir = withSlash(folder);
    if (dir.isEmpty())
        return removed;
    // QDir::Hidden is needed because these names begin with a dot.
    const QFileInfoList parts = QDir(dir).entryInfoList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &part : parts) {
        // A younger one may be a copy still being written by another program.
        if (part.lastModified().secsTo(now) > 24 * 3600 && QFile::remove(part.absoluteFilePath()))
            removed << part.absoluteFilePath();
    }
    return removed;
}

Result makeCopy(const QString &folder, const QDate &today, DbFile::Check check,
                const std::function<void(int)> &progress)
{
    const QString dir = withSlash(folder);
    if (dir.isEmpty())
        return failed(QStringLiteral("No copy folder is set."));
    if (!PrivateFiles::makePath(dir))
        return failed(QStringLiteral("Cannot create the folder %1").arg(dir));
    // Written and checked beside its final name first, so a failed copy never
    // costs the day's earlier one.
    const QString target = copyPath(dir, today);
    QString error;
    // A server is dumped; a file database has its open database copied with the check asked for.
    const bool made = Dialect::isServer() ? ServerCopy::dump(ServerCopy::openTarget(), target, &error, progress)
                                          : DbFile::copyOpen(target, check, &error, progress);
    if (!made)
        return failed(error);
    // Success carries the copy's path and an empty error.
    return {true, target, {}};
}

} // namespace DatabaseCopy
