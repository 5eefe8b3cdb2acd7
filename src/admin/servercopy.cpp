#include "admin/servercopy.h"

#include "store/database.h"
#include "store/dbfile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QStandardPaths>

namespace ServerCopy {

namespace {

// The programs come with the server's client package; Debian keeps the
// versioned ones outside the search path when only the server is installed.
QString tool(const QString &name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/lib/postgresql/15/bin")});
    return path;
}

// Where and as whom; --no-password: a missing password file entry fails at
// once instead of waiting for a prompt nobody sees.
QStringList connectionArguments(const DbTarget &t)
{
    QStringList args{"--no-password"};
    if (!t.host.isEmpty())
        args << "--host=" + t.host;
    args << "--port=" + QString::number(t.port);
    if (!t.user.isEmpty())
        args << "--username=" + t.user;
    return args;
}

// Runs a program to its end; false with what it said when it fails.
bool runTool(const QString &name, const QStringList &args, QString *output, QString *error)
{
    const QString program = tool(name);
    if (program.isEmpty()) {
        *error = QStringLiteral("%1 is not installed.").arg(name);
        return false;
    }
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted() || !p.waitForFinished(-1)) {
        *error = QStringLiteral("%1: %2").arg(name, p.errorString());
        return false;
    }
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("%1: %2").arg(name, QString::fromUtf8(p.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}

} // namespace

DbTarget openTarget()
{
    const QSqlDatabase db = Database::connection();
    DbTarget t;
    t.engine = DbTarget::Engine::PostgreSQL;
    t.host = db.hostName();
    t.port = db.port() > 0 ? db.port() : 5432;
    t.database = db.databaseName();
    t.user = db.userName();
    return t;
}

bool dump(const DbTarget &target, const QString &file, QString *error, const std::function<void(int)> &progress)
{
    const QFileInfo info(file);
    const QString part = info.absolutePath() + "/." + info.fileName() + ".part";
    QFile::remove(part);
    if (progress)
        progress(0);
    QStringList args{"--format=custom", "--file=" + part};
    args << connectionArguments(target) << "--dbname=" + target.database;
    if (!runTool("pg_dump", args, nullptr, error)) {
        QFile::remove(part);
        return false;
    }
    if (progress)
        progress(70);
    // Kept only when it reads back.
    const QString why = problem(part);
    if (!why.isEmpty()) {
        *error = why;
        QFile::remove(part);
        return false;
    }
    DbFile::makePrivate(part);
    QFile::remove(file);
    if (!QFile::rename(part, file)) {
        *error = QStringLiteral("Cannot name the copy %1").arg(file);
        QFile::remove(part);
        return false;
    }
    if (progress)
        progress(100);
    return true;
}

QString problem(const QString &file)
{
    if (!QFileInfo(file).isFile())
        return QStringLiteral("%1 is not a file").arg(file);
    QString list, error;
    // Absolute, so a name that starts with "-" is never read as an option.
    if (!runTool("pg_restore", {"--list", QFileInfo(file).absoluteFilePath()}, &list, &error))
        return QStringLiteral("Not a copy this program can read: %1").arg(error);
    for (const char *table : {"schema_version", "StinM", "Stockin", "IssM", "StockIssue", "SuppAcc", "ContAcc",
                              "Supplier", "Contractor"}) {
        const QRegularExpression entry(QStringLiteral("\\bTABLE DATA \\S+ \"?%1\"? ").arg(table),
                                       QRegularExpression::CaseInsensitiveOption);
        if (!entry.match(list).hasMatch())
            return QStringLiteral("This copy does not hold this program's books.");
    }
    return {};
}

bool restore(const DbTarget &target, const QString &file, QString *error)
{
    QStringList args{"--clean", "--if-exists", "--single-transaction", "--exit-on-error", "--no-owner"};
    args << connectionArguments(target) << "--dbname=" + target.database << QFileInfo(file).absoluteFilePath();
    return runTool("pg_restore", args, nullptr, error);
}

} // namespace ServerCopy
