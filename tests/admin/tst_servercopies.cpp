// Copies of books kept on a server: made by the dump program into the
// Backups folder beside the settings, read back before they are kept, and
// put back whole or not at all. Runs against the test server only.

#include "admin/autobackup.h"
#include "admin/databasecopy.h"
#include "admin/servercopy.h"
#include "store/database.h"
#include "store/queries.h"

#include "testdb.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Adds one supplier with a zero balance and a name made of non-ASCII text followed by the id, so
// rows differ by name as well as SID.
void addSupplier(int id)
{
    sql("INSERT INTO Supplier (SID, SName, SAddress, Contact, Balance) VALUES (?, ?, '..', '00', 0)",
        {id, QStringLiteral("سپلائر %1").arg(id)});
}

// Returns the SIDs as strings in ascending order, so results compare directly with lists such as
// {"1", "2"}.
QStringList suppliers()
{
    return column("SELECT SID FROM Supplier ORDER BY SID");
}
} // namespace

class TestServerCopies : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (!testOnServer())
            QSKIP("copies by the dump program need the test server");
        QVERIFY(m_settings.isValid());
        // Pointing the configuration home at the temporary folder puts AutoBackup::folder() under
        // it, as the first test checks.
        qputenv("XDG_CONFIG_HOME", m_settings.path().toUtf8());
        openTestDatabase();
    }

    // Closing here lets the next init open the test database afresh.
    void cleanup() { Database::close(); }

    void copyIsKeptBesideTheSettingsAndReadsBack()
    {
        addSupplier(1);
        QString error;
        const QString copy = AutoBackup::make(AutoBackup::Reason::Console, &error);
        QVERIFY2(!copy.isEmpty(), qPrintable(error));
        QCOMPARE(QFileInfo(copy).absolutePath(), m_settings.path() + "/Kesta/Backups");
        QVERIFY(copy.endsWith("-console.dump"));
        // Neither the group nor others may read the copy.
        QCOMPARE(QFileInfo(copy).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
        const QList<AutoBackup::Copy> listed = AutoBackup::list(AutoBackup::folder());
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().path, copy);
        // An empty problem text means the copy was read back without complaint.
        QCOMPARE(ServerCopy::problem(copy), QString());
        // The manual copy goes the same way, in the dump's format.
        const DatabaseCopy::Result manual = DatabaseCopy::makeCopy(m_settings.path() + "/manual", QDate(2026, 6, 15));
        QVERIFY2(manual.ok, qPrintable(manual.error));
        // The manual copy is named after the day passed in, in day-month-year form.
        QVERIFY(manual.path.endsWith("15-Jun-2026.dump"));
        QCOMPARE(ServerCopy::problem(manual.path), QString());
    }

    void restoreBringsBackWhatTheCopyHeld()
    {
        addSupplier(1);
        addSupplier(2);
        QString error;
        const QString copy = AutoBackup::make(AutoBackup::Reason::Picked, &error);
        QVERIFY2(!copy.isEmpty(), qPrintable(error));
        // The books change after the copy: one supplier is deleted and another added, so the
        // result shows that both changes are undone.
        sql("DELETE FROM Supplier WHERE SID=1");
        addSupplier(3);

        QVERIFY2(AutoBackup::restore(copy, &error), qPrintable(error));
        QCOMPARE(suppliers(), (QStringList{"1", "2"}));
        // The books as they were went into a copy first.
        QVERIFY(AutoBackup::list(AutoBackup::folder()).first().reason == "restore");
        // The reopened connection posts again.
        addSupplier(4);
        QCOMPARE(suppliers(), (QStringList{"1", "2", "4"}));
    }

    void unreadableCopyIsRefusedAndChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("cut short") << QByteArray("PGDMP") << ".dump";
        QTest::newRow("not a dump") << QByteArray("SQLite format 3") << ".dump";
        QTest::newRow("a file's copy") << QByteArray("SQLite format 3") << ".db";
    }

    void unreadableCopyIsRefusedAndChangesNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, suffix);
        addSupplier(5);
        // The name has the shape of an automatic copy, so only the content and the suffix make it
        // unreadable.
        const QString bad = m_settings.path() + "/KestaData-20260615-183000-daily" + suffix;
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        QString error;
        QVERIFY(!AutoBackup::restore(bad, &error));
        QVERIFY(!error.isEmpty());
        // Supplier 5 alone remains, so the refused restore replaced nothing.
        QCOMPARE(suppliers(), QStringList{"5"});
    }

    void aSchemaUpgradeIsPrecededByACopy()
    {
        addSupplier(6);
        // The books as the release before the last migration left them.
        sql("DROP INDEX ix_stockin_open_stock, ix_stockin_received, ix_stockissue_issued, ix_suppacc_rent");
        sql("DELETE FROM schema_version WHERE version = 8");
        // The target is read while the connection is still open and is used below to reopen after
        // closing.
        const DbTarget server = ServerCopy::openTarget();
        Database::close();

        // Arms a copy before upgrades; the empty setBeforeUpgrade at the end clears it again.
        AutoBackup::copyBeforeUpgrades();
        QString error;
        QVERIFY2(Database::open(server, &error), qPrintable(error));
        // Keeps only copies whose reason is upgrade, since copies from earlier tests stay in the
        // shared folder.
        const auto upgradeCopies = [] {
            QStringList paths;
            for (const AutoBackup::Copy &c : AutoBackup::list(AutoBackup::folder()))
                if (c.reason == QLatin1String("upgrade"))
                    paths << c.path;
            return paths;
        };
        const QStringList copies = upgradeCopies();
        QCOMPARE(copies.size(), 1);
        QCOMPARE(ServerCopy::problem(copies.first()), QString());
        // Version 8 again, with the supplier kept, shows that the migration ran after the copy
        // without losing rows.
        QCOMPARE(Database::schemaVersion(), 8);
        QCOMPARE(suppliers(), QStringList{"6"});
        // Up to date, the next open copies nothing.
        QVERIFY2(Database::open(server, &error), qPrintable(error));
        QCOMPARE(upgradeCopies(), copies);
        Database::setBeforeUpgrade({});
    }

private:
    // Created once for the whole run, so every test shares this settings folder and the copies
    // made in it accumulate.
    QTemporaryDir m_settings;
};

QTEST_MAIN(TestServerCopies)
#include "tst_servercopies.moc"
