/*
 * Tests Login against a test database and a settings folder that init prepares afresh in a
 * temporary directory before every test. attempt matches a typed name against the logins in USR,
 * ignoring case and surrounding blanks, and checks the password against the stored hashes. On
 * success it fills the AppContext session with the user's id, login and rights for each section,
 * and records the trimmed name as the last user in KVD/UserN.sys. Further cases cover upgrading
 * clear-text passwords, checking the first-user form and creating the first user.
 */
#include "shell/appcontext.h"
#include "shell/login.h"
#include "shell/passwords.h"
#include "shell/settingsfiles.h"
#include "testdb.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
void addUser(int uid, const QString &login, const QString &storedPw)
{
    sql("INSERT INTO USR (UID, Login, PW) VALUES (?, ?, ?)", {uid, login, storedPw});
}

void addRights(int uid, int sect, int sv, int dlt, int rpt, int edt)
{
    sql("INSERT INTO UsrRight (UID, Sect, SV, Dlt, Rpt, Edt) VALUES (?, ?, ?, ?, ?, ?)", {uid, sect, sv, dlt, rpt, edt});
}

// Returns the first line of UserN.sys, or an empty string when the file has no lines.
QString lastUserLine(const QString &folder)
{
    QStringList lines;
    SettingsFiles::readLines(folder + "KVD/UserN.sys", &lines, nullptr);
    return lines.value(0);
}
} // namespace

class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void attempt_data();
    void attempt();
    void refusedLoginEmptiesSession();
    void clearTextPasswordIsHashedOnLogin();
    void rightsFollowSections_data();
    void rightsFollowSections();
    void firstUserForm_data();
    void firstUserForm();
    void firstUserGetsEveryRight();

private:
    // One temporary directory serves the whole test object; init prepares the folder again before
    // every test.
    QTemporaryDir m_dir;
    QString m_folder;
    AppContext m_ctx;
};

void TestLogin::init()
{
    openTestDatabase();
    m_folder = m_dir.path() + "/";
    SettingsFiles::StartValues start;
    QString error;
    QVERIFY2(SettingsFiles::prepare(m_folder, &start, &error), qPrintable(error));
    // The context is reset so no session carries over from the previous test.
    m_ctx = AppContext{};
    m_ctx.systemFolderPath = m_folder;
}

void TestLogin::attempt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("uid"); // 0: refused

    QTest::newRow("exact") << "Karim" << "sec ret" << 1;
    QTest::newRow("blanks around the name") << "  Karim  " << "sec ret" << 1;
    QTest::newRow("name in another case") << "KARIM" << "sec ret" << 1;
    QTest::newRow("password case counts") << "Karim" << "Sec ret" << 0;
    QTest::newRow("password is not trimmed") << "Karim" << " sec ret" << 0;
    QTest::newRow("unknown user") << "Nobody" << "sec ret" << 0;
    QTest::newRow("empty password") << "Karim" << "" << 0;
    QTest::newRow("urdu name") << QStringLiteral("احمد") << "x1" << 2;
    // "twin" matches logins 3, 4 and 5 regardless of case; "same" verifies for two of them, so the
    // login is refused, while "other" verifies only for UID 5.
    QTest::newRow("two users verify") << "twin" << "same" << 0;
    QTest::newRow("one of three same-name users verifies") << "twin" << "other" << 5;
}

void TestLogin::attempt()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(int, uid);
    addUser(1, "Karim", Passwords::hash("sec ret"));
    addUser(2, QStringLiteral("احمد"), Passwords::hash("x1"));
    addUser(3, "twin", Passwords::hash("same"));
    addUser(4, "TWIN", Passwords::hash("same"));
    addUser(5, "Twin", Passwords::hash("other"));
    // "before" shows that a refused login leaves the last-user file untouched.
    SettingsFiles::writeLastUser(m_folder, "before");

    const Login::Result r = Login::attempt(m_ctx, name, password);

    QVERIFY(r.error.isEmpty());
    QCOMPARE(r.loggedIn, uid != 0);
    QCOMPARE(m_ctx.session.loggedIn, uid != 0);
    if (uid) {
        QCOMPARE(m_ctx.session.uid, uid);
        QCOMPARE(m_ctx.session.login, scalar("SELECT Login FROM USR WHERE UID=?", {uid}).toString());
        // The saved name is trimmed but keeps the case it was typed in, e.g. "  Karim  " is saved
        // as "Karim".
        QCOMPARE(lastUserLine(m_folder), name.trimmed());
    } else {
        QCOMPARE(lastUserLine(m_folder), QStringLiteral("before"));
    }
}

void TestLogin::refusedLoginEmptiesSession()
{
    addUser(1, "Karim", Passwords::hash("pw"));
    m_ctx.session.login = "Karim";
    QVERIFY(!Login::attempt(m_ctx, "Karim", "wrong").loggedIn);
    QVERIFY(m_ctx.session.login.isEmpty());
    QVERIFY(!m_ctx.session.loggedIn);
}

void TestLogin::clearTextPasswordIsHashedOnLogin()
{
    // A database from before hashing: its clear-text passwords are hashed at
    // the first open and keep working.
    addUser(1, "Old", "plain");
    addUser(2, "Other", "pass2");
    addUser(3, "Blank", "");
    // Before the upgrade, a clear-text password is never compared, so even the right one fails.
    QVERIFY(!Login::attempt(m_ctx, "Old", "plain").loggedIn); // never compared as clear text
    QVERIFY(Login::upgradeClearTextPasswords());
    const QString stored = scalar("SELECT PW FROM USR WHERE UID=1").toString();
    QVERIFY(Passwords::verify(stored, "plain"));
    QVERIFY(Passwords::verify(scalar("SELECT PW FROM USR WHERE UID=2").toString(), "pass2"));
    // An empty password stays empty rather than being hashed.
    QCOMPARE(scalar("SELECT PW FROM USR WHERE UID=3").toString(), QString());
    QVERIFY(!Login::attempt(m_ctx, "Old", "PLAIN").loggedIn);
    QVERIFY(Login::attempt(m_ctx, "Old", "plain").loggedIn);

    // Once marked, clear text written into the table logs nobody in.
    sql("UPDATE USR SET PW='typed' WHERE UID=2");
    // The second call finds the table already marked, returns false and leaves the clear text as
    // it is.
    QVERIFY(!Login::upgradeClearTextPasswords());
    QCOMPARE(scalar("SELECT PW FROM USR WHERE UID=2").toString(), QString("typed"));
    QVERIFY(!Login::attempt(m_ctx, "Other", "typed").loggedIn);
    QVERIFY(Login::attempt(m_ctx, "Old", "plain").loggedIn);
}

void TestLogin::rightsFollowSections_data()
{
    QTest::addColumn<QList<QList<int>>>("rows"); // sect, sv, dlt, rpt, edt
    QTest::addColumn<QList<QList<int>>>("allowed"); // sect, right that must be allowed; every other flag refused

    QTest::newRow("no rows") << QList<QList<int>>{} << QList<QList<int>>{};
    QList<QList<int>> seven;
    for (int s = 1; s <= 7; ++s)
        seven.append({s, 0, 0, 0, 0});
    // Only section 2's report flag and section 7's save and edit flags are set, so the allowed
    // list is {2,2}, {7,0} and {7,3}.
    seven[1] = {2, 0, 0, 1, 0};
    seven[6] = {7, 1, 0, 0, 1};
    QTest::newRow("seven rows") << seven << QList<QList<int>>{{2, 2}, {7, 0}, {7, 3}};
    QTest::newRow("missing sections stay refused")
        << QList<QList<int>>{{3, 1, 1, 0, 0}, {1, 0, 0, 0, 1}} << QList<QList<int>>{{3, 0}, {3, 1}, {1, 3}};
    // Both -1 and 2 count as allowed.
    QTest::newRow("any non-zero value allows") << QList<QList<int>>{{4, -1, 2, 0, 0}} << QList<QList<int>>{{4, 0}, {4, 1}};
}

void TestLogin::rightsFollowSections()
{
    QFETCH(QList<QList<int>>, rows);
    QFETCH(QList<QList<int>>, allowed);
    addUser(1, "u", Passwords::hash("p"));
    addUser(2, "other", Passwords::hash("p"));
    // User 2 holds every right in all seven sections; none of them may show up in user 1's
    // session.
    for (int s = 1; s <= 7; ++s)
        addRights(2, s, 1, 1, 1, 1); // another user's rights must not leak in
    for (const QList<int> &r : rows)
        addRights(1, r[0], r[1], r[2], r[3], r[4]);

    QVERIFY(Login::attempt(m_ctx, "u", "p").loggedIn);
    for (int s = 1; s <= 7; ++s) {
        for (int f = 0; f < 4; ++f) {
            // Right(f) for f from 0 to 3 follows the SV, Dlt, Rpt and Edt columns in that order.
            const bool expected = allowed.contains(QList<int>{s, f});
            QVERIFY2(m_ctx.session.rights.allows(s, Right(f)) == expected,
                     qPrintable(QStringLiteral("section %1 flag %2").arg(s).arg(f)));
        }
    }
}

void TestLogin::firstUserForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("fine") << "Admin" << "pw" << "pw" << true;
    QTest::newRow("blank name") << "   " << "pw" << "pw" << false;
    QTest::newRow("empty password") << "Admin" << "" << "" << false;
    QTest::newRow("mismatch") << "Admin" << "pw" << "pW" << false;
}

void TestLogin::firstUserForm()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(bool, accepted);
    QCOMPARE(Login::checkFirstUser(name, password, confirm).passed(), accepted);
}

void TestLogin::firstUserGetsEveryRight()
{
    QVERIFY(!Login::hasUsers());
    // The name is trimmed to "Admin", the password is stored as a hash, and all seven sections get
    // all four flags.
    const int uid = Login::createFirstUser("  Admin ", "start");
    QVERIFY(Login::hasUsers());
    QCOMPARE(scalar("SELECT Login FROM USR WHERE UID=?", {uid}).toString(), QStringLiteral("Admin"));
    QVERIFY(Passwords::isHash(scalar("SELECT PW FROM USR WHERE UID=?", {uid}).toString()));
    QCOMPARE(scalar("SELECT COUNT(DISTINCT Sect) FROM UsrRight WHERE UID=? AND SV=1 AND Dlt=1 AND Rpt=1 AND Edt=1",
                    {uid}).toInt(), 7);

    // Logging in as "admin" in lower case reaches the user created as "Admin".
    QVERIFY(Login::attempt(m_ctx, "admin", "start").loggedIn);
    for (int s = 1; s <= 7; ++s)
        for (int f = 0; f < 4; ++f)
            QVERIFY(m_ctx.session.rights.allows(s, Right(f)));
}

QTEST_GUILESS_MAIN(TestLogin)
#include "tst_login.moc"
