/*
 * Tests user administration, a user's own password change and the admin password change against a
 * freshly opened test database and a temporary settings folder. Before each test, init empties the
 * folder and lets SettingsFiles::prepare write its start files. It also resets the shared
 * AppContext with the admin hash those files give. Helpers read back the USR and UsrRight rows and
 * the lines of settings files, so the checks compare stored state, not only the returned Refusal.
 * For a user's own change, an empty focus marks success and otherwise names the field to go back
 * to.
 */
#include "admin/adminpassword.h"
#include "admin/useradmin.h"
#include "admin/userpassword.h"
#include "shell/appcontext.h"
#include "shell/login.h"
#include "shell/passwords.h"
#include "shell/settingsfiles.h"
#include "store/queries.h"
#include "testdb.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Every rights row of a user as "sect:sv dlt rpt edt", in Sect order.
QStringList rightsRows(int uid)
{
    // Each row becomes the section, a colon and the four flags; Sect 2 with SV 1, Dlt 0, Rpt 1 and
    // Edt 0 gives "2:1010".
    QSqlQuery q = runQuery("SELECT Sect, SV, Dlt, Rpt, Edt FROM UsrRight WHERE UID=? ORDER BY Sect", {uid});
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1:%2%3%4%5").arg(q.value(0).toInt()).arg(q.value(1).toInt())
                    .arg(q.value(2).toInt()).arg(q.value(3).toInt()).arg(q.value(4).toInt());
    return rows;
}

// Seven all-zero rows, "1:0000" to "7:0000", which are the rows a newly saved user is expected to
// get.
QStringList noRights()
{
    QStringList rows;
    for (int s = 1; s <= 7; ++s)
        rows << QStringLiteral("%1:0000").arg(s);
    return rows;
}

QString storedPw(int uid)
{
    return scalar("SELECT PW FROM USR WHERE UID=?", {uid}).toString();
}

// Reads a settings file through SettingsFiles::readLines without asking for its error text.
QStringList fileLines(const QString &path)
{
    QStringList lines;
    SettingsFiles::readLines(path, &lines, nullptr);
    return lines;
}
} // namespace

class TestUsers : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void newUserGetsNumberHashAndNoRights();
    void blankNameRefused();
    void existingUserKeepsRightsAndPasswordWhenLeftEmpty();
    void existingUserTakesNewPassword();
    void removeTakesRightsAlong();
    void rightsRoundTrip();
    void rightsSaveFillsMissingRowsAndRefusesUnknownUser();

    void userPasswordChange_data();
    void userPasswordChange();
    void secondChangeNeedsTheNewPassword();

    void adminPasswordRefusals_data();
    void adminPasswordRefusals();
    void adminPasswordChangePersists();
    void adminPasswordChangeWithoutZrwFolder();

private:
    QTemporaryDir m_dir;
    QString m_folder;
    AppContext m_ctx;
};

void TestUsers::init()
{
    openTestDatabase();
    m_folder = m_dir.path() + "/";
    // m_dir lives for the whole run, so the folder is emptied to keep files such as a ZRW folder
    // from reaching the next test.
    QDir(m_folder).removeRecursively();
    QDir().mkpath(m_folder);
    SettingsFiles::StartValues start;
    QString error;
    QVERIFY2(SettingsFiles::prepare(m_folder, &start, &error), qPrintable(error));
    // Resetting the context drops any session set by the previous test.
    m_ctx = AppContext{};
    m_ctx.systemFolderPath = m_folder;
    m_ctx.adminPasswordHash = start.adminPasswordHash;
}

void TestUsers::newUserGetsNumberHashAndNoRights()
{
    // The highest UID is 7, so the next user gets 8 and the gaps 3 to 6 are not reused.
    sql("INSERT INTO USR (UID, Login, PW) VALUES (1, 'a', 'x'), (2, 'b', 'y'), (7, 'c', 'z')");
    // The name is trimmed before it is stored, and an empty password is still stored as a hash
    // that verifies against empty text.
    const UserAdmin::SaveResult r = UserAdmin::save("", "  clerk ", "");
    QVERIFY(!r.refusal.shown());
    QCOMPARE(r.uid, 8);
    QCOMPARE(scalar("SELECT Login FROM USR WHERE UID=8").toString(), QString("clerk"));
    QVERIFY(Passwords::isHash(storedPw(8)));
    QVERIFY(Passwords::verify(storedPw(8), ""));
    QCOMPARE(rightsRows(8), noRights());
}

void TestUsers::blankNameRefused()
{
    const UserAdmin::SaveResult r = UserAdmin::save("", "   ", "secret");
    QCOMPARE(r.refusal.text, QString("Enter User Name Please"));
    QCOMPARE(r.refusal.title, QString("Name"));
    QCOMPARE(r.refusal.icon, Messenger::Icon::Critical);
    QCOMPARE(r.refusal.focus, QString("Text3"));
    // With USR empty, the number shown is 1, though nothing was written.
    QCOMPARE(r.uid, 1); // the number is still shown
    QCOMPARE(CountRows("USR", "1=1"), 0);
    QCOMPARE(CountRows("UsrRight", "1=1"), 0);
}

void TestUsers::existingUserKeepsRightsAndPasswordWhenLeftEmpty()
{
    const QString hash = Passwords::hash("old");
    sql("INSERT INTO USR (UID, Login, PW) VALUES (3, 'clerk', ?)", {hash});
    sql("INSERT INTO UsrRight (UID, Sect, SV, Dlt, Rpt, Edt) VALUES (3, 2, 1, 0, 1, 0)");
    // An empty password field keeps the old hash, and renaming leaves the existing rights row as
    // it was.
    const UserAdmin::SaveResult r = UserAdmin::save("3", "manager", "");
    QVERIFY(!r.refusal.shown());
    QCOMPARE(scalar("SELECT Login FROM USR WHERE UID=3").toString(), QString("manager"));
    QCOMPARE(storedPw(3), hash);
    QCOMPARE(rightsRows(3), QStringList{"2:1010"});
}

void TestUsers::existingUserTakesNewPassword()
{
    sql("INSERT INTO USR (UID, Login, PW) VALUES (3, 'clerk', ?)", {Passwords::hash("old")});
    UserAdmin::save("3", "clerk", "New");
    QVERIFY(Passwords::verify(storedPw(3), "New"));
    // Letter case counts, and the save updates the row instead of adding one.
    QVERIFY(!Passwords::verify(storedPw(3), "new"));
    QCOMPARE(CountRows("USR", "1=1"), 1);
}

void TestUsers::removeTakesRightsAlong()
{
    UserAdmin::save("", "one", "1");
    UserAdmin::save("", "two", "2");
    // Removing user 1 deletes his rights rows, while user 2 keeps his seven empty rows.
    UserAdmin::remove(1);
    QCOMPARE(CountRows("USR", "UID=1"), 0);
    QCOMPARE(CountRows("UsrRight", "UID=1"), 0);
    QCOMPARE(rightsRows(2), noRights());
}

void TestUsers::rightsRoundTrip()
{
    UserAdmin::save("", "clerk", "pw");
    UserAdmin::Rights rights{};
    // Rights count sections from 0 and hold the flags in the order save, delete, report, edit,
    // matching SV, Dlt, Rpt and Edt. The session counts sections from 1, so rights[6] is section
    // 7.
    rights[0] = {true, false, true, false};
    rights[6] = {false, true, false, true};
    QVERIFY(UserAdmin::saveRights(1, rights));
    QCOMPARE(UserAdmin::loadRights(1), rights);
    // The session reads what was written, section by section.
    SessionRights session;
    session.load(1);
    QVERIFY(session.allows(1, Right::Save));
    QVERIFY(session.allows(1, Right::Report));
    QVERIFY(!session.allows(1, Right::Delete));
    QVERIFY(session.allows(7, Right::Edit));
    QVERIFY(!session.allows(4, Right::Save));
}

void TestUsers::rightsSaveFillsMissingRowsAndRefusesUnknownUser()
{
    // A user made by an older program with only some of his rows.
    sql("INSERT INTO USR (UID, Login, PW) VALUES (4, 'old', 'x')");
    sql("INSERT INTO UsrRight (UID, Sect, SV, Dlt, Rpt, Edt) VALUES (4, 3, 1, 1, 1, 1)");
    UserAdmin::Rights rights{};
    // Index 4 is section 5 and flag 2 is report, giving "5:0010". The old all-true row for section
    // 3 is overwritten with zeros.
    rights[4][2] = true;
    QVERIFY(UserAdmin::saveRights(4, rights));
    QStringList expected = noRights();
    expected[4] = "5:0010";
    QCOMPARE(rightsRows(4), expected);

    // No user 9 exists, so the save fails and writes no rows.
    QVERIFY(!UserAdmin::saveRights(9, rights));
    QCOMPARE(CountRows("UsrRight", "UID=9"), 0);
}

void TestUsers::userPasswordChange_data()
{
    QTest::addColumn<QString>("oldPw");
    QTest::addColumn<QString>("newPw");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("focus"); // empty: changed
    // This is the password that must verify afterwards: the old one after a refusal, the new one
    // after a change.
    QTest::addColumn<QString>("nowValid");

    QTest::newRow("wrong old") << "Secret" << "n" << "n" << "Text3" << "secret";
    QTest::newRow("old letter case counts") << "SECRET" << "n" << "n" << "Text3" << "secret";
    QTest::newRow("confirmation differs") << "secret" << "n1" << "n2" << "Text2" << "secret";
    QTest::newRow("changed") << "secret" << "n1" << "n1" << "" << "n1";
    // An empty new password is accepted and shown as information.
    QTest::newRow("empty new password") << "secret" << "" << "" << "" << "";
}

void TestUsers::userPasswordChange()
{
    QFETCH(QString, oldPw);
    QFETCH(QString, newPw);
    QFETCH(QString, confirm);
    QFETCH(QString, focus);
    QFETCH(QString, nowValid);
    sql("INSERT INTO USR (UID, Login, PW) VALUES (2, 'clerk', ?)", {Passwords::hash("secret")});
    // Another user with the same password is not touched.
    sql("INSERT INTO USR (UID, Login, PW) VALUES (3, 'other', ?)", {Passwords::hash("secret")});
    m_ctx.session.loggedIn = true;
    m_ctx.session.uid = 2;
    m_ctx.session.login = "clerk";

    const Refusal m = UserPassword::change(m_ctx, oldPw, newPw, confirm);
    QCOMPARE(m.focus, focus);
    QCOMPARE(m.icon, focus.isEmpty() ? Messenger::Icon::Information : Messenger::Icon::Critical);
    QVERIFY(Passwords::verify(storedPw(2), nowValid));
    // Only the session's user has his hash changed.
    QVERIFY(Passwords::verify(storedPw(3), "secret"));
}

void TestUsers::secondChangeNeedsTheNewPassword()
{
    sql("INSERT INTO USR (UID, Login, PW) VALUES (2, 'clerk', ?)", {Passwords::hash("a")});
    m_ctx.session.loggedIn = true;
    m_ctx.session.uid = 2;
    QVERIFY(UserPassword::change(m_ctx, "a", "b", "b").focus.isEmpty());
    // After the change, the old password is refused like any wrong one.
    QCOMPARE(UserPassword::change(m_ctx, "a", "c", "c").focus, QString("Text3"));
    QVERIFY(UserPassword::change(m_ctx, "b", "c", "c").focus.isEmpty());
    // Logging in with the last password shows the stored hash is the one in use.
    QVERIFY(Login::attempt(m_ctx, "clerk", "c").loggedIn);
}

void TestUsers::adminPasswordRefusals_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("newPw");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");

    // The current password differs from the right one only in letter case, and that is enough to
    // refuse it.
    QTest::newRow("wrong current") << "qorvo" << "n" << "n"
                                   << "Previous Admin Password is incorrect. Plz Try Again." << "Text7";
    // The new password and its confirmation differ only in case, which also counts as a mismatch.
    QTest::newRow("confirmation differs") << "Qorvo" << "n" << "N"
                                          << "Confirm password does not match. Retry it please" << "Text8";
}

void TestUsers::adminPasswordRefusals()
{
    QFETCH(QString, current);
    QFETCH(QString, newPw);
    QFETCH(QString, confirm);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    // The ZRW folder exists here, so a refusal that wrote anything would show up as a file in it.
    QDir().mkpath(m_folder + "ZRW");
    const QStringList before = fileLines(m_folder + "KVD/adlg.sys");
    const QString hashBefore = m_ctx.adminPasswordHash;

    const Refusal m = AdminPassword::change(m_ctx, current, newPw, confirm);
    QCOMPARE(m.text, text);
    QCOMPARE(m.title, QString("Password"));
    QCOMPARE(m.focus, focus);
    QCOMPARE(m_ctx.adminPasswordHash, hashBefore);
    QCOMPARE(fileLines(m_folder + "KVD/adlg.sys"), before);
    QVERIFY(!QFile::exists(m_folder + "ZRW/adlg.sys"));
}

void TestUsers::adminPasswordChangePersists()
{
    QDir().mkpath(m_folder + "ZRW");
    const QString oldHash = m_ctx.adminPasswordHash;
    // The current password matches the hash written by prepare, so the change goes through.
    const Refusal m = AdminPassword::change(m_ctx, "Qorvo", "Nieuw", "Nieuw");
    QCOMPARE(m.text, QString("Login Changed"));
    QCOMPARE(m.title, QString("Login"));
    QVERIFY(AdminPassword::opens(m_ctx, "Nieuw"));
    QVERIFY(!AdminPassword::opens(m_ctx, "Qorvo"));

    // Line 1 of KVD holds the new hash, the second line stays; the next start reads it.
    const QStringList kvd = fileLines(m_folder + "KVD/adlg.sys");
    QCOMPARE(kvd.size(), 2);
    QCOMPARE(kvd[0], m_ctx.adminPasswordHash);
    // The second line of KVD keeps its earlier text.
    QCOMPARE(kvd[1], QString("qorvo"));
    SettingsFiles::StartValues start;
    QString error;
    // Running prepare again reads the new hash back from the folder, as the next start would.
    QVERIFY2(SettingsFiles::prepare(m_folder, &start, &error), qPrintable(error));
    QVERIFY(Passwords::verify(start.adminPasswordHash, "Nieuw"));

    // ZRW records old and new, hashed.
    QCOMPARE(fileLines(m_folder + "ZRW/adlg.sys"), (QStringList{oldHash, m_ctx.adminPasswordHash}));
}

void TestUsers::adminPasswordChangeWithoutZrwFolder()
{
    // Without a ZRW folder the change still succeeds and does not create one; the empty new
    // password then opens.
    const Refusal m = AdminPassword::change(m_ctx, "Qorvo", "", "");
    QCOMPARE(m.icon, Messenger::Icon::Information);
    QVERIFY(!QFileInfo::exists(m_folder + "ZRW"));
    QVERIFY(AdminPassword::opens(m_ctx, ""));
}

QTEST_GUILESS_MAIN(TestUsers)
#include "tst_users.moc"
