/*
 * Makes, lists, prunes and restores automatic copies of the open books, each named
 * KestaData-stamp-tag with a .db suffix for a file or .dump for a server. make and beforeChange
 * choose between a file copy through DbFile and a server dump through ServerCopy. Both paths get
 * their name from copyName and finish with prune, which reads the folder back through list. The
 * clock set by setClock drives names, pruning and dailyDue alike. markClean and changedSinceMark
 * share a file fingerprint or a server change count; restore copies the current books first, then
 * closes, replaces, reopens and logs.
 */
#include "admin/autobackup.h"

#include "admin/servercopy.h"
#include "shell/settingsfiles.h"
#include "store/database.h"
#include "store/dialect.h"
#include "store/dbfile.h"
#include "store/dberror.h"
#include "store/editlog.h"
#include "store/log.h"
#include "store/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>

namespace AutoBackup {

namespace {

// A function-local static holds the clock given to setClock; until one is set it is empty and
// now() uses the system time.
std::function<QDateTime()> &clockFunction()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// Ties each Reason to the word written in file names and the caption shown on screens.
struct Tag
{
    Reason reason;
    const char *tag;
    const char *caption;
};

// reasonTag and reasonCaption take the first match here; Picked is written as "manual", the same
// word reasonTag falls back to.
const Tag kTags[] = {
    {Reason::Daily, "daily", "روزانہ"},
    {Reason::Closing, "closing", "بند کرتے وقت"},
    {Reason::Clearing, "clearing", "ڈیٹا صاف کرنے سے پہلے"},
    {Reason::Console, "console", "کنسول سے پہلے"},
    {Reason::Upgrade, "upgrade", "اپ گریڈ سے پہلے"},
    {Reason::Repair, "repair", "درستی سے پہلے"},
    {Reason::Restore, "restore", "واپسی سے پہلے"},
    {Reason::Scheduled, "scheduled", "مقررہ وقت پر"},
    {Reason::Picked, "manual", "دستی"},
};

const QRegularExpression &namePattern()
{
    // Group 1 is the yyyyMMdd-HHmmss stamp and group 2 the lowercase tag; the optional -N accepts
    // names copyName made unique, so a name ending -daily-2.db still gives tag daily.
    static const QRegularExpression re(QStringLiteral("^KestaData-(\\d{8}-\\d{6})-([a-z]+)(?:-\\d+)?\\.(?:db|dump)$"));
    return re;
}

// A size of -1 stands for a missing file, so a -wal file that vanished differs from one that is
// merely empty.
struct Fingerprint
{
    qint64 dbSize = -1, walSize = -1;
    QDateTime dbTime, walTime;
    bool operator==(const Fingerprint &o) const
    {
        return dbSize == o.dbSize && walSize == o.walSize && dbTime == o.dbTime && walTime == o.walTime;
    }
};

// The fingerprint markClean last took for a file database, compared by changedSinceMark.
Fingerprint &mark()
{
    static Fingerprint f;
    return f;
}

Fingerprint fingerprint(const QString &path)
{
    // The -wal file is fingerprinted too, since in SQLite's WAL mode writes can land there without
    // touching the main file.
    const QFileInfo db(path), wal(path + "-wal");
    return {db.exists() ? db.size() : -1, wal.exists() ? wal.size() : -1, db.lastModified(), wal.lastModified()};
}

// The open SQLite file; empty on a server, whose copies are not files here.
QString openPath()
{
    if (Database::engine() == DbTarget::Engine::PostgreSQL)
        return {};
    return Database::connection().databaseName();
}

// What the open books had written when last marked: a file's sizes and
// times, or a server connection's count of rows written.
qint64 &serverMark()
{
    static qint64 mark = 0;
    return mark;
}

// The day, week and month of a copy, each only while within its span of
// now's date (14 days, 8 weeks, 24 months); empty beyond it.
QStringList buckets(const QDate &date, const QDate &today)
{
    // Age in days is negative for a date after today, so a future-dated copy falls inside all
    // three spans.
    const qint64 age = date.daysTo(today);
    int weekYear = 0;
    // ISO weeks belong to a week-based year, which can differ from the calendar year at the turn
    // of the year, so that year is used in the key.
    const int week = date.weekNumber(&weekYear);
    // A copy 20 days old gets an empty day key but keeps its week key (year-Wn, week not
    // zero-padded) and its yyyy-MM month key.
    return {age < 14 ? date.toString(Qt::ISODate) : QString(),
            age < 56 ? QStringLiteral("%1-W%2").arg(weekYear).arg(week) : QString(),
            date > today.addMonths(-24) ? date.toString(QStringLiteral("yyyy-MM")) : QString()};
}

} // namespace

QString reasonTag(Reason reason)
{
    // Linear search; a Reason missing from the table yields "manual".
    for (const Tag &t : kTags)
        if (t.reason == reason)
            return QString::fromLatin1(t.tag);
    return QStringLiteral("manual");
}

QString reasonCaption(const QString &tag)
{
    // Reverse lookup by tag; an unknown tag is shown as it stands.
    for (const Tag &t : kTags)
        if (tag == QLatin1String(t.tag))
            return QString::fromUtf8(t.caption);
    return tag;
}

void setClock(std::function<QDateTime()> clock)
{
    clockFunction() = std::move(clock);
}

QDateTime now()
{
    // An empty std::function tests false, so setClock({}) returns to the system clock.
    return clockFunction() ? clockFunction()() : QDateTime::currentDateTime();
}

QString folderFor(const QString &databasePath)
{
    // The DataBase match ignores case, so a folder named database also steps up one level.
    QDir dir = QFileInfo(databasePath).absoluteDir();
    if (dir.dirName().compare(QLatin1String("DataBase"), Qt::CaseInsensitive) == 0)
        dir.cdUp();
    return dir.absolutePath() + "/Backups";
}

QString folder()
{
    // Copies of a server's books stay with this computer's settings.
    if (Dialect::isServer())
        return SettingsFiles::systemFolder() + "Backups";
    return folderFor(openPath());
}

QList<Copy> list(const QString &folder)
{
    QList<Copy> copies;
    // The globs only pre-filter; namePattern then drops any other file that merely starts with
    // KestaData-.
    const QFileInfoList files = QDir(folder).entryInfoList({"KestaData-*.db", "KestaData-*.dump"}, QDir::Files);
    for (const QFileInfo &f : files) {
        const QRegularExpressionMatch m = namePattern().match(f.fileName());
        if (!m.hasMatch())
            continue;
        // A stamp of the right digits that is not a real date or time gives an invalid QDateTime
        // and the file is skipped.
        const QDateTime when = QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMdd-HHmmss"));
        if (!when.isValid())
            continue;
        copies.append({f.absoluteFilePath(), when, m.captured(2), f.size()});
    }
    std::sort(copies.begin(), copies.end(), [](const Copy &a, const Copy &b) {
        // Newest first; copies made in the same second tie on when and are ordered by path
        // descending, so the order is the same on every call.
        return a.when != b.when ? a.when > b.when : a.path > b.path;
    });
    return copies;
}

QStringList prune(const QString &folder, const QDateTime &now)
{
    // list is newest first, so index i is the number of copies newer than this one.
    const QList<Copy> copies = list(folder);
    // One set per tier (day, week, month), holding the keys a newer copy has already claimed.
    QSet<QString> taken[3];
    QStringList removed;
    for (int i = 0; i < copies.size(); ++i) {
        const Copy &c = copies.at(i);
        // The ten newest copies are kept whatever their age.
        bool keep = i < 10;
        const QStringList keys = buckets(c.when.date(), now.date());
        // There is no break: a copy claims every tier it is newest in. With two copies from
        // yesterday, the evening one takes the day, week and month keys. The morning one finds all
        // three taken and stays only if it is among the ten newest.
        for (int tier = 0; tier < 3; ++tier) {
            // Newest first: the first copy met in a day, week or month is its newest.
            if (!keys.at(tier).isEmpty() && !taken[tier].contains(keys.at(tier))) {
                taken[tier].insert(keys.at(tier));
                keep = true;
            }
        }
        // Only files that list matched are ever removed; a file that cannot be removed stays and
        // is left out of the result.
        if (!keep && QFile::remove(c.path))
            removed << c.path;
    }
    return removed;
}

bool dailyDue(const QString &folder)
{
    // Uses now() so that tests can move the day.
    const QDate today = now().date();
    const QList<Copy> copies = list(folder);
    // A copy of any reason dated today, closing or manual included, means no daily copy is due.
    return std::none_of(copies.cbegin(), copies.cend(), [&](const Copy &c) { return c.when.date() == today; });
}

namespace {
// A fresh copy name in folder (created owner-only) for a copy made now, or
// empty with error set.
QString copyName(const QString &folder, Reason reason, const QString &suffix, QDateTime *when, QString *error)
{
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Cannot create the folder %1").arg(folder);
        return {};
    }
    // Applied on every call, so an existing folder is narrowed to the owner too; the result is not
    // checked and does not stop the copy.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    *when = now();
    const QString stem = folder + "/KestaData-" + when->toString(QStringLiteral("yyyyMMdd-HHmmss")) + "-"
                         + reasonTag(reason);
    QString target = stem + suffix;
    // The first clash within one second gives stem-2, the next stem-3.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + "-" + QString::number(n) + suffix;
    return target;
}

// Writes the server's copy into folder under the copy name and prunes.
QString dumpInto(const DbTarget &target, const QString &folder, Reason reason, QString *error,
                 const std::function<void(int)> &progress)
{
    QDateTime when;
    const QString file = copyName(folder, reason, QStringLiteral(".dump"), &when, error);
    // On either failure error was set by copyName or ServerCopy::dump, and prune does not run, so
    // a failed copy never costs an older one.
    if (file.isEmpty() || !ServerCopy::dump(target, file, error, progress))
        return {};
    prune(folder, when);
    return file;
}
} // namespace

QString makeFrom(const QString &databasePath, const QString &folder, Reason reason, bool full, QString *error,
                 const std::function<void(int)> &progress)
{
    // The callees write *error without checking it, so a null pointer is swapped for a local.
    QString dummy;
    if (!error)
        error = &dummy;
    QDateTime when;
    const QString target = copyName(folder, reason, QStringLiteral(".db"), &when, error);
    if (target.isEmpty())
        return {};
    // The file copy reports its own progress and checks the copy with a full or quick check as
    // asked.
    if (!DbFile::copy(databasePath, target, full ? DbFile::Check::Full : DbFile::Check::Quick, error, progress))
        return {};
    prune(folder, when);
    return target;
}

QString makeFrom(const DbTarget &server, const QString &folder, Reason reason, QString *error,
                 const std::function<void(int)> &progress)
{
    QString dummy;
    // The same local stands in for a null error pointer here.
    return dumpInto(server, folder, reason, error ? error : &dummy, progress);
}

QString make(Reason reason, QString *error, const std::function<void(int)> &progress)
{
    if (Dialect::isServer())
        return makeFrom(ServerCopy::openTarget(), folder(), reason, error, progress);
    const QString path = openPath();
    // ":memory:" is SQLite's name for an in-memory database, which has no file to copy.
    if (path.isEmpty() || path == QLatin1String(":memory:")) {
        if (error)
            *error = QStringLiteral("The database is not a file.");
        return {};
    }
    // make always uses the quick check.
    return makeFrom(path, folderFor(path), reason, false, error, progress);
}

bool beforeChange(Reason reason, QString *error, const std::function<void(int)> &progress)
{
    const QString path = openPath();
    // A file database with no file returns true with no copy, while a server is always copied.
    if (!Dialect::isServer() && (path.isEmpty() || path == QLatin1String(":memory:")))
        return true;
    QString why;
    // make's message goes into why, so the caller gets it after a sentence saying nothing was
    // changed.
    if (!make(reason, &why, progress).isEmpty())
        return true;
    if (error)
        *error = QStringLiteral("No copy of the database could be made first, so nothing was changed: %1").arg(why);
    return false;
}

void copyBeforeUpgrades()
{
    // The hook receives either a server URL or a file path; a URL that does not give a server
    // makes it return false, with the error that fromUrl set.
    Database::setBeforeUpgrade([](const QString &path, QString *error) {
        if (DbTarget::isUrl(path)) {
            const DbTarget server = DbTarget::fromUrl(path, error);
            return server.isServer() && !makeFrom(server, folder(), Reason::Upgrade, error, {}).isEmpty();
        }
        // Uses the path's own Backups folder rather than folder(), since the database being
        // upgraded need not be the one open now.
        return !makeFrom(path, folderFor(path), Reason::Upgrade, false, error).isEmpty();
    });
}

Summary summarize(const QString &path, bool full)
{
    Summary s;
    // A server's copy is read back by the restore program; what it holds
    // shows only once it is restored.
    if (path.endsWith(QLatin1String(".dump"))) {
        // A dump is readable exactly when ServerCopy::problem finds nothing; counted stays false.
        s.problem = ServerCopy::problem(path);
        s.readable = s.problem.isEmpty();
        return s;
    }
    // A full check goes through DbFile; otherwise only that the path is a regular file is checked
    // before opening it.
    if (full) {
        s.problem = DbFile::problem(path, DbFile::Check::Full);
        if (!s.problem.isEmpty())
            return s;
    } else if (!QFileInfo(path).isFile()) {
        s.problem = QStringLiteral("%1 is not a file").arg(path);
        return s;
    }
    // The counter gives each call its own connection name (KestaPeek1, KestaPeek2, …), so
    // addDatabase never replaces an existing connection.
    static int serial = 0;
    const QString name = QStringLiteral("KestaPeek%1").arg(++serial);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        // Opened read-only, so looking at a copy cannot write to it.
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (!db.open()) {
            s.problem = QStringLiteral("Not a database this program can read.");
        } else {
            QSqlQuery q(db);
            const QStringList tables{"schema_version", "StinM", "Stockin", "IssM", "StockIssue", "SuppAcc",
                                     "ContAcc", "Supplier", "Contractor"};
            int present = 0;
            // If the table listing fails, present stays 0 and the file is refused as not holding
            // these books.
            if (q.exec("SELECT name FROM sqlite_master WHERE type='table'")) {
                QSet<QString> names;
                while (q.next())
                    names.insert(q.value(0).toString());
                for (const QString &t : tables)
                    present += names.contains(t) ? 1 : 0;
            }
            // All nine tables must be present; a file lacking only ContAcc counts 8 and is
            // refused.
            if (present != tables.size()) {
                s.problem = QStringLiteral("This file does not hold this program's books.");
            } else {
                auto scalar = [&](const QString &sql) {
                    // A failed query or an empty result gives a null QVariant, which toInt turns
                    // into 0.
                    return q.exec(sql) && q.next() ? q.value(0) : QVariant();
                };
                s.readable = true;
                s.counted = true;
                s.schemaVersion = scalar("SELECT MAX(version) FROM schema_version").toInt();
                s.invoices = scalar("SELECT COUNT(*) FROM StinM").toInt();
                s.issues = scalar("SELECT COUNT(*) FROM IssM").toInt();
                s.ledgerEntries = scalar("SELECT (SELECT COUNT(*) FROM SuppAcc) + (SELECT COUNT(*) FROM ContAcc)").toInt();
                // Takes the largest of the four tables' latest dates; UNION ALL keeps the NULLs of
                // empty tables, which MAX ignores.
                const QString newest = scalar("SELECT MAX(d) FROM (SELECT MAX(Dat) AS d FROM SuppAcc"
                                              " UNION ALL SELECT MAX(Dat) FROM ContAcc"
                                              " UNION ALL SELECT MAX(DateIn) FROM Stockin"
                                              " UNION ALL SELECT MAX(DateOut) FROM StockIssue)")
                                           .toString();
                // Only the first ten characters are parsed, so a date-time value yields its date;
                // no value at all gives an invalid QDate.
                s.newest = QDate::fromString(newest.left(10), Qt::ISODate);
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return s;
}

void markClean()
{
    // A server has no files here, so its count of rows written is marked instead.
    if (Dialect::isServer())
        serverMark() = Database::changeCount();
    else
        mark() = fingerprint(openPath());
}

bool changedSinceMark()
{
    if (Dialect::isServer())
        return Database::changeCount() != serverMark();
    // Any change in size or time of either file counts; before any markClean the mark holds -1
    // sizes, so an existing file reads as changed.
    return !(fingerprint(openPath()) == mark());
}

namespace {
// The restored books say when and by whom they were put back.
void recordRestore(const QString &source, const QDate &newest)
{
    // The restore is already done by now, so a failure to log it is only warned about and is not
    // reported as a failed restore.
    try {
        TransactionGuard guard;
        EditLog::record(EditLog::Action::Restore, EditLog::Kind::Database, {},
                        QStringLiteral("نقل سے بحالی: %1").arg(QFileInfo(source).fileName()), {},
                        EditLog::rows("SELECT ? AS Source, ? AS Newest", {source, newest.toString(Qt::ISODate)}));
        guard.commit();
    } catch (const DbError &e) {
        qCWarning(lcKesta) << "the restore could not be recorded in the edit log:" << e.text();
    }
}

// The server's books replaced by a dump of them: checked, the current books
// dumped first, then restored in one transaction with this connection
// closed (its working tables go with it) and reopened, which also brings an
// older copy's schema up to date.
bool restoreServer(const QString &source, QString *error, const std::function<void(int)> &progress)
{
    // A .db copy is refused before anything is touched.
    if (!source.endsWith(QLatin1String(".dump"))) {
        *error = QStringLiteral("This is a copy of a database file; the server takes back only its own .dump copies.");
        return false;
    }
    const QString problem = ServerCopy::problem(source);
    if (!problem.isEmpty()) {
        *error = problem;
        return false;
    }
    const DbTarget target = ServerCopy::openTarget();
    // The copy of the current books takes 0 to 40 of the progress; the restore itself reports
    // nothing more until 100.
    if (make(Reason::Restore, error, [&progress](int pct) {
            if (progress)
                progress(pct * 40 / 100);
        }).isEmpty())
        return false;
    Database::close();
    const bool restored = ServerCopy::restore(target, source, error);
    QString reopenError;
    // The connection is reopened whether or not the restore worked; when both steps fail, both
    // messages are kept.
    if (!Database::open(target, &reopenError)) {
        *error = restored ? reopenError : *error + "\n" + reopenError;
        return false;
    }
    if (restored)
        recordRestore(source, {});
    // Marked after reopening, so the restored books do not count as changed at closing.
    markClean();
    if (progress && restored)
        progress(100);
    return restored;
}
} // namespace

bool restore(const QString &source, QString *error, const std::function<void(int)> &progress)
{
    QString dummy;
    if (!error)
        error = &dummy;
    if (Dialect::isServer())
        return restoreServer(source, error, progress);
    const QString path = openPath();
    // Absolute paths are compared, so a relative path to the open file is caught too.
    if (QFileInfo(source).absoluteFilePath() == QFileInfo(path).absoluteFilePath()) {
        *error = QStringLiteral("That is the database in use.");
        return false;
    }
    // A full check of the source runs before anything is touched.
    const Summary s = summarize(source, true);
    if (!s.problem.isEmpty()) {
        *error = s.problem;
        return false;
    }
    // part maps a step's 0..100 onto from..from+span; part(40, 55) turns 50 into 40 + 50*55/100 =
    // 67.
    auto part = [&](int from, int span) {
        return [&progress, from, span](int pct) {
            if (progress)
                progress(from + pct * span / 100);
        };
    };
    if (make(Reason::Restore, error, part(0, 40)).isEmpty())
        return false;
    Database::close();
    // The replacement reports 40 to 95; the final 100 comes only after a successful reopen.
    const bool replaced = DbFile::replace(path, source, error, part(40, 55));
    QString reopenError;
    if (!Database::open(path, &reopenError)) {
        *error = replaced ? reopenError : *error + "\n" + reopenError;
        return false;
    }
    // The newest date read from the copy by summarize goes into the log.
    if (replaced)
        recordRestore(source, s.newest);
    markClean();
    if (progress && replaced)
        progress(100);
    return replaced;
}

} // namespace AutoBackup
