/*
 * Copies every Qt message into a size-rotated file while passing it on to the handler that was
 * installed before. All state sits in one function-local LogFile guarded by its mutex. start()
 * opens the file and installs handler once; handler() rotates when the file has reached maxBytes
 * and then appends a timestamped line; stop() restores the old handler. Messages reach the file
 * only between start and stop.
 */
#include "store/log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

Q_LOGGING_CATEGORY(lcKesta, "kesta")

namespace {

struct LogFile
{
    QMutex mutex;
    QFile file;
    QString folder;
    qint64 maxBytes = 0;
    int keep = 0;
    QtMessageHandler previous = nullptr;
    bool installed = false;
};

LogFile &state()
{
    static LogFile s;
    return s;
}

QString numbered(const QString &base, int n)
{
    return n == 0 ? base : base + QLatin1Char('.') + QString::number(n);
}

// Shifts kesta.log -> kesta.log.1 -> ... and drops what falls past keep.
void rotate(LogFile &s)
{
    // With keep 3, kesta.log.3 is removed, .2 becomes .3, .1 becomes .2, and the current file
    // becomes .1. An empty, owner-only kesta.log is then opened; if that fails, later messages
    // skip the file.
    const QString base = s.file.fileName();
    s.file.close();
    QFile::remove(numbered(base, s.keep));
    for (int n = s.keep - 1; n >= 0; --n)
        QFile::rename(numbered(base, n), numbered(base, n + 1));
    if (s.file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        s.file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    }
    return "?";
}

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    LogFile &s = state();
    {
        QMutexLocker lock(&s.mutex);
        if (s.file.isOpen()) {
            // Size is checked before each write, so a file can pass maxBytes by one line. With
            // keep 0 there is no rotation and the file keeps growing.
            if (s.file.size() >= s.maxBytes && s.keep > 0)
                rotate(s);
            const QString line = QStringLiteral("%1 %2 %3: %4\n")
                                     .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
                                          QLatin1String(levelName(type)),
                                          QLatin1String(context.category ? context.category : "default"),
                                          message);
            s.file.write(line.toUtf8());
            s.file.flush();
        }
    }
    // The earlier handler runs after the lock is released, so console output continues whether or
    // not a file is open.
    if (s.previous)
        s.previous(type, context, message);
}

} // namespace

namespace Log {

QString defaultFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/Kesta");
}

bool start(const QString &folder, qint64 maxBytes, int keep)
{
    LogFile &s = state();
    {
        QMutexLocker lock(&s.mutex);
        // Closing first lets a second start move the log to another folder. The handler is
        // installed only once, so previous never points back at handler itself.
        s.file.close();
        s.folder = folder;
        s.maxBytes = maxBytes;
        s.keep = keep;
        // The log may hold customer names from failed statements: the user's eyes only.
        if (QDir().mkpath(folder))
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        s.file.setFileName(folder + QStringLiteral("/kesta.log"));
        if (s.file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            s.file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            if (s.file.size() >= s.maxBytes && s.keep > 0)
                rotate(s);
        }
        if (!s.installed) {
            s.previous = qInstallMessageHandler(handler);
            s.installed = true;
        }
    }
    // The warning is issued after the lock is released because it passes through handler, which
    // takes the same non-recursive mutex.
    if (!s.file.isOpen()) {
        qCWarning(lcKesta, "cannot write the log in %s", qPrintable(folder));
        return false;
    }
    return true;
}

void stop()
{
    LogFile &s = state();
    QMutexLocker lock(&s.mutex);
    if (s.installed) {
        qInstallMessageHandler(s.previous);
        s.installed = false;
        s.previous = nullptr;
    }
    s.file.close();
}

QString filePath()
{
    LogFile &s = state();
    QMutexLocker lock(&s.mutex);
    return s.file.isOpen() ? s.file.fileName() : QString();
}

} // namespace Log
