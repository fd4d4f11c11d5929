#pragma once

#include "core/SecretKey.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The key file: the data key, sealed once with a key derived from the password
// (Argon2id, stronger than the password's verifier) and once with the recovery key.
// The file is small and holds nothing the data key can be had from without one of
// the two; its header (parameters and salt) is sealed along, so it cannot be weakened.
namespace KeyVault {

constexpr unsigned long long OpsLimit = 3;
constexpr std::size_t MemLimit = std::size_t(64) << 20;

struct Created {
    SecretKey dataKey;
    QString recoveryKey; // readable: groups of four letters and digits
    QByteArray file;
};
// A new random data key for `password`. std::nullopt when out of memory.
std::optional<Created> create(const QString &password);

// The data key from the file, given the password or the recovery key (either can be
// typed in the same box). std::nullopt for a wrong answer or a damaged file.
std::optional<SecretKey> unlock(const QByteArray &file, const QString &answer);

// The same file, with the data key sealed for `password` instead; the recovery key
// keeps working. std::nullopt when the file is not this key's.
std::optional<QByteArray> rewrap(const QByteArray &file, const SecretKey &dataKey, const QString &password);

// The key the recovery text stands for; std::nullopt when it is not one. Spaces,
// dashes and case are ignored, and O, I and L are read as 0, 1 and 1.
std::optional<QByteArray> parseRecoveryKey(const QString &text);

} // namespace KeyVault
