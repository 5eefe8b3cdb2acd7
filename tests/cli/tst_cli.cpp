// The companion's commands on a small demo store, run in-process as the
// program would run them, including the refusal of the writing commands
// while a window holds the one-writer lock.

#include "admin/autobackup.h"
#include "cli/clicommand.h"
#include "shell/settingsfiles.h"
#include "store/database.h"
#include "store/writerlock.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

// Holds one command's exit code and everything it wrote to standard output and standard error.
struct Outcome
{
    int code = -1;
    QString out;
    QString err;
};

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_db;
    QString m_seed; // a small demo store made once, copied for every test

    // Adds --db with the current test copy, so the command works on that file; cliAsTyped leaves
    // the arguments exactly as given.
    Outcome cli(const QStringList &args, const QString &input = {})
    {
        return cliAsTyped(args + QStringList{"--db", m_db}, input);
    }

    Outcome cliAsTyped(const QStringList &args, const QString &input = {})
    {
        Outcome o;
        // The command reads the input text as its standard input, for example a password line.
        QString in = input;
        QTextStream out(&o.out), err(&o.err), inStream(&in);
        // The program name goes first, as it would in a real argument list.
        o.code = Cli::run(QStringList{"kesta-cli"} + args, out, err, inStream);
        return o;
    }

    // Reads one number with SQLite directly, read-only and outside the program. It gives -1 when
    // the statement yields no row.
    int rows(const QString &sql)
    {
        sqlite3 *raw = nullptr;
        sqlite3_open_v2(QFile::encodeName(m_db).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &stmt, nullptr);
        const int n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        sqlite3_close(raw);
        return n;
    }

    // Writes straight to the file with SQLite, outside the program, so the commands meet changes
    // they did not make.
    void change(const QString &sql)
    {
        sqlite3 *raw = nullptr;
        sqlite3_open(QFile::encodeName(m_db).constData(), &raw);
        QCOMPARE(sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + "/config"));
        m_db = m_dir.path() + "/seed/KestaData.db";
        // One small demo season is made once with a fixed seed, and the progress on standard error
        // ends at 100%.
        const Outcome made = cli({"demo-data", "--seasons", "1", "--seed", "3", "--scale", "0.005"});
        QVERIFY2(made.code == CliExit::kOk, qPrintable(made.err));
        QVERIFY(made.err.contains("100%"));
        // m_seed keeps this path because init points m_db at a fresh copy before each test.
        m_seed = m_db;
    }

    void init()
    {
        // Removing this folder also clears Backups, so each test starts with no copies and an
        // untouched database.
        QDir(m_dir.path() + "/Kesta").removeRecursively();
        QDir().mkpath(m_dir.path() + "/Kesta/DataBase");
        m_db = m_dir.path() + "/Kesta/DataBase/KestaData.db";
        QVERIFY(QFile::copy(m_seed, m_db));
    }

    void helpNamesEveryCommandAndExitCode()
    {
        const Outcome help = cli({"--help"});
        QCOMPARE(help.code, 0);
        for (const CliCommand &c : Cli::commands()) {
            QVERIFY2(help.out.contains("  " + c.name), qPrintable(c.name));
            QCOMPARE(cli({c.name, "--help"}).code, 0);
        }
        // Each exit code must be listed, indented by two spaces.
        for (const char *code : {"  0 ", "  1 ", "  2 ", "  3 ", "  75 "})
            QVERIFY(help.out.contains(code));
        // An unknown command and an unknown option both end with the usage code.
        QCOMPARE(cli({"frobnicate"}).code, CliExit::kUsage);
        QCOMPARE(cli({"check", "--bogus"}).code, CliExit::kUsage);
    }

    void infoShowsPathsAndCounts()
    {
        const Outcome o = cli({"info"});
        QCOMPARE(o.code, 0);
        QVERIFY(o.out.contains("database\t" + m_db));
        QVERIFY(o.out.contains("backups\t" + m_dir.path() + "/Kesta/Backups"));
        // The Stockin count printed by info equals the one read directly.
        QVERIFY(o.out.contains(QStringLiteral("Stockin\t%1").arg(rows("SELECT COUNT(*) FROM Stockin"))));
    }

    void backupWritesACheckedCopy()
    {
        const Outcome o = cli({"backup"});
        QCOMPARE(o.code, 0);
        const QString copy = o.out.trimmed();
        QVERIFY(copy.startsWith(m_dir.path() + "/Kesta/Backups/KestaData-"));
        // Without --to, the copy goes to Backups beside the database folder as a .db file with the
        // scheduled reason.
        QVERIFY(copy.endsWith("-scheduled.db"));
        // The copy holds as many invoices as StinM has rows.
        QCOMPARE(AutoBackup::summarize(copy, true).invoices, rows("SELECT COUNT(*) FROM StinM"));

        const Outcome elsewhere = cli({"backup", "--to", m_dir.path() + "/usb"});
        QCOMPARE(elsewhere.code, 0);
        QVERIFY(elsewhere.out.startsWith(m_dir.path() + "/usb/"));
    }

    void checkThenRepair()
    {
        QCOMPARE(cli({"check"}).code, CliExit::kOk);
        // Raising one stored balance by 3 makes the books disagree, and check then reports a
        // supplier.
        change("UPDATE SuppAcc SET Balance = Balance + 3 WHERE rowid = 1");
        const Outcome found = cli({"check"});
        QCOMPARE(found.code, CliExit::kDifferences);
        QVERIFY(found.out.contains("Supplier "));

        // repair reads the admin password from the input; a wrong one fails and leaves the
        // difference in place.
        const Outcome wrong = cli({"repair"}, "not the password\n");
        QCOMPARE(wrong.code, CliExit::kFailed);
        QCOMPARE(cli({"check"}).code, CliExit::kDifferences);

        const Outcome fixed = cli({"repair"}, QString(SettingsFiles::kDefaultAdminPassword) + "\n");
        QCOMPARE(fixed.code, CliExit::kOk);
        QCOMPARE(cli({"check"}).code, CliExit::kOk);
        // The repair first makes a copy whose reason is repair, and that copy is listed first.
        QCOMPARE(AutoBackup::list(m_dir.path() + "/Kesta/Backups").first().reason, QString("repair"));
    }

    void restoreBringsBackTheCopy()
    {
        const QString copy = cli({"backup"}).out.trimmed();
        const int suppliers = rows("SELECT COUNT(*) FROM Supplier");
        change("DELETE FROM Supplier");
        // A wrong password refuses the restore, and the emptied table stays empty.
        QCOMPARE(cli({"restore", copy}, "wrong\n").code, CliExit::kFailed);
        QCOMPARE(rows("SELECT COUNT(*) FROM Supplier"), 0);
        const Outcome o = cli({"restore", copy}, QString(SettingsFiles::kDefaultAdminPassword) + "\n");
        QVERIFY2(o.code == 0, qPrintable(o.err));
        QCOMPARE(rows("SELECT COUNT(*) FROM Supplier"), suppliers);
        // restore with no copy named is a usage error.
        QCOMPARE(cli({"restore"}).code, CliExit::kUsage);
    }

    void reportWritesAPdf_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("master list") << QStringList{"rptSupplier"};
        // Reports that need criteria get them here: a period, a supplier or an invoice number.
        QTest::newRow("period") << QStringList{"rptRStockin", "--from", "2025-03-01", "--to", "2026-02-28"};
        QTest::newRow("ledger") << QStringList{"rptSuppAcc", "--supplier", "1"};
        QTest::newRow("invoice") << QStringList{"rptInvVR", "--number", "1"};
    }

    void reportWritesAPdf()
    {
        QFETCH(QStringList, args);
        const QString pdf = m_dir.path() + "/Kesta/out.pdf";
        QFile::remove(pdf);
        const Outcome o = cli(QStringList{"report"} + args + QStringList{"-o", pdf});
        QVERIFY2(o.code == 0, qPrintable(o.err));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A PDF file starts with these five bytes.
        QVERIFY(f.read(5) == "%PDF-");
    }

    void reportRefusesMissingCriteria()
    {
        const QString pdf = m_dir.path() + "/Kesta/out.pdf";
        // A ledger with no supplier and an unknown report name both fail as usage errors, and no
        // file is written.
        QCOMPARE(cli({"report", "rptSuppAcc", "-o", pdf}).code, CliExit::kUsage);
        QCOMPARE(cli({"report", "rptNothing", "-o", pdf}).code, CliExit::kUsage);
        QVERIFY(!QFileInfo::exists(pdf));
    }

    void serverNamedWrongIsRefused_data()
    {
        QTest::addColumn<QString>("settings"); // KVD/database.sys; empty: none
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        // A server named in the settings but given no database is refused as a failure.
        QTest::newRow("settings name a server without a database")
            << "engine=postgresql\nhost=/nowhere\n" << QStringList{"check"} << int(CliExit::kFailed);
        QTest::newRow("settings hold a password")
            << "engine=postgresql\nhost=db\ndatabase=kesta\npassword=secret\n" << QStringList{"info"}
            << int(CliExit::kFailed);
        // A password inside the address is a usage error, while one in the settings file fails the
        // command.
        QTest::newRow("address holds a password")
            << "" << QStringList{"check", "--db", "postgresql://kesta:secret@db/kesta"} << int(CliExit::kUsage);
        QTest::newRow("server not there")
            << "" << QStringList{"repair", "--db", "postgresql://kesta@/kesta?host=/nowhere"} << int(CliExit::kFailed);
    }

    void serverNamedWrongIsRefused()
    {
        QFETCH(QString, settings);
        QFETCH(QStringList, args);
        QFETCH(int, code);
        const QString kvd = m_dir.path() + "/config/Kesta/KVD/";
        QVERIFY(QDir().mkpath(kvd));
        QFile file(kvd + "database.sys");
        if (!settings.isEmpty()) {
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(settings.toUtf8());
            file.close();
        }
        // Whether the default database file exists is recorded first, to show afterwards that the
        // command did not create it.
        const QString home = Database::defaultPath();
        const bool homeExisted = QFileInfo::exists(home);
        // No --db is added, so the target comes only from the settings or the given address; the
        // password line serves repair.
        const Outcome o = cliAsTyped(args, QString(SettingsFiles::kDefaultAdminPassword) + "\n");
        // The settings file is removed before the checks, so a failed check cannot leave it behind
        // for the next row.
        file.remove();
        QCOMPARE(o.code, code);
        QVERIFY(!o.err.isEmpty());
        QVERIFY2(!o.err.contains("secret"), qPrintable(o.err));
        // Never a quiet fall-back to the file this computer would use.
        QCOMPARE(QFileInfo::exists(home), homeExisted);
    }

    void writersWaitForTheWindowReadersDoNot()
    {
        const QString copy = cli({"backup"}).out.trimmed();
        const int suppliers = rows("SELECT COUNT(*) FROM Supplier");
        // With the writer lock held as an open window would hold it, the writing commands must
        // refuse with the locked code.
        WriterLock window(m_db);
        QVERIFY(window.tryLock());
        const QString password = QString(SettingsFiles::kDefaultAdminPassword) + "\n";
        for (const QStringList &args : {QStringList{"restore", copy}, QStringList{"repair"},
                                        QStringList{"demo-data", "--seasons", "1", "--scale", "0.005"}}) {
            const Outcome o = cli(args, password);
            QCOMPARE(o.code, CliExit::kLocked);
            QVERIFY(o.err.contains("open for writing"));
        }
        // The refused commands left the suppliers as they were.
        QCOMPARE(rows("SELECT COUNT(*) FROM Supplier"), suppliers);
        // Backup and the reading commands still run while the lock is held.
        for (const QStringList &args : {QStringList{"backup"}, QStringList{"check"}, QStringList{"info"}})
            QCOMPARE(cli(args).code, CliExit::kOk);
        window.unlock();
        // Once the lock is released, repair runs.
        QCOMPARE(cli({"repair"}, password).code, CliExit::kOk);
    }
};

QTEST_MAIN(TestCli)
#include "tst_cli.moc"
