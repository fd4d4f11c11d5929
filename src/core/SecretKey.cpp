#include "core/SecretKey.h"

#include <sodium.h>

namespace {

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

void SecretKey::Free::operator()(unsigned char *bytes) const
{
    sodium_free(bytes); // zeroes and unlocks
}

SecretKey::SecretKey()
{
    if (!sodiumReady())
        return;
    // sodium_malloc locks the page where the limit allows and guards it either way.
    auto *bytes = static_cast<unsigned char *>(sodium_malloc(Size));
    if (!bytes)
        return;
    sodium_memzero(bytes, Size);
    m_bytes.reset(bytes);
}

SecretKey SecretKey::random()
{
    SecretKey key;
    if (!key.isNull())
        randombytes_buf(key.data(), Size);
    return key;
}

void wipe(QByteArray &bytes)
{
    if (!bytes.isEmpty())
        sodium_memzero(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}
