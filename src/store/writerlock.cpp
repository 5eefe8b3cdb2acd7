#include "store/writerlock.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString currentUser()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    return user;
}

WriterLock::Holder parseHolder(const QByteArray &data)
{
    WriterLock::Holder h;
    const QJsonObject o = QJsonDocument::fromJson(data).object();
    h.user = o.value("user").toString();
    h.machine = o.value("machine").toString();
    h.started = QDateTime::fromString(o.value("started").toString(), Qt::ISODate).toLocalTime();
    h.pid = o.value("pid").toVariant().toLongLong();
    return h;
}

} // namespace

WriterLock::WriterLock(const QString &databasePath)
    : m_path(databasePath + QStringLiteral(".lock"))
{
}

WriterLock::~WriterLock()
{
    unlock();
}

bool WriterLock::tryLock()
{
    if (m_fd >= 0)
        return true;
    m_error.clear();
    m_heldElsewhere = false;
    const QByteArray native = QFile::encodeName(m_path);
    // No O_TRUNC: the holder's details stay readable until we own the lock.
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // flock belongs to the open file, so a second WriterLock in this same
    // program is refused as well, and the kernel releases it on any exit.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        m_heldElsewhere = errno == EWOULDBLOCK;
        m_error = m_heldElsewhere ? QStringLiteral("The database is open in another program.")
                                       : QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_self.user = currentUser();
    m_self.machine = QSysInfo::machineHostName();
    m_self.started = QDateTime::currentDateTime();
    m_self.started.setTime(m_self.started.time().addMSecs(-m_self.started.time().msec()));
    m_self.pid = ::getpid();
    QJsonObject o;
    o["user"] = m_self.user;
    o["machine"] = m_self.machine;
    o["started"] = m_self.started.toUTC().toString(Qt::ISODate);
    o["pid"] = m_self.pid;
    const QByteArray data = QJsonDocument(o).toJson(QJsonDocument::Compact);
    // The details are a courtesy; the lock itself holds even if this write fails.
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, data.constData(), size_t(data.size()), 0) == data.size())
        ::fsync(fd);
    return true;
}

QString WriterLock::refusalText(const Holder &h)
{
    QString text = QStringLiteral("يہ ڈيٹا بيس پہلے سے کسي اور پروگرام ميں کھلا ہے۔ پہلے اسے وہاں بند کريں۔\n"
                                  "The database is already open in another program. Close it there first.");
    QStringList who;
    if (!h.user.isEmpty())
        who << QStringLiteral("User: ") + h.user;
    if (!h.machine.isEmpty())
        who << QStringLiteral("Machine: ") + h.machine;
    if (h.started.isValid())
        who << QStringLiteral("Since: ") + QLocale::c().toString(h.started, QStringLiteral("dd-MMM-yyyy hh:mm"));
    if (h.pid > 0)
        who << QStringLiteral("Process: ") + QString::number(h.pid);
    if (!who.isEmpty())
        text += QStringLiteral("\n\n") + who.join(QStringLiteral("\n"));
    return text;
}

WriterLock::Holder WriterLock::holder() const
{
    if (m_fd >= 0)
        return m_self;
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return parseHolder(f.read(4096));
}

bool WriterLock::isLocked() const
{
    return m_fd >= 0;
}

void WriterLock::unlock()
{
    if (m_fd < 0)
        return;
    // Clear the details first so nobody reads a stale holder; the file itself
    // stays, since removing it would race with a program about to lock it.
    if (::ftruncate(m_fd, 0) != 0) {
        // harmless: the next holder rewrites the details
    }
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
    m_self = {};
}
