/*
 * Keeps users in USR and their rights in UsrRight. Every change opens a transaction and builds an
 * EditLog::Change over the user's row and rights before writing. It records that change after the
 * writes and commits last, so a DbError thrown on the way leaves the commit unreached. save and
 * saveRights share addMissingRights so that each user ends up with one row per section.
 */
#include "admin/useradmin.h"

#include "shell/passwords.h"
#include "store/editlog.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "store/transaction.h"

#include <QSqlQuery>

namespace UserAdmin {

namespace {
// The user's name and rights as the edit log keeps them; never the password.
QList<EditLog::Part> logParts(int uid)
{
    return {{"USR", "SELECT UID, Login FROM USR WHERE UID=?", {uid}},
            {"UsrRight", "SELECT Sect, SV, Dlt, Rpt, Edt FROM UsrRight WHERE UID=? ORDER BY Sect", {uid}}};
}

QString logSummary(int uid, const QString &name)
{
    return QStringLiteral("صارف %1: %2").arg(uid).arg(name);
}

// For each section 1..kSections that has no row, inserts one with every flag 0; rows that already
// exist keep their flags.
void addMissingRights(int uid)
{
    for (int sect = 1; sect <= kSections; ++sect) {
        if (CountRows("UsrRight", "UID=? AND Sect=?", {uid, sect}) == 0)
            execSql("INSERT INTO UsrRight (UID, Sect, Edt, Dlt, Rpt, SV) VALUES (?, ?, 0, 0, 0, 0)", {uid, sect});
    }
}
} // namespace

int nextUserId()
{
    return NextNumber("USR", "UID");
}

SaveResult save(const QString &uidText, const QString &name, const QString &password)
{
    SaveResult result;
    // Zero or less, which includes blank text, takes the next free number. The number is set
    // before the name check, so a refusal still carries it.
    result.uid = LeadingInt(uidText.trimmed());
    if (result.uid <= 0)
        result.uid = nextUserId();
    if (name.trimmed().isEmpty()) {
        result.refusal = Refusal::critical("Name", "Enter User Name Please", "Text3");
        return result;
    }
    TransactionGuard guard;
    EditLog::Change change(EditLog::Kind::User, QString::number(result.uid), logParts(result.uid));
    // Existence is checked inside the transaction and chooses between insert and update.
    const bool exists = CountRows("USR", "UID=?", {result.uid}) > 0;
    if (!exists) {
        execSql("INSERT INTO USR (UID, Login, PW) VALUES (?, ?, ?)",
                {result.uid, name.trimmed(), Passwords::hash(password)});
        addMissingRights(result.uid);
    } else if (password.isEmpty()) {
        execSql("UPDATE USR SET Login=? WHERE UID=?", {name.trimmed(), result.uid});
    } else {
        execSql("UPDATE USR SET Login=?, PW=? WHERE UID=?", {name.trimmed(), Passwords::hash(password), result.uid});
    }
    change.record(EditLog::Action::UserChange, logSummary(result.uid, name.trimmed()));
    guard.commit();
    return result;
}

void remove(int uid)
{
    TransactionGuard guard;
    EditLog::Change change(EditLog::Kind::User, QString::number(uid), logParts(uid));
    // The name is read before the delete so the log summary can still show it.
    const QString name = LookupValue("USR", "Login", "UID=?", {uid}).toString();
    execSql("DELETE FROM USR WHERE UID=?", {uid});
    execSql("DELETE FROM UsrRight WHERE UID=?", {uid});
    change.record(EditLog::Action::UserChange, logSummary(uid, name));
    guard.commit();
}

Rights loadRights(int uid)
{
    // Value-initialised, so every flag starts refused.
    Rights rights{};
    QSqlQuery q = runQuery("SELECT Sect, SV, Dlt, Rpt, Edt FROM UsrRight WHERE UID=? ORDER BY Sect", {uid});
    while (q.next()) {
        const int sect = q.value(0).toInt();
        // Rows whose section lies outside 1..kSections are skipped. Columns 1 to 4 go to flags 0
        // to 3, so Sect 3 with Rpt 1 sets rights[2][2].
        if (sect < 1 || sect > kSections)
            continue;
        for (int f = 0; f < kFlags; ++f)
            rights[sect - 1][f] = q.value(f + 1).toInt() != 0;
    }
    return rights;
}

bool saveRights(int uid, const Rights &rights)
{
    TransactionGuard guard;
    // Checked before the Change is built, so an unknown user returns false with no log entry and
    // no commit.
    if (CountRows("USR", "UID=?", {uid}) == 0)
        return false;
    EditLog::Change change(EditLog::Kind::User, QString::number(uid), logParts(uid));
    addMissingRights(uid);
    for (int sect = 1; sect <= kSections; ++sect) {
        const auto &f = rights[sect - 1];
        execSql("UPDATE UsrRight SET SV=?, Dlt=?, Rpt=?, Edt=? WHERE UID=? AND Sect=?",
                {int(f[0]), int(f[1]), int(f[2]), int(f[3]), uid, sect});
    }
    change.record(EditLog::Action::UserChange,
                  logSummary(uid, LookupValue("USR", "Login", "UID=?", {uid}).toString()));
    guard.commit();
    return true;
}

} // namespace UserAdmin
