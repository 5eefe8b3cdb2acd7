#include "admin/adminpassword.h"

#include "shell/appcontext.h"
#include "shell/passwords.h"
#include "shell/settingsfiles.h"
#include "store/editlog.h"
#include "store/transaction.h"

#include <QFileInfo>

namespace AdminPassword {

bool opens(const AppContext &ctx, const QString &typed)
{
    return Passwords::verify(ctx.adminPasswordHash, typed);
}

Refusal change(AppContext &ctx, const QString &current, const QString &newPassword, const QString &confirm)
{
    if (!opens(ctx, current))
        return Refusal::critical("Password", "Previous Admin Password is incorrect. Plz Try Again.", "Text7");
    if (confirm != newPassword)
        return Refusal::critical("Password", "Confirm password does not match. Retry it please", "Text8");

    const QString newHash = Passwords::hash(newPassword);
    const QString kvd = ctx.systemFolderPath + "KVD/adlg.sys";
    QStringList lines;
    QString error;
    // Lines after the first are kept as they are; only line 1 is ever read.
    if (QFileInfo::exists(kvd) && !SettingsFiles::readLines(kvd, &lines, &error))
        return Refusal::critical("Error", error);
    if (lines.isEmpty())
        lines << QString();
    lines[0] = newHash;
    // The record is kept only when the file took the new password, and the
    // password changes only when it could be recorded.
    {
        TransactionGuard guard;
        EditLog::record(EditLog::Action::PasswordChange, EditLog::Kind::AdminPassword, {},
                        QStringLiteral("ایڈمنسٹریٹر کا پاس ورڈ بدلا گیا"));
        if (!SettingsFiles::writeLines(kvd, lines, &error))
            return Refusal::critical("Error", error);
        guard.commit();
    }

    // A record of the change, only where its folder has been set up.
    const QString zrw = ctx.systemFolderPath + "ZRW";
    if (QFileInfo(zrw).isDir())
        SettingsFiles::writeLines(zrw + "/adlg.sys", {ctx.adminPasswordHash, newHash}, nullptr);

    ctx.adminPasswordHash = newHash;
    return Refusal::information("Login", "Login Changed");
}

} // namespace AdminPassword
