/*
 * Implements the scoped hold on the database that commands take. WriteAccess takes the one-writer
 * file lock and then opens the connection, while ReadAccess only opens it; each destructor closes
 * the connection only if its constructor opened it. Commands build one on the stack and return
 * early when granted() is false.
 */
#include "cli/writeaccess.h"

#include "store/database.h"

#include <QDir>
#include <QFileInfo>

WriteAccess::WriteAccess(CliContext &context, bool open) : m_lock(context.databasePath)
{
    // A server orders its writers itself; the lock guards a file only.
    const bool server = context.target.isServer();
    // The database's folder is made before locking, which lets a first run create a database in a
    // folder that does not exist yet.
    if (!server)
        QDir().mkpath(QFileInfo(context.databasePath).absolutePath());
    if (!server && !m_lock.tryLock()) {
        const WriterLock::Holder h = m_lock.holder();
        *context.err << "The database " << context.databasePath << " is open for writing";
        // Holder details are printed only when the lock names a user or a process.
        if (!h.user.isEmpty() || h.pid != 0)
            *context.err << " by " << h.user << " on " << h.machine << " (process " << h.pid << ", since "
                         << h.started.toString(Qt::ISODate) << ")";
        *context.err << ". Close the program and try again.\n";
        // The lock's own error text is added only when no holder process is known.
        if (!m_lock.errorString().isEmpty() && h.pid == 0)
            *context.err << m_lock.errorString() << "\n";
        // A held lock gives 75 so a job can try later; a failed open leaves the refusal at kFailed
        // (3).
        m_refusal = CliExit::kLocked;
        return;
    }
    if (open) {
        m_opened = Cli::openDatabase(context);
        if (!m_opened)
            return;
    }
    m_granted = true;
}

WriteAccess::~WriteAccess()
{
    // With open false, or after a failed open, the destructor leaves the database alone.
    if (m_opened)
        Database::close();
}

ReadAccess::ReadAccess(CliContext &context)
{
    // For a file target, a missing file is reported here instead of being passed to open.
    if (!context.target.isServer() && !QFileInfo::exists(context.databasePath)) {
        *context.err << "There is no database at " << context.databasePath << "\n";
        return;
    }
    m_granted = Cli::openDatabase(context);
}

ReadAccess::~ReadAccess()
{
    if (m_granted)
        Database::close();
}
