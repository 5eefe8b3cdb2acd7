#include "admin/databasecopy.h"

#include "shell/session.h"
#include "store/database.h"
#include "store/dbfile.h"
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
    folder = QDir::fromNativeSeparators(folder.trimmed());
    if (!folder.isEmpty() && !folder.endsWith('/'))
        folder += '/';
    return folder;
}

Result failed(const QString &error, const QString &partial = {})
{
    if (!partial.isEmpty())
        QFile::remove(partial);
    return {false, {}, error};
}
} // namespace

QString storedFolder()
{
    QSqlQuery q = runQuery("SELECT Vallu FROM Info WHERE Nbr=4");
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
    return withSlash(folder) + showDate(date) + ".db";
}

QStringList removeOldCopies(const QString &folder, const QDate &today)
{
    QStringList removed;
    if (folder.trimmed().isEmpty())
        return removed;
    for (int days = 7; days <= 60; ++days) {
        const QString path = copyPath(folder, today.addDays(-days));
        if (QFileInfo(path).isFile() && QFile::remove(path))
            removed << path;
    }
    return removed;
}

Result makeCopy(const QString &folder, const QDate &today, Check check)
{
    const QString dir = withSlash(folder);
    if (dir.isEmpty())
        return failed(QStringLiteral("No copy folder is set."));
    if (!QDir().mkpath(dir))
        return failed(QStringLiteral("Cannot create the folder %1").arg(dir));

    // The copy is written beside its final name first, so a failed copy never
    // costs the day's earlier one.
    const QString partial = dir + QStringLiteral(".KestaData-%1.part").arg(QCoreApplication::applicationPid());
    QFile::remove(partial);
    {
        QSqlQuery q(Database::connection());
        if (!q.prepare("VACUUM INTO ?"))
            return failed(q.lastError().text(), partial);
        q.addBindValue(partial);
        if (!q.exec())
            return failed(q.lastError().text(), partial);
    }
    const QString problem =
        DbFile::problem(partial, check == Check::Full ? DbFile::Check::Full : DbFile::Check::Quick);
    if (!problem.isEmpty())
        return failed(QStringLiteral("The copy failed its check: %1").arg(problem), partial);

    const QString target = copyPath(dir, today);
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return failed(QStringLiteral("Cannot replace %1").arg(target), partial);
    if (!QFile::rename(partial, target))
        return failed(QStringLiteral("Cannot write %1").arg(target), partial);
    return {true, target, {}};
}

} // namespace DatabaseCopy
