/*
 * Hashes and checks passwords with libsodium's password-hashing string functions, initializing the
 * library once before either call and returning an empty string or false when that fails.
 */
#include "shell/passwords.h"

#include <sodium.h>

namespace {
bool ready()
{
    // Computed once; sodium_init returns 1 when the library is already initialized, so any
    // non-negative result counts as ready.
    static const bool ok = sodium_init() >= 0;
    return ok;
}
} // namespace

namespace Passwords {

QString hash(const QString &password)
{
    if (!ready())
        return {};
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits: fast enough for a login, slow for guessing.
    if (crypto_pwhash_str(out, pw.constData(), pw.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool verify(const QString &storedHash, const QString &password)
{
    // A stored value not in hash form never matches, even when it equals the typed password.
    if (!ready() || !isHash(storedHash))
        return false;
    const QByteArray h = storedHash.toLatin1();
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), pw.size()) == 0;
}

bool isHash(const QString &text)
{
    return text.startsWith(QLatin1String("$argon2id$")) || text.startsWith(QLatin1String("$argon2i$"));
}

} // namespace Passwords
