/*
 * Does whole-file work on SQLite databases through the C library, apart from the shared Qt
 * connection. problem opens a file read-only and runs quick_check or integrity_check. copyFrom
 * drives the online backup into a hidden .part file beside the target, checks it with problem,
 * then renames it into place. copy starts from a file path and copyOpen from DbConnection's raw
 * handle. replace chains copy into an .incoming file, clears the old side files and renames over
 * the live file; each failing step removes its partial file and leaves the reason in error.
 */
#include "store/dbfile.h"

#include "store/database.h"
#include "store/log.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QVariant>
#include <QStringList>

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace DbFile {

namespace {

// Owns one raw sqlite3 connection for a scope; the destructor closes it, and sqlite3_close accepts
// a null pointer, so a Handle that never opened is harmless.
struct Handle
{
    sqlite3 *db = nullptr;
    ~Handle() { sqlite3_close(db); }
    // db stays null only when SQLite could not allocate a connection object, hence the
    // out-of-memory text.
    QString error() const { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"); }
};

bool openFile(Handle &h, const QString &path, int flags, QString *error)
{
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, flags, nullptr) != SQLITE_OK) {
        *error = QStringLiteral("%1: %2").arg(path, h.error());
        return false;
    }
    // A 5000 ms busy timeout makes SQLite retry for up to five seconds while another connection
    // holds a lock, instead of failing at once.
    sqlite3_busy_timeout(h.db, 5000);
    return true;
}

QString tempName(const QString &target)
{
    const QFileInfo info(target);
    // Example: /data/KestaData.db gives /data/.KestaData.db.part; staying in the target's folder
    // keeps the final rename on one file system.
    return info.absolutePath() + "/." + info.fileName() + ".part";
}

// Removes the partial file before reporting, so no failing path leaves a half-written copy; always
// false so callers can return its result.
bool fail(QString *error, const QString &text, const QString &partial)
{
    QFile::remove(partial);
    *error = text;
    return false;
}

} // namespace

QString problem(const QString &path, Check check)
{
    // A missing path or a folder is reported here in plain words rather than through SQLite's open
    // error.
    if (!QFileInfo(path).isFile())
        return QStringLiteral("%1 is not a file").arg(path);
    Handle h;
    QString error;
    if (!openFile(h, path, SQLITE_OPEN_READONLY, &error))
        return error;
    sqlite3_stmt *stmt = nullptr;
    const char *sql = check == Check::Quick ? "PRAGMA quick_check" : "PRAGMA integrity_check";
    if (sqlite3_prepare_v2(h.db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return h.error();
    QStringList lines;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        lines << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return h.error();
    // A sound file yields the single row "ok"; any other rows are the faults found, joined one per
    // line.
    return lines == QStringList{"ok"} ? QString() : lines.join('\n');
}

void makePrivate(const QString &path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

namespace {

// The copy itself, from an open source handle.
bool copyFrom(sqlite3 *source, const QString &target, Check check, QString *error,
              const std::function<void(int)> &progress)
{
    const QString partial = tempName(target);
    // Clears any leftover .part so the backup writes into an empty file.
    QFile::remove(partial);
    {
        // The inner scope closes the destination connection before the check and the rename, so
        // the copy is complete on disk and not held open when it moves.
        Handle to;
        if (!openFile(to, partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error))
            return fail(error, *error, partial);
        // Restricted before any page is copied, so the data is never readable by others.
        makePrivate(partial);
        sqlite3_backup *b = sqlite3_backup_init(to.db, "main", source, "main");
        if (!b)
            return fail(error, to.error(), partial);
        int rc;
        // Small steps keep the source free for its writer between them.
        while ((rc = sqlite3_backup_step(b, 256)) == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            // The page count is reread each round because the source may grow meanwhile. Progress
            // spans 0..90 here and 100 only after the rename: total 1000 with 250 remaining gives
            // 90*750/1000 = 67.
            const int total = sqlite3_backup_pagecount(b);
            if (progress && total > 0)
                progress(int(90LL * (total - sqlite3_backup_remaining(b)) / total));
            // Busy or locked means a writer holds the source; wait 20 ms and step again.
            if (rc != SQLITE_OK)
                sqlite3_sleep(20);
        }
        // finish releases the backup object on every outcome; rc from the last step decides
        // success.
        sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE)
            return fail(error, QString::fromUtf8(sqlite3_errstr(rc)), partial);
        // A copy stands alone: one file, no -wal beside it.
        // Should it fail, the check below still decides whether the copy is sound.
        if (sqlite3_exec(to.db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
            qCWarning(lcKesta) << "copy" << partial << "kept its journal mode:" << sqlite3_errmsg(to.db);
    }
    // The closed copy is reopened read-only and checked at the caller's level before it may take
    // the target's name.
    const QString bad = problem(partial, check);
    if (!bad.isEmpty())
        return fail(error, QStringLiteral("The copy failed its check: %1").arg(bad), partial);
    std::error_code ec;
    // On POSIX a rename replaces an existing target in one step, so readers see either the old
    // file or the whole new one.
    std::filesystem::rename(QFile::encodeName(partial).toStdString(), QFile::encodeName(target).toStdString(), ec);
    if (ec)
        return fail(error, QStringLiteral("Cannot write %1: %2").arg(target, QString::fromStdString(ec.message())),
                    partial);
    if (progress)
        progress(100);
    return true;
}

} // namespace

bool copy(const QString &source, const QString &target, Check check, QString *error,
          const std::function<void(int)> &progress)
{
    // A null error is pointed at a local so the helpers can write the reason unconditionally.
    QString dummy;
    if (!error)
        error = &dummy;
    Handle from;
    if (!openFile(from, source, SQLITE_OPEN_READONLY, error))
        return false;
    return copyFrom(from.db, target, check, error, progress);
}

bool copyOpen(const QString &target, Check check, QString *error, const std::function<void(int)> &progress)
{
    QString dummy;
    if (!error)
        error = &dummy;
    // The Qt SQLite driver wraps its native sqlite3 pointer in the handle QVariant; the type-name
    // test refuses a closed or non-SQLite connection before the pointer is taken out.
    const QVariant handle = Database::connection().driver() ? Database::connection().driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        *error = QStringLiteral("The database is not open.");
        return false;
    }
    // Reading through the program's own open connection is what lets an in-memory database be
    // copied.
    return copyFrom(*static_cast<sqlite3 *const *>(handle.data()), target, check, error, progress);
}

bool replace(const QString &path, const QString &source, QString *error, const std::function<void(int)> &progress)
{
    QString dummy;
    if (!error)
        error = &dummy;
    const QString incoming = path + ".incoming";
    // The full integrity check runs on path.incoming, so the live file is untouched until a sound
    // copy exists.
    if (!copy(source, incoming, Check::Full, error, progress))
        return false;
    // -journal goes too, with the same reasoning as -wal and -shm.
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        const QString side = path + QLatin1String(suffix);
        if (QFileInfo::exists(side) && !QFile::remove(side))
            return fail(error, QStringLiteral("Cannot remove %1").arg(side), incoming);
    }
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(incoming).toStdString(), QFile::encodeName(path).toStdString(), ec);
    // The side files are already gone by the time this fails; only the incoming copy is removed.
    if (ec)
        return fail(error, QStringLiteral("Cannot replace %1: %2").arg(path, QString::fromStdString(ec.message())),
                    incoming);
    return true;
}

} // namespace DbFile
