/*
 * Tests WriterLock with a real second process: run as "--hold <db>", this same program takes the
 * lock in a child, and the tests look at it from the parent. They check that a lock held by
 * another process is refused and its holder named, and that it is taken over once that process is
 * killed. They also check that two locks in one program exclude each other until unlock, that a
 * lock ends with its object, and that an unopenable lock file is refused with a reason.
 */
#include "store/writerlock.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <unistd.h>

// Run as "tst_writerlock --hold <db>" this program takes the lock, says
// "held" and waits to be killed: a real second process for the tests.
static int holdLock(const QString &db)
{
    // On failure the child exits with 3 and never prints "held", so the parent's read in
    // startHolder times out.
    WriterLock lock(db);
    if (!lock.tryLock())
        return 3;
    // stdout is a pipe here and so fully buffered; without the flush the parent would wait out its
    // 10 seconds.
    std::puts("held");
    std::fflush(stdout);
    // The loop never ends, so the lock stays held until the parent kills the child.
    for (;;)
        QThread::sleep(1);
}

class TestWriterLock : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString dbPath() const { return m_dir.filePath("KestaData.db"); }

    void startHolder(QProcess &child)
    {
        // The child is this same executable in hold mode, pointed at the same database path.
        child.start(QCoreApplication::applicationFilePath(), {"--hold", dbPath()});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(10000));
        QCOMPARE(child.readAll().trimmed(), QByteArray("held"));
    }

private slots:
    void anotherProcessHoldsAndIsNamed()
    {
        QProcess child;
        startHolder(child);

        WriterLock mine(dbPath());
        QVERIFY(!mine.tryLock());
        QVERIFY(!mine.isLocked());
        QVERIFY(mine.heldElsewhere());
        // The refusal text must name the holder's machine.
        QVERIFY(WriterLock::refusalText(mine.holder()).contains(mine.holder().machine));
        const WriterLock::Holder h = mine.holder();
        QCOMPARE(h.pid, child.processId());
        QVERIFY(!h.machine.isEmpty());
        QVERIFY(h.started.isValid());
        // The holder's start time must lie within 120 seconds of now, either way.
        QVERIFY(qAbs(h.started.secsTo(QDateTime::currentDateTime())) < 120);

        child.kill(); // SIGKILL: no chance to clean up
        QVERIFY(child.waitForFinished());
        // A killed holder leaves nothing that keeps the lock: the parent takes it at once.
        QVERIFY(mine.tryLock());
        QVERIFY(mine.isLocked());
        QCOMPARE(mine.holder().pid, qint64(::getpid()));
        QVERIFY(QFile::exists(dbPath() + ".lock"));
        // The lock file must grant no read bit to group or others.
        QCOMPARE(QFile(dbPath() + ".lock").permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

    void secondLockInSameProgramRefusedUntilUnlocked()
    {
        WriterLock first(dbPath());
        WriterLock second(dbPath());
        QVERIFY(first.tryLock());
        QVERIFY(first.tryLock()); // asking again while holding is harmless
        QVERIFY(!second.tryLock());
        // The refused lock names this very process, because the same program holds it.
        QCOMPARE(second.holder().pid, qint64(::getpid()));

        first.unlock();
        QVERIFY(!first.isLocked());
        // Once the lock is released, the holder reads as pid 0, not the last owner.
        QCOMPARE(second.holder().pid, qint64(0)); // no stale holder shown
        QVERIFY(second.tryLock());
        QVERIFY(!first.tryLock());
    }

    void lockEndsWithItsObject()
    {
        {
            WriterLock scoped(dbPath());
            QVERIFY(scoped.tryLock());
        }
        WriterLock next(dbPath());
        QVERIFY(next.tryLock());
    }

    void unopenableLockFileIsRefusedWithReason()
    {
        // The parent folders do not exist, so the lock file cannot be created.
        WriterLock lock(m_dir.filePath("no/such/folder/KestaData.db"));
        QVERIFY(!lock.tryLock());
        QVERIFY(!lock.errorString().isEmpty());
        // A file that cannot be opened is an error, not a lock held by someone else.
        QVERIFY(!lock.heldElsewhere());
    }
};

int main(int argc, char **argv)
{
    // Only exactly "--hold <db>" enters helper mode; then QTest never runs in the child.
    if (argc == 3 && std::strcmp(argv[1], "--hold") == 0) {
        QCoreApplication app(argc, argv);
        return holdLock(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestWriterLock tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_writerlock.moc"
