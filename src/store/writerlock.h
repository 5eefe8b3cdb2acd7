#pragma once

#include <QDateTime>
#include <QString>

// One writing program per database file. The lock is an OS lock on <db>.lock,
// so the kernel drops it when the holder ends in any way, crash included: a
// killed program never leaves a block behind. While held, the file names who
// holds it, so a second copy can tell the clerk where the books are open.
class WriterLock
{
public:
    explicit WriterLock(const QString &databasePath);
    ~WriterLock();
    WriterLock(const WriterLock &) = delete;
    WriterLock &operator=(const WriterLock &) = delete;

    // False when another program (or another WriterLock in this one) holds it,
    // or when the lock file cannot be opened; errorString() then says why.
    bool tryLock();

    struct Holder
    {
        QString user, machine;
        QDateTime started;
        qint64 pid = 0;
    };
    // Who holds it, where known; empty when nobody does or the file is unreadable.
    Holder holder() const;

    bool isLocked() const;
    void unlock();

    // What a refused program tells the clerk, Urdu and English, naming the
    // holder as far as known.
    static QString refusalText(const Holder &holder);

    QString lockFilePath() const { return m_path; }
    QString errorString() const { return m_error; }
    // The last tryLock failed because someone holds the lock (not an I/O error).
    bool heldElsewhere() const { return m_heldElsewhere; }

private:
    QString m_path;
    QString m_error;
    int m_fd = -1;
    bool m_heldElsewhere = false;
    Holder m_self;
};
