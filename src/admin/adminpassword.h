#pragma once

#include "shell/refusal.h"

#include <QString>

struct AppContext;

// The administrator password that guards the administration screen and data
// clearing.
namespace AdminPassword {

inline const QString kGateTitle = QStringLiteral("Login");
inline const QString kGateWrong = QStringLiteral("Password Invalid. Can not login");

// True when typed is the administrator password, exactly.
bool opens(const AppContext &ctx, const QString &typed);

// Changes the administrator password: the current one must match and the new
// one be typed the same twice. The new hash replaces line 1 of KVD/adlg.sys
// (so it holds at the next start) and ctx.adminPasswordHash; when the folder
// ZRW exists, ZRW/adlg.sys records the old and the new hash. A settings file
// that cannot be written changes nothing and says why; a change the edit log
// cannot record changes nothing and throws DbError.
Refusal change(AppContext &ctx, const QString &current, const QString &newPassword, const QString &confirm);

} // namespace AdminPassword
