/*
 * Seals one random data key twice, under a key stretched from the password and under a key hashed
 * from a random recovery key, so either answer recovers it. The file is a fixed layout of header,
 * password box and recovery box, and both boxes authenticate the header bytes as they stand.
 * Creating a file writes all three parts, unlocking tries the boxes in turn, and rewrapping
 * replaces the password box alone. A null key stands for a failed allocation or derivation and has
 * to be caught before sealing.
 */
#include "core/KeyVault.h"

#include <QtEndian>

#include <sodium.h>

#include <cstring>

namespace {

constexpr char kMagic[] = "MORVKEY";
constexpr int kVersion = 1;
constexpr qsizetype kRecoveryBytes = 20; // 160 bits: 32 characters to write down
// A character's position is its five-bit value. I, L, O and U are absent, which lets
// parseRecoveryKey read the first three as digits without ambiguity.
constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// Nonce, encrypted key and tag, in that order: 24 + 32 + 16 = 72 bytes for a 32-byte key.
constexpr qsizetype kBox = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + SecretKey::Size + crypto_aead_xchacha20poly1305_ietf_ABYTES;
// Seven magic bytes and the version, two 64-bit limits, then the salt: 8 + 8 + 8 + 16 = 40 bytes.
constexpr qsizetype kHeader = 8 + 8 + 8 + crypto_pwhash_SALTBYTES;
constexpr qsizetype kFileSize = kHeader + 2 * kBox;
// What a key file may ask for: a damaged or hostile one must not hang the start.
constexpr unsigned long long kMaxOps = 10;
constexpr quint64 kMaxMem = quint64(1) << 30;

struct Header {
    unsigned long long ops = KeyVault::OpsLimit;
    quint64 mem = KeyVault::MemLimit;
    QByteArray salt;
};

// The layout must match the offsets in readHeader: ops at 8, mem at 16, salt at 24. Numbers are
// little-endian, so the file reads the same on every machine.
QByteArray writeHeader(const Header &header)
{
    QByteArray bytes(kMagic, 7);
    bytes += char(kVersion);
    char number[8];
    qToLittleEndian<quint64>(header.ops, number);
    bytes.append(number, 8);
    qToLittleEndian<quint64>(header.mem, number);
    bytes.append(number, 8);
    return bytes + header.salt;
}

std::optional<Header> readHeader(const QByteArray &file)
{
    // The exact size is checked first; the fixed offsets here and the slices in unlock and rewrap
    // rely on it.
    if (file.size() != kFileSize || !file.startsWith(QByteArray(kMagic, 7)) || file[7] != char(kVersion))
        return std::nullopt;
    Header header;
    header.ops = qFromLittleEndian<quint64>(file.constData() + 8);
    header.mem = qFromLittleEndian<quint64>(file.constData() + 16);
    header.salt = file.mid(24, crypto_pwhash_SALTBYTES);
    if (header.ops < crypto_pwhash_OPSLIMIT_MIN || header.ops > kMaxOps || header.mem < crypto_pwhash_MEMLIMIT_MIN || header.mem > kMaxMem)
        return std::nullopt;
    return header;
}

// The same password gives the same key only with the same salt and limits, so these come from the
// header. Returns a null key on failure.
SecretKey passwordKey(const QString &password, const Header &header)
{
    SecretKey key;
    QByteArray utf8 = password.toUtf8();
    if (!key.isNull()
        && crypto_pwhash(key.data(), SecretKey::Size, utf8.constData(), quint64(utf8.size()),
                         reinterpret_cast<const unsigned char *>(header.salt.constData()), header.ops, size_t(header.mem),
                         crypto_pwhash_ALG_ARGON2ID13)
            != 0)
        key.reset(); // out of memory
    wipe(utf8);
    return key;
}

// A fast hash is enough here, since the input is 160 random bits and not a chosen password. The
// context is the hash key, without its terminator; changing it would leave existing recovery boxes
// unopenable.
SecretKey recoveryWrapKey(const QByteArray &recovery)
{
    SecretKey key;
    static constexpr char context[] = "Morvane recovery";
    if (!key.isNull())
        crypto_generichash(key.data(), SecretKey::Size, reinterpret_cast<const unsigned char *>(recovery.constData()),
                           size_t(recovery.size()), reinterpret_cast<const unsigned char *>(context), sizeof context - 1);
    return key;
}

// Both keys must be non-null, which the callers check. The nonce is drawn anew for each box and
// stored in front of it, where open finds it.
QByteArray seal(const SecretKey &wrap, const SecretKey &dataKey, const QByteArray &header)
{
    QByteArray box(kBox, Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    randombytes_buf(nonce, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, nullptr, dataKey.data(),
                                               SecretKey::Size, reinterpret_cast<const unsigned char *>(header.constData()),
                                               quint64(header.size()), nullptr, nonce, wrap.data());
    return box;
}

// The tag covers the header too, so a wrong key, a changed box and a changed header all end in
// std::nullopt.
std::optional<SecretKey> open(const SecretKey &wrap, const QByteArray &box, const QByteArray &header)
{
    SecretKey dataKey;
    if (wrap.isNull() || dataKey.isNull())
        return std::nullopt;
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(dataKey.data(), nullptr, nullptr, nonce + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES,
                                                   quint64(box.size() - crypto_aead_xchacha20poly1305_ietf_NPUBBYTES),
                                                   reinterpret_cast<const unsigned char *>(header.constData()), quint64(header.size()),
                                                   nonce, wrap.data())
        != 0)
        return std::nullopt;
    return dataKey;
}

QString readable(const QByteArray &recovery)
{
    QString text;
    quint32 buffer = 0;
    int bits = 0;
    for (const char byte : recovery) {
        // At most four bits wait from the last byte, so twelve are in use and older ones may shift
        // out. Bytes FF 00 give 31, 28 and 0, written ZW0, with one bit left over.
        buffer = (buffer << 8) | quint8(byte);
        bits += 8;
        while (bits >= 5) {
            // Lengths 4, 9, 14 and so on get a dash before the next character, so none trails at
            // the end.
            if (!text.isEmpty() && (text.size() + 1) % 5 == 0)
                text += QLatin1Char('-');
            bits -= 5;
            text += QLatin1Char(kAlphabet[(buffer >> bits) & 31]);
        }
    }
    return text;
}

} // namespace

namespace KeyVault {

std::optional<Created> create(const QString &password)
{
    if (sodium_init() < 0)
        return std::nullopt;
    Header header;
    header.salt.resize(crypto_pwhash_SALTBYTES);
    randombytes_buf(header.salt.data(), size_t(header.salt.size()));
    const QByteArray head = writeHeader(header);
    Created created{SecretKey::random(), {}, {}};
    QByteArray recovery(kRecoveryBytes, Qt::Uninitialized);
    randombytes_buf(recovery.data(), size_t(recovery.size()));
    const SecretKey byPassword = passwordKey(password, header);
    const SecretKey byRecovery = recoveryWrapKey(recovery);
    if (created.dataKey.isNull() || byPassword.isNull() || byRecovery.isNull()) {
        wipe(recovery);
        return std::nullopt;
    }
    // Both boxes are bound to the same head that starts the file.
    created.file = head + seal(byPassword, created.dataKey, head) + seal(byRecovery, created.dataKey, head);
    created.recoveryKey = readable(recovery);
    wipe(recovery);
    return created;
}

std::optional<SecretKey> unlock(const QByteArray &file, const QString &answer)
{
    const std::optional<Header> header = readHeader(file);
    if (!header || sodium_init() < 0)
        return std::nullopt;
    const QByteArray head = file.first(kHeader);
    // An ordinary password seldom parses as a recovery key. One that does but fails to open the
    // box still gets its turn as a password below.
    if (std::optional<QByteArray> recovery = parseRecoveryKey(answer)) {
        std::optional<SecretKey> key = open(recoveryWrapKey(*recovery), file.sliced(kHeader + kBox, kBox), head);
        wipe(*recovery);
        if (key)
            return key;
    }
    return open(passwordKey(answer, *header), file.sliced(kHeader, kBox), head);
}

std::optional<QByteArray> rewrap(const QByteArray &file, const SecretKey &dataKey, const QString &password)
{
    const std::optional<Header> old = readHeader(file);
    if (!old || dataKey.isNull())
        return std::nullopt;
    // The recovery box is sealed with the old header: it stays only if that header does.
    const QByteArray head = file.first(kHeader);
    const SecretKey byPassword = passwordKey(password, *old);
    if (byPassword.isNull())
        return std::nullopt;
    // The recovery box is copied byte for byte, so the recovery key itself is not needed here.
    return head + seal(byPassword, dataKey, head) + file.sliced(kHeader + kBox, kBox);
}

std::optional<QByteArray> parseRecoveryKey(const QString &text)
{
    QByteArray bytes;
    quint32 buffer = 0;
    int bits = 0;
    int digits = 0;
    for (QChar c : text) {
        c = c.toUpper();
        if (c == QLatin1Char('-') || c.isSpace())
            continue;
        if (c == QLatin1Char('O'))
            c = QLatin1Char('0');
        else if (c == QLatin1Char('I') || c == QLatin1Char('L'))
            c = QLatin1Char('1');
        // Zero is excluded because strchr would match it to the terminator and yield position 32.
        const char *at = c.unicode() < 128 && c.unicode() != 0 ? std::strchr(kAlphabet, char(c.unicode())) : nullptr;
        if (!at)
            return std::nullopt;
        buffer = (buffer << 5) | quint32(at - kAlphabet);
        bits += 5;
        ++digits;
        if (bits >= 8) {
            bits -= 8;
            bytes += char((buffer >> bits) & 0xFF);
        }
    }
    // The digit count matters as well: 33 digits also make 20 bytes, with five bits left over.
    if (bytes.size() != kRecoveryBytes || digits != kRecoveryBytes * 8 / 5) {
        wipe(bytes);
        return std::nullopt;
    }
    return bytes;
}

} // namespace KeyVault
