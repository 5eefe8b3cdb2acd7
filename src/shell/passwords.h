#pragma once

#include <QString>

// Passwords are kept only as Argon2id hashes (libsodium's string form).
namespace Passwords {

QString hash(const QString &password);
bool verify(const QString &storedHash, const QString &password);
// True when text has the form of a stored hash (as opposed to a typed password).
bool isHash(const QString &text);

} // namespace Passwords
