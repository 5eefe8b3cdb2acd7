/*
 * Decides logins, upgrades clear-text passwords to hashes once per database, and creates the first
 * user. Each of these writes runs inside a TransactionGuard that is committed explicitly. attempt
 * logs in only when exactly one USR row's hash verifies, and it fills the session after the
 * edit-log entry is committed. A pre-hash database needs upgradeClearTextPasswords first, since
 * attempt never accepts clear text.
 */
#include "shell/login.h"

#include "shell/appcontext.h"
#include "shell/passwords.h"
#include "shell/settingsfiles.h"
#include "store/dberror.h"
#include "store/editlog.h"
#include "store/queries.h"
#include "store/transaction.h"
#include "shell/shelltexts.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlQuery>

namespace Login {

namespace {
// One verified USR row: its UID and the login as stored, whose letter case may differ from what
// was typed.
struct Match
{
    int uid;
    QString login;
};
} // namespace

Result attempt(AppContext &ctx, const QString &typedName, const QString &password)
{
    Result result;
    const QString name = typedName.trimmed();
    QList<Match> matches;
    try {
        // Login is a NOCASE column, so the comparison ignores letter case.
        QSqlQuery q = runQuery("SELECT UID, Login, PW FROM USR WHERE Login=?", {name});
        while (q.next()) {
            const QString stored = q.value(2).toString();
            // A value that is not a hash never verifies: clear text in the
            // table is someone's tampering, not a password.
            if (Passwords::verify(stored, password))
                matches.append({q.value(0).toInt(), q.value(1).toString()});
        }
        q.finish();
        TransactionGuard guard;
        // Two matches mean two logins equal apart from case whose hashes both verify, for example
        // "ali" and "Ali" with one password; this is refused like a wrong password.
        if (matches.size() != 1) {
            // Only a total miss clears the session; an ambiguous match leaves the earlier login
            // and actor as they were.
            if (matches.isEmpty()) {
                ctx.session.login.clear();
                ctx.session.loggedIn = false;
                EditLog::setActor({});
            }
            // The name as typed: it may be nobody's.
            EditLog::record(EditLog::Action::RefusedLogin, EditLog::Kind::User, name,
                            QString(ShellTexts::kLoginRefusedLog).arg(name));
            guard.commit();
            return result;
        }
        const Match &m = matches.first();
        EditLog::setActor(m.login);
        EditLog::record(EditLog::Action::Login, EditLog::Kind::User, QString::number(m.uid),
                        QString(ShellTexts::kLoggedInLog).arg(m.login));
        guard.commit();
        // The session changes only after the commit, so a DbError thrown by the log leaves the
        // login and rights unchanged.
        ctx.session.rights.load(m.uid);
        ctx.session.uid = m.uid;
        ctx.session.login = m.login;
        ctx.session.loggedIn = true;
    } catch (const DbError &e) {
        result.error = e.text();
        return result;
    }
    // Reached only on a single match; failing to write the last-user file is reported in
    // settingsError and does not undo the login.
    result.loggedIn = true;
    SettingsFiles::writeLastUser(ctx.systemFolderPath, name, &result.settingsError);
    return result;
}

bool upgradeClearTextPasswords()
{
    // The FileMark row named 'hashing' limits the upgrade to one run per database; later calls
    // return false without touching USR.
    if (CountRows("FileMark", "Name='hashing'") > 0)
        return false;
    TransactionGuard guard;
    QList<QPair<int, QString>> plain;
    QSqlQuery q = runQuery("SELECT UID, PW FROM USR WHERE PW IS NOT NULL AND PW <> ''");
    while (q.next())
        if (!Passwords::isHash(q.value(1).toString()))
            plain.append({q.value(0).toInt(), q.value(1).toString()});
    q.finish();
    // Values that are already hashes were skipped above, so a partly hashed table is completed
    // without hashing any value twice.
    for (const auto &[uid, password] : std::as_const(plain))
        execSql("UPDATE USR SET PW=? WHERE UID=?", {Passwords::hash(password), uid});
    // The mark holds the UTC time and is written in the same transaction, so a failure leaves
    // neither the hashes nor the mark.
    execSql("INSERT INTO FileMark (Name, Value) VALUES ('hashing', ?)",
            {QDateTime::currentDateTimeUtc().toString(Qt::ISODate)});
    guard.commit();
    return true;
}

bool hasUsers()
{
    return CountRows("USR", "1=1") > 0;
}

Refusal checkFirstUser(const QString &name, const QString &password, const QString &confirm)
{
    if (name.trimmed().isEmpty())
        return Refusal::critical(kFirstUserTitle, QStringLiteral("Type a user name."), "Text2");
    if (password.isEmpty())
        return Refusal::critical(kFirstUserTitle, QStringLiteral("Type a password."), "Text3");
    // Compared exactly: a confirmation that differs only in letter case or spacing is refused.
    if (password != confirm)
        return Refusal::critical(kFirstUserTitle, QStringLiteral("The two passwords differ. Type the password again."),
                                 "Text4");
    return {};
}

int createFirstUser(const QString &name, const QString &password)
{
    TransactionGuard guard;
    const int uid = NextNumber("USR", "UID");
    execSql("INSERT INTO USR (UID, Login, PW) VALUES (?, ?, ?)", {uid, name.trimmed(), Passwords::hash(password)});
    for (int sect = 1; sect <= 7; ++sect)
        execSql("INSERT INTO UsrRight (UID, Sect, SV, Dlt, Rpt, Edt) VALUES (?, ?, 1, 1, 1, 1)", {uid, sect});
    EditLog::record(EditLog::Action::UserChange, EditLog::Kind::User, QString::number(uid),
                    QString(ShellTexts::kFirstUserLog).arg(name.trimmed()),
                    {}, EditLog::rows("SELECT UID, Login FROM USR WHERE UID=?", {uid}));
    guard.commit();
    return uid;
}

} // namespace Login
