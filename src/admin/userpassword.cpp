/*
 * Lets the logged-in user replace his own password. The stored value is checked against the old
 * password, and the new one must match its confirmation. The new hash is then written, together
 * with an edit-log entry, in one transaction. Success also comes back as a Refusal, of the
 * information kind.
 */
#include "admin/userpassword.h"

#include "shell/appcontext.h"
#include "shell/passwords.h"
#include "store/editlog.h"
#include "store/queries.h"
#include "store/transaction.h"
#include "admin/admintexts.h"

#include <QSqlQuery>

namespace UserPassword {

namespace {
// A row from before hashing still holds the password as typed.
bool matches(const QString &stored, const QString &typed)
{
    // Stored text that is not a hash is compared as plain text with what was typed.
    return Passwords::isHash(stored) ? Passwords::verify(stored, typed) : stored == typed;
}
} // namespace

Refusal change(const AppContext &ctx, const QString &oldPassword, const QString &newPassword,
               const QString &confirm)
{
    QSqlQuery q = runQuery("SELECT PW FROM USR WHERE UID=?", {ctx.session.uid});
    // Not being logged in, having no row, and a wrong old password all give the same message.
    if (!ctx.session.loggedIn || !q.next() || !matches(q.value(0).toString(), oldPassword))
        return Refusal::critical(kTitle, QString(AdminTexts::kOldPasswordWrong), "Text3");
    if (confirm != newPassword)
        return Refusal::critical(kTitle, QString(AdminTexts::kNewPasswordsDiffer), "Text2");
    TransactionGuard guard;
    execSql("UPDATE USR SET PW=? WHERE UID=?", {Passwords::hash(newPassword), ctx.session.uid});
    EditLog::record(EditLog::Action::PasswordChange, EditLog::Kind::User, QString::number(ctx.session.uid),
                    QStringLiteral("صارف %1 نے اپنا پاس ورڈ بدلا").arg(ctx.session.login));
    guard.commit();
    return Refusal::information(kTitle, QString(AdminTexts::kPasswordChanged));
}

} // namespace UserPassword
