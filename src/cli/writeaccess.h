#pragma once

#include "cli/clicommand.h"
#include "store/writerlock.h"

// A writing command's hold on the database: the one-writer lock, then the
// connection. Refused while a window or another writer holds the lock.
class WriteAccess
{
public:
    explicit WriteAccess(CliContext &context, bool open = true);
    ~WriteAccess();
    WriteAccess(const WriteAccess &) = delete;
    WriteAccess &operator=(const WriteAccess &) = delete;

    bool granted() const { return m_granted; }
    // The exit code to return when not granted (75 when locked).
    int refusal() const { return m_refusal; }

private:
    WriterLock m_lock;
    bool m_granted = false;
    bool m_opened = false;
    int m_refusal = CliExit::kFailed;
};

// Opens the database for a reading command and closes it at the end.
class ReadAccess
{
public:
    explicit ReadAccess(CliContext &context);
    ~ReadAccess();
    ReadAccess(const ReadAccess &) = delete;
    ReadAccess &operator=(const ReadAccess &) = delete;

    bool granted() const { return m_granted; }

private:
    bool m_granted = false;
};
