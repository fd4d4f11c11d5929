/*
 * Makes and checks the stored form of the password with libsodium. make() hashes a new password,
 * and check() picks the comparison by the stored value: empty, the earlier complemented form, or a
 * hash known by its prefix. Failure to start the library gives no verifier and no match.
 */
#include "core/PasswordVerifier.h"

#include "core/TextCodec.h"

#include <sodium.h>

namespace {

const QLatin1String kHashPrefix("$argon2");

bool sodiumReady()
{
    // The static is initialised once even with several threads calling; sodium_init() gives 1 when
    // already done, so only a negative result is failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The earlier form: the password's Windows-1252 bytes, each complemented.
bool checkLegacy(const QString &typed, const QString &stored)
{
    const std::optional<QByteArray> answer = TextCodec::encodeWindows1252(typed);
    const std::optional<QByteArray> value = TextCodec::encodeWindows1252(stored);
    // Equal sizes are required before comparing, since sodium_memcmp() reads the same number of
    // bytes from both.
    if (!answer || !value || answer->size() != value->size())
        return false;
    QByteArray complemented = *answer;
    // For example "A", byte 65, becomes 190.
    for (char &byte : complemented)
        byte = char(255 - static_cast<unsigned char>(byte));
    const bool same = sodium_memcmp(complemented.constData(), value->constData(), size_t(value->size())) == 0;
    sodium_memzero(complemented.data(), size_t(complemented.size()));
    return same;
}

} // namespace

namespace PasswordVerifier {

std::optional<QString> make(const QString &password)
{
    if (password.isEmpty())
        return QString();
    if (!sodiumReady())
        return std::nullopt;
    QByteArray utf8 = password.toUtf8();
    char hashed[crypto_pwhash_STRBYTES] = {};
    const int rc = crypto_pwhash_str(hashed, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                     crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    if (rc != 0) // out of memory
        return std::nullopt;
    // The text is plain ASCII and carries its own salt and cost settings, so check() needs nothing
    // else.
    return QString::fromLatin1(hashed);
}

bool check(const QString &typed, const QString &stored)
{
    if (stored.isEmpty())
        return typed.isEmpty();
    if (isLegacy(stored))
        return checkLegacy(typed, stored);
    if (!sodiumReady())
        return false;
    QByteArray utf8 = typed.toUtf8();
    const QByteArray hashed = stored.toLatin1();
    const bool same = crypto_pwhash_str_verify(hashed.constData(), utf8.constData(), quint64(utf8.size())) == 0;
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    return same;
}

bool isLegacy(const QString &stored)
{
    return !stored.isEmpty() && !stored.startsWith(kHashPrefix);
}

} // namespace PasswordVerifier
