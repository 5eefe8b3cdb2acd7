#pragma once

#include "admin/admintexts.h"
#include "shell/refusal.h"

#include <QString>

struct AppContext;

// The logged-in user changes his own password.
namespace UserPassword {

inline const QString kTitle = QString(AdminTexts::kPasswordTitle);

// The old password must be the session user's stored one and the new one be
// typed the same twice; then the user's row gets the new hash. An empty new
// password is accepted. Throws DbError.
Refusal change(const AppContext &ctx, const QString &oldPassword, const QString &newPassword,
               const QString &confirm);

} // namespace UserPassword
