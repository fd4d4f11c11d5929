#pragma once

#include "core/SecretKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sodium.h>

#include <functional>
#include <optional>

// An encrypted data file: "MORVENC" and a version byte, the stream header, then the
// content in chunks of 64 KiB, each sealed together with the name the file is stored
// under, so that no chunk can be changed, dropped, reordered or cut off and no file
// can be passed off as another.
namespace FileCipher {

constexpr int Version = 1;
constexpr qsizetype ChunkSize = 64 * 1024;

// Whether the bytes begin like an encrypted file (of any version).
bool looksEncrypted(QByteArrayView bytes);

// Encrypts pieces as they come and hands the sealed bytes on; finish() seals the
// last chunk. `put` is false once the file cannot take more, and so is every call after.
class Writer final
{
public:
    using Put = std::function<bool(QByteArrayView)>;
    Writer(const SecretKey &key, const QString &name, Put put);
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;
    bool add(QByteArrayView piece);
    bool finish();

private:
    bool seal(bool last);

    Put m_put;
    QByteArray m_ad;
    QByteArray m_pending;
    QByteArray m_sealed;
    crypto_secretstream_xchacha20poly1305_state m_state {};
    bool m_ok = true;
};

QByteArray encrypt(const SecretKey &key, const QString &name, QByteArrayView plain);
// std::nullopt when the bytes were not sealed with this key under this name, or were
// changed, cut short or lengthened since.
std::optional<QByteArray> decrypt(const SecretKey &key, const QString &name, QByteArrayView sealed);

} // namespace FileCipher
