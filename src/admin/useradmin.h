#pragma once

#include "shell/refusal.h"

#include <QString>

#include <array>

// Users and their rights, as the administration screen keeps them. Passwords
// are stored only as hashes; a user and his seven rights rows change together.
namespace UserAdmin {

inline constexpr int kSections = 7;
inline constexpr int kFlags = 4; // SV, Dlt, Rpt, Edt

// Rights of one user: [section - 1][flag], flags in the order SV, Dlt, Rpt, Edt.
using Rights = std::array<std::array<bool, kFlags>, kSections>;

// The users grid and the rights tab's two-column list: number and login name
// (passwords are hashes and stay hidden).
inline const QString kUsersSql = QStringLiteral("SELECT UID, Login FROM USR ORDER BY UID");

int nextUserId();

struct SaveResult
{
    Refusal refusal; // empty when saved
    int uid = 0;     // the number saved under
};

// Saves the user numbered uidText (the next free number when blank): the
// trimmed name, and the password as typed, hashed. A new user gets his seven
// rights rows, every flag refused. An existing user keeps his stored password
// when password is empty, since the screen cannot show it for editing. One
// transaction; throws DbError.
SaveResult save(const QString &uidText, const QString &name, const QString &password);

// Deletes the user and his rights rows in one transaction. Throws DbError.
void remove(int uid);

// The user's rights, placed by Sect; sections without a row stay refused.
// Throws DbError.
Rights loadRights(int uid);

// Writes all seven rights rows of the user in one transaction, creating any
// that are missing. Returns false, writing nothing, when there is no such
// user. Throws DbError.
bool saveRights(int uid, const Rights &rights);

} // namespace UserAdmin
