// Automatic copies: each trigger leaves a checked copy, pruning follows the
// retention rule, a restore brings back exactly what the copy held, and a
// damaged file is refused before anything is written into it.

#include "admin/autobackup.h"
#include "admin/dataclear.h"
#include "admin/statementconsole.h"
#include "store/database.h"
#include "store/dberror.h"
#include "store/dbfile.h"
#include "store/queries.h"

#include "testdb.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

// Fixed instant that init hands to AutoBackup as its clock, so copy names are predictable: it
// formats as the 20260615-183000 part of the expected names.
const QDateTime kNow(QDate(2026, 6, 15), QTime(18, 30, 0));

// Reasons come out in the order AutoBackup::list gives; the list is empty when the folder has no
// recognised copies.
QStringList reasonsIn(const QString &folder)
{
    QStringList reasons;
    for (const AutoBackup::Copy &c : AutoBackup::list(folder))
        reasons << c.reason;
    return reasons;
}

// SHA-256 of the whole file, compared before and after an operation to prove not one byte was
// written.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Any insert here changes the books, so the tests use it as the change that should be noticed or
// copied.
void addSupplier(int id)
{
    sql("INSERT INTO Supplier (SID, SName, SAddress, Contact, Balance) VALUES (?, ?, '..', '00', 0)",
        {id, QStringLiteral("سپلائر %1").arg(id)});
}

// An empty file named as an automatic copy taken at when.
void touchCopy(const QString &folder, const QDateTime &when, const QString &reason = "daily")
{
    // The name follows the pattern KestaData-<yyyyMMdd-HHmmss>-<reason>.db; an hour of 09:00 with
    // the default reason gives ...-090000-daily.db, and AutoBackup::list reads the time and reason
    // back from it.
    QFile f(folder + "/KestaData-" + when.toString("yyyyMMdd-HHmmss") + "-" + reason + ".db");
    QVERIFY(f.open(QIODevice::WriteOnly));
}

} // namespace

// Every test gets an empty folder tree and a database at Kesta/DataBase/KestaData.db, with copies
// expected in the sibling Kesta/Backups.
class TestBackups : public QObject
{
    Q_OBJECT

private:
    // One temporary directory for the whole class; init empties it before each test rather than
    // making a new one.
    QTemporaryDir m_dir;
    QString m_db;
    QString m_backups;

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // removeRecursively deletes the directory itself, so mkpath must rebuild the path down to
        // DataBase before the open; the Backups folder is left for AutoBackup to create.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path() + "/Kesta/DataBase");
        m_db = m_dir.path() + "/Kesta/DataBase/KestaData.db";
        m_backups = m_dir.path() + "/Kesta/Backups";
        // With a fixed clock, both the names and dailyDue depend only on kNow.
        AutoBackup::setClock([] { return kNow; });
        QString error;
        QVERIFY2(Database::open(m_db, &error), qPrintable(error));
    }

    void cleanup()
    {
        // The clock and the upgrade hook are process-wide, so they are reset here to keep one
        // test's settings out of the next.
        Database::close();
        AutoBackup::setClock({});
        Database::setBeforeUpgrade({});
    }

    void copiesSitBesideTheDatabaseFolderNamedByTimeAndReason()
    {
        // The two expectations differ: with a database inside Kesta/DataBase, copies go one level
        // up beside that folder, while /srv/books/shop.db gets a Backups folder in its own
        // directory.
        QCOMPARE(AutoBackup::folder(), m_backups);
        QCOMPARE(AutoBackup::folderFor("/srv/books/shop.db"), QString("/srv/books/Backups"));
        // No copy exists yet, so a daily copy is due; right after one is made at kNow it is not.
        QVERIFY(AutoBackup::dailyDue(m_backups));
        QString error;
        const QString copy = AutoBackup::make(AutoBackup::Reason::Daily, &error);
        QCOMPARE(copy, m_backups + "/KestaData-20260615-183000-daily.db");
        // All group and other read and write bits must be clear, leaving the copy to its owner.
        QCOMPARE(QFileInfo(copy).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        QVERIFY(!AutoBackup::dailyDue(m_backups));
        // A second copy in the same second keeps the first.
        const QString again = AutoBackup::make(AutoBackup::Reason::Daily, &error);
        // A second copy in the same second gets a -2 suffix instead of replacing the first.
        QCOMPARE(again, m_backups + "/KestaData-20260615-183000-daily-2.db");
        QVERIFY(DbFile::problem(again, DbFile::Check::Full).isEmpty());
        // Hidden is included because unfinished parts are dot-named files; none may remain after a
        // copy completes.
        QVERIFY(QDir(m_backups).entryList({"*.part"}, QDir::Files | QDir::Hidden).isEmpty());
    }

    void everyRiskyChangeIsPrecededByACopy()
    {
        addSupplier(1);
        // A read leaves the books as they are, so no copy is taken.
        StatementConsole::run("SELECT * FROM Supplier");
        QCOMPARE(reasonsIn(m_backups), QStringList());
        QVERIFY(StatementConsole::run("UPDATE Supplier SET Contact='1'").ok());
        QCOMPARE(reasonsIn(m_backups), QStringList{"console"});

        // Value-initialised Ticks start all false, so only Expenses is cleared.
        DataClear::Ticks ticks{};
        ticks[DataClear::Expenses] = true;
        DataClear::run(ticks);
        // Exactly one clearing copy, for the one run.
        QCOMPARE(reasonsIn(m_backups).count("clearing"), 1);

        QString error;
        QVERIFY(AutoBackup::beforeChange(AutoBackup::Reason::Repair, &error));
        QVERIFY(reasonsIn(m_backups).contains("repair"));
    }

    void aConsoleWriteIsRefusedWhenNoCopyCanBeMade()
    {
        addSupplier(1);
        // A file where the folder should be: no copy, so no write.
        QFile blocker(m_backups);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const StatementConsole::Outcome out = StatementConsole::run("DELETE FROM Supplier");
        QVERIFY(!out.error.isEmpty());
        // The delete was refused before it touched the table.
        QCOMPARE(CountRows("Supplier", "1=1"), 1);
        DataClear::Ticks ticks{};
        ticks[DataClear::Suppliers] = true;
        // clicked adds the boxes linked to Suppliers, so run is tried on the full set and must
        // throw, because its copy fails, before emptying anything.
        DataClear::clicked(DataClear::Suppliers, ticks);
        QVERIFY_THROWS_EXCEPTION(DbError, DataClear::run(ticks));
        QCOMPARE(CountRows("Supplier", "1=1"), 1);
    }

    void aSchemaUpgradeIsPrecededByACopy()
    {
        // Closed first so the raw handle below creates Old.db with no application connection open.
        Database::close();
        // A database as the first release left it: the first migration only.
        const QString old = m_dir.path() + "/Kesta/DataBase/Old.db";
        // The version-1 database is rebuilt from the first migration script plus a schema_version
        // table holding 1, which the open below must upgrade.
        QFile script(":/store/migrations/0001_schema.sql");
        QVERIFY(script.open(QIODevice::ReadOnly));
        sqlite3 *raw = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(old).constData(), &raw), SQLITE_OK);
        const QByteArray text = script.readAll()
                                + "\nCREATE TABLE schema_version (version INTEGER NOT NULL);"
                                  " INSERT INTO schema_version VALUES (1);";
        QCOMPARE(sqlite3_exec(raw, text.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);

        // Arms the copy taken before a migration; the open that follows migrates and so leaves one
        // copy tagged upgrade.
        AutoBackup::copyBeforeUpgrades();
        QString error;
        QVERIFY2(Database::open(old, &error), qPrintable(error));
        QCOMPARE(reasonsIn(m_backups), QStringList{"upgrade"});
        // The copy still reports schema version 1, so it was taken before the migration ran, not
        // after.
        const AutoBackup::Summary s = AutoBackup::summarize(AutoBackup::list(m_backups).first().path, true);
        QCOMPARE(s.schemaVersion, 1);
        // Opening it again upgrades nothing and copies nothing.
        QVERIFY(Database::open(old, &error));
        // The schema is already current, so no upgrade runs and the count stays at one.
        QCOMPARE(reasonsIn(m_backups).size(), 1);
    }

    void closingCopyOnlyWhenTheBooksChanged()
    {
        // markClean sets the baseline that changedSinceMark compares against.
        AutoBackup::markClean();
        QVERIFY(!AutoBackup::changedSinceMark());
        // Working tables are not the books.
        sql("CREATE TEMP TABLE Scratch (a)");
        sql("INSERT INTO Scratch VALUES (1)");
        QVERIFY(!AutoBackup::changedSinceMark());
        addSupplier(7);
        QVERIFY(AutoBackup::changedSinceMark());
    }

    // Pruning expected: ten newest kept, then the newest of each day to 14 days, of each week to 8
    // weeks, of each month to 24 months.
    void pruningKeepsTenDailyWeeklyAndMonthly()
    {
        Database::close();
        QDir().mkpath(m_backups);
        // Two copies a day (09:00 and 17:00) for three years up to today.
        for (int d = 0; d < 3 * 365; ++d) {
            const QDate day = kNow.date().addDays(-d);
            touchCopy(m_backups, QDateTime(day, QTime(9, 0)));
            touchCopy(m_backups, QDateTime(day, QTime(17, 0)), "closing");
        }
        // The name does not follow the copy pattern, so prune must leave it.
        QFile other(m_backups + "/my own copy.db");
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();

        AutoBackup::prune(m_backups, kNow);
        QSet<QDateTime> kept;
        for (const AutoBackup::Copy &c : AutoBackup::list(m_backups))
            kept.insert(c.when);
        const QDate today = kNow.date();
        // has checks whether the copy from daysAgo days back at the given hour survived.
        auto has = [&](int daysAgo, int hour) { return kept.contains(QDateTime(today.addDays(-daysAgo), QTime(hour, 0))); };

        // The ten newest: both of the last five days.
        for (int d = 0; d < 5; ++d)
            QVERIFY(has(d, 9) && has(d, 17));
        // Then the newest of each of 14 days only.
        for (int d = 5; d < 14; ++d)
            QVERIFY2(has(d, 17) && !has(d, 9), qPrintable(QString::number(d)));
        // Older: the newest copy of each week for 8 weeks, then of each month
        // for 24 months, and nothing older.
        QSet<QString> months;
        // Each copy 14 or more days old must be its day's 17:00 copy, newer than 24 months, and
        // either a Sunday (Qt's day 7) or a month's last day.
        for (const QDateTime &w : kept) {
            const qint64 age = w.date().daysTo(today);
            if (age < 14)
                continue;
            QCOMPARE(w.time(), QTime(17, 0));
            QVERIFY2(w.date() > today.addMonths(-24), qPrintable(w.toString()));
            // Every day holds copies, so the newest copy of a month sits on the month's last day.
            const bool monthEnd = w.date().day() == w.date().daysInMonth();
            if (age < 56 && !monthEnd) {
                // Not the newest of its month, so kept as the newest of its week.
                QCOMPARE(w.date().dayOfWeek(), 7);
            } else if (age >= 56) {
                QVERIFY2(monthEnd, qPrintable(w.toString()));
                months.insert(w.toString("yyyy-MM"));
            }
        }
        // Every whole week between 2 and 8 weeks back is there.
        for (QDate sunday = today.addDays(-14); sunday.daysTo(today) < 56; sunday = sunday.addDays(-1)) {
            // Only Sundays 20 or more days back are required here; nearer Sundays are covered by
            // the daily rule.
            if (sunday.dayOfWeek() == 7 && sunday.daysTo(today) >= 20)
                QVERIFY2(kept.contains(QDateTime(sunday, QTime(17, 0))), qPrintable(sunday.toString()));
        }
        // At least 20 distinct months must remain from the up to 24 the rule allows.
        QVERIFY(months.size() >= 20);
        QVERIFY(QFileInfo::exists(m_backups + "/my own copy.db"));
    }

    void restoreRoundTrip()
    {
        addSupplier(1);
        QString error;
        const QString copy = AutoBackup::make(AutoBackup::Reason::Daily, &error);
        QVERIFY2(!copy.isEmpty(), qPrintable(error));
        addSupplier(2);

        // Another writer left unfinished pages in -wal beside the live file.
        {
            sqlite3 *raw = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(m_db).constData(), &raw), SQLITE_OK);
            // With checkpoint on close switched off, the row for SID 3 is left only in the -wal
            // file when this handle closes.
            int off = 1;
            sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &off);
            QCOMPARE(sqlite3_exec(raw, "INSERT INTO Supplier (SID, SName) VALUES (3, 'x')", nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(raw);
        }
        // All three rows show, SID 3 read from the -wal, before the restore.
        QVERIFY(CountRows("Supplier", "1=1") == 3);

        QList<int> steps;
        // The callback collects progress steps so the test can check their order and final value.
        QVERIFY2(AutoBackup::restore(copy, &error, [&](int p) { steps << p; }), qPrintable(error));
        // Only SID 1 remains: the copy predates supplier 2, and the leftover -wal row 3 must not
        // be replayed onto the restored file.
        QCOMPARE(column("SELECT SID FROM Supplier ORDER BY SID"), QStringList{"1"});
        QVERIFY(DbFile::problem(m_db, DbFile::Check::Full).isEmpty());
        // Progress never goes back and ends at 100.
        QVERIFY(std::is_sorted(steps.cbegin(), steps.cend()));
        QCOMPARE(steps.last(), 100);
        // The books as they stood before the restore were copied first.
        const QStringList reasons = reasonsIn(m_backups);
        QVERIFY(reasons.contains("restore"));
        // The test takes the first listed copy as the one made just before the restore and expects
        // it to summarise with no problem.
        const AutoBackup::Copy before = AutoBackup::list(m_backups).first();
        QCOMPARE(AutoBackup::summarize(before.path, true).problem, QString());
        // Writing goes on normally.
        addSupplier(4);
        // One row from the restore plus the new supplier 4 makes 2.
        QCOMPARE(CountRows("Supplier", "1=1"), 2);
    }

    void restoreRefusesWhatIsNotSoundBooks_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not a database") << QByteArray("hello, this is text");
        // The text "other" is a marker: the test turns it into a real SQLite file that lacks the
        // books' tables.
        QTest::newRow("another program's database") << QByteArray("other");
    }

    void restoreRefusesWhatIsNotSoundBooks()
    {
        QFETCH(QByteArray, content);
        addSupplier(1);
        const QString path = m_dir.path() + "/candidate.db";
        // Any other content is written 500 times over, so a 19-byte text becomes 9500 bytes of
        // non-database data.
        if (content == "other") {
            sqlite3 *raw = nullptr;
            sqlite3_open(QFile::encodeName(path).constData(), &raw);
            sqlite3_exec(raw, "CREATE TABLE notes (t TEXT)", nullptr, nullptr, nullptr);
            sqlite3_close(raw);
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content.repeated(500));
        }
        QString error;
        // The restore fails with a reason, the live books still hold their one supplier, and no
        // pre-restore copy is taken, so the candidate is checked before anything else happens.
        QVERIFY(!AutoBackup::restore(path, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(CountRows("Supplier", "1=1"), 1);
        QVERIFY(reasonsIn(m_backups).isEmpty());
    }

    void summaryTellsWhatACopyHolds()
    {
        sql("INSERT INTO StinM (InvNo, Dat, SID, CID) VALUES (1, '2026-05-01', 1, 1), (2, '2026-05-02', 1, 1)");
        sql("INSERT INTO SuppAcc (RNDT, SNO, Dat, SID, AmtDue) VALUES ('K1', 1, '2026-06-10', 1, 5)");
        QString error;
        // The copy is taken straight after the inserts, so its summary must show those rows.
        const AutoBackup::Summary s = AutoBackup::summarize(AutoBackup::make(AutoBackup::Reason::Daily, &error), false);
        QVERIFY(s.readable);
        // Two StinM rows count as two invoices; no IssM rows means no issues; one SuppAcc row is
        // one ledger entry.
        QCOMPARE(s.invoices, 2);
        QCOMPARE(s.issues, 0);
        QCOMPARE(s.ledgerEntries, 1);
        // newest is the latest date among these rows, the SuppAcc date being later than both
        // invoice dates.
        QCOMPARE(s.newest, QDate(2026, 6, 10));
    }

    void aDamagedFileIsRefusedAndLeftAsItWas()
    {
        // 300 suppliers make the file large enough that the blocks overwritten below hold real
        // data.
        for (int i = 1; i <= 300; ++i)
            addSupplier(i);
        // Closed so no application connection holds the file while it is damaged.
        Database::close();
        {
            QFile f(m_db);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const qint64 page = 4096;
            // Blocks 3 to 7 of 4096 bytes, byte offsets 12288 to 32767, are filled with one
            // constant byte.
            for (int p = 3; p < 8; ++p) {
                f.seek(p * page);
                f.write(QByteArray(page, char(0x5a)));
            }
        }
        const QByteArray before = fileHash(m_db);
        QString error;
        bool damaged = false;
        // The open must fail and report damage without any recovery that would write into the
        // file; the unchanged hash below proves this.
        QVERIFY(!Database::open(m_db, &error, &damaged));
        QVERIFY(damaged);
        QVERIFY(!error.isEmpty());
        QCOMPARE(fileHash(m_db), before);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestBackups)
#include "tst_backups.moc"
