/*
 * Checks the settings folder that SettingsFiles::prepare builds and reads: how a password typed by
 * hand over the first line of KVD/adlg.sys is taken or refused, that the settings files and their
 * folder stay closed to group and others, and that MakerInfo keeps only web addresses from
 * KVD/maker.sys. Each test starts from a freshly prepared sys/ folder inside one temporary
 * directory that lives as long as the test object, so every case sees the files prepare writes and
 * nothing left by an earlier case.
 */
#include "shell/makerinfo.h"
#include "shell/passwords.h"
#include "shell/settingsfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Gives an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty content.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
} // namespace

class TestSettingsFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_folder;

private slots:
    void init()
    {
        // Removing the folder first makes prepare create every file again, so a case never
        // inherits a hashed password or a maker line written by the case before it.
        m_folder = m_dir.path() + "/sys/";
        QDir(m_folder).removeRecursively();
        SettingsFiles::StartValues first;
        QString error;
        QVERIFY2(SettingsFiles::prepare(m_folder, &first, &error), qPrintable(error));
        // A freshly created folder must prepare without a warning; the tests below treat a warning
        // as the sign that a file was refused.
        QVERIFY(first.warning.isEmpty());
    }

    void adminPasswordTypedOverLineOne_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("password"); // empty: refused, the default applies

        // Accepted rows show the rules: only line one counts, blanks around it are trimmed, UTF-8
        // text in any script passes, and 4 to 64 characters is the allowed length with both ends
        // included.
        QTest::newRow("typed by hand") << QByteArray("NewPass1\r\nqorvo\r\n") << "NewPass1";
        QTest::newRow("blanks around it") << QByteArray("  Sardi 9 \n") << "Sardi 9";
        QTest::newRow("urdu") << QString("برف خانہ\r\n").toUtf8() << "برف خانہ";
        QTest::newRow("four characters") << QByteArray("abcd") << "abcd";
        QTest::newRow("sixty-four characters") << QByteArray(64, 'k') << QString(64, 'k');
        // Refused rows: too short or too long, an empty first line, bytes that are not valid UTF-8
        // (Latin-1, UTF-16 with its byte-order mark, raw binary) and control characters.
        QTest::newRow("three characters") << QByteArray("abc\r\n") << "";
        QTest::newRow("sixty-five characters") << QByteArray(65, 'k') << "";
        QTest::newRow("empty") << QByteArray("\r\nqorvo\r\n") << "";
        QTest::newRow("latin-1") << QByteArray("K\xe4lte\r\n") << "";
        QTest::newRow("utf-16") << QByteArray("\xff\xfeK\0a\0l\0t\0e\0\r\0\n\0", 18) << "";
        QTest::newRow("control characters") << QByteArray("pass\x01word\r\n") << "";
        QTest::newRow("binary") << QByteArray("\x00\x9f\xfe\x10garbage", 11) << "";
    }

    void adminPasswordTypedOverLineOne()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, password);
        const QString adlg = m_folder + "KVD/adlg.sys";
        writeAll(adlg, content);

        SettingsFiles::StartValues start;
        QString error;
        QVERIFY2(SettingsFiles::prepare(m_folder, &start, &error), qPrintable(error));
        // On refusal the default password must verify, the warning must name the file in native
        // separators, and the file keeps its bytes.
        if (password.isEmpty()) {
            QVERIFY(Passwords::verify(start.adminPasswordHash, SettingsFiles::kDefaultAdminPassword));
            QVERIFY(start.warning.contains(QDir::toNativeSeparators(adlg)));
            QCOMPARE(readAll(adlg), content); // left for the owner to look at
        } else {
            QVERIFY(start.warning.isEmpty());
            QVERIFY(Passwords::verify(start.adminPasswordHash, password));
            // On acceptance the file is rewritten so that its first line is the same hash handed
            // back in start.
            QStringList lines;
            QVERIFY(SettingsFiles::readLines(adlg, &lines, &error));
            QCOMPARE(lines.value(0), start.adminPasswordHash); // stored hashed from now on
        }
    }

    void settingsFilesAreOwnerOnly()
    {
        // The files are checked for group and other read and write bits only; the folder check
        // adds the execute bits, since on a folder those allow entering it.
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        for (const QString &file : {m_folder + "KVD/adlg.sys", m_folder + "KVD/UserN.sys"})
            QCOMPARE(QFile::permissions(file) & others, QFile::Permissions());
        // Rewriting UserN.sys must not widen the permissions it had after prepare.
        QVERIFY(SettingsFiles::writeLastUser(m_folder, "Karim"));
        QCOMPARE(QFile::permissions(m_folder + "KVD/UserN.sys") & others, QFile::Permissions());
        QCOMPARE(QFile::permissions(m_folder + "KVD") & (others | QFile::ExeGroup | QFile::ExeOther),
                 QFile::Permissions());
    }

    void makerAddressMustBeWeb_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("taken");
        // Only http and https with a host are taken, the scheme matched without regard to case;
        // every other line falls back to the built-in address.
        QTest::newRow("https") << "https://cold.example/help" << true;
        QTest::newRow("http") << "HTTP://cold.example" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("a program") << "/usr/bin/xterm" << false;
        QTest::newRow("another scheme") << "smb://server/share" << false;
        QTest::newRow("no host") << "https://" << false;
    }

    void makerAddressMustBeWeb()
    {
        QFETCH(QString, line);
        QFETCH(bool, taken);
        // The built-in address is loaded before maker.sys is written, so the fallback is known and
        // is itself checked to pass isWebAddress.
        const MakerInfo builtIn = MakerInfo::load(m_folder);
        QVERIFY(MakerInfo::isWebAddress(builtIn.webAddress));
        QVERIFY(SettingsFiles::writeLines(m_folder + "KVD/maker.sys", {line, "Contact line"}, nullptr));
        const MakerInfo info = MakerInfo::load(m_folder);
        QCOMPARE(info.webAddress, taken ? line : builtIn.webAddress);
        // The second line is taken as the contact even when the address line is refused.
        QCOMPARE(info.contact, QString("Contact line"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsFiles)
#include "tst_settingsfiles.moc"
