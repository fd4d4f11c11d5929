/*
 * Seals content into an authenticated chunk stream and opens it again. Writer sends the prefix and
 * stream header from its constructor, collects plain bytes in add() and passes each full chunk
 * through seal(); finish() seals what is left under the final tag. encrypt() runs a Writer into
 * memory, and decrypt() walks the same layout, giving out content only once the final tag and the
 * end of the bytes coincide. Both sides must build the same associated data from version and name.
 */
#include "core/FileCipher.h"

#include <cstring>

namespace {

constexpr char kMagic[] = "MORVENC";
constexpr qsizetype kMagicSize = 7;
constexpr qsizetype kPrefixSize = kMagicSize + 1;
// A full chunk on disk is 65,536 + 17 = 65,553 bytes; decrypt() finds the chunk borders by this
// size alone, as no length is stored.
constexpr qsizetype kSealedChunk = FileCipher::ChunkSize + crypto_secretstream_xchacha20poly1305_ABYTES;

QByteArray prefix()
{
    return QByteArray(kMagic, kMagicSize) + char(FileCipher::Version);
}

// The version and the stored name are sealed into every chunk.
QByteArray associated(const QString &name)
{
    return prefix() + name.toUtf8();
}

} // namespace

namespace FileCipher {

bool looksEncrypted(QByteArrayView bytes)
{
    // The version byte must be present but is not compared here; decrypt() does compare it.
    return bytes.size() >= kPrefixSize && std::memcmp(bytes.data(), kMagic, kMagicSize) == 0;
}

Writer::Writer(const SecretKey &key, const QString &name, Put put)
    : m_put(std::move(put))
    , m_ad(associated(name))
{
    unsigned char header[crypto_secretstream_xchacha20poly1305_HEADERBYTES];
    // sodium_init() gives 1 when the library is already set up, so only a negative value counts as
    // failure.
    m_ok = !key.isNull() && sodium_init() >= 0 && crypto_secretstream_xchacha20poly1305_init_push(&m_state, header, key.data()) == 0;
    m_ok = m_ok && m_put(prefix()) && m_put(QByteArrayView(header, sizeof header));
    // Room for a whole chunk up front keeps appends from moving the buffer and leaving plain bytes
    // in freed memory, out of the destructor's reach.
    m_pending.reserve(ChunkSize);
}

Writer::~Writer()
{
    sodium_memzero(&m_state, sizeof m_state);
    sodium_memzero(m_pending.data(), size_t(m_pending.capacity()));
}

bool Writer::add(QByteArrayView piece)
{
    // With 150,000 bytes, two full chunks are sealed here and 18,928 bytes wait for finish().
    // Content of exactly 65,536 bytes is sealed here as an ordinary chunk, and finish() then adds
    // an empty final one.
    while (m_ok && !piece.isEmpty()) {
        const qsizetype take = std::min(piece.size(), ChunkSize - m_pending.size());
        m_pending.append(piece.first(take));
        piece = piece.sliced(take);
        if (m_pending.size() == ChunkSize)
            m_ok = seal(false);
    }
    return m_ok;
}

bool Writer::finish()
{
    // Call once, after the last add(): the final tag marks the end of the stream, and decrypt()
    // rejects anything behind it.
    return m_ok && (m_ok = seal(true));
}

bool Writer::seal(bool last)
{
    m_sealed.resize(m_pending.size() + crypto_secretstream_xchacha20poly1305_ABYTES);
    const unsigned char tag = last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE;
    crypto_secretstream_xchacha20poly1305_push(&m_state, reinterpret_cast<unsigned char *>(m_sealed.data()), nullptr,
                                               reinterpret_cast<const unsigned char *>(m_pending.constData()),
                                               quint64(m_pending.size()), reinterpret_cast<const unsigned char *>(m_ad.constData()),
                                               quint64(m_ad.size()), tag);
    // Wiped before the resize, which only sets the length back and would leave the plain bytes in
    // the buffer.
    sodium_memzero(m_pending.data(), size_t(m_pending.size()));
    m_pending.resize(0);
    return m_put(m_sealed);
}

QByteArray encrypt(const SecretKey &key, const QString &name, QByteArrayView plain)
{
    QByteArray out;
    // 17 bytes per full chunk, plus 64 to cover the prefix (8), the stream header (24) and the
    // final chunk's tag (17), 49 in all.
    out.reserve(plain.size() + plain.size() / ChunkSize * 17 + 64);
    Writer writer(key, name, [&out](QByteArrayView piece) {
        out.append(piece);
        return true;
    });
    // With a null key the Writer puts nothing out, so the result is empty.
    writer.add(plain);
    writer.finish();
    return out;
}

std::optional<QByteArray> decrypt(const SecretKey &key, const QString &name, QByteArrayView sealed)
{
    constexpr qsizetype headerSize = crypto_secretstream_xchacha20poly1305_HEADERBYTES;
    if (key.isNull() || sodium_init() < 0 || sealed.size() < kPrefixSize + headerSize || !sealed.startsWith(prefix()))
        return std::nullopt;
    crypto_secretstream_xchacha20poly1305_state state;
    if (crypto_secretstream_xchacha20poly1305_init_pull(
            &state, reinterpret_cast<const unsigned char *>(sealed.data() + kPrefixSize), key.data())
        != 0)
        return std::nullopt;
    const QByteArray ad = associated(name);
    QByteArrayView rest = sealed.sliced(kPrefixSize + headerSize);
    QByteArray plain;
    plain.reserve(rest.size());
    bool finished = false;
    while (!finished) {
        const qsizetype size = std::min(rest.size(), kSealedChunk);
        if (size < crypto_secretstream_xchacha20poly1305_ABYTES)
            break; // cut short: the last chunk is missing
        const qsizetype at = plain.size();
        plain.resize(at + size - crypto_secretstream_xchacha20poly1305_ABYTES);
        unsigned char tag = 0;
        if (crypto_secretstream_xchacha20poly1305_pull(&state, reinterpret_cast<unsigned char *>(plain.data() + at), nullptr, &tag,
                                                       reinterpret_cast<const unsigned char *>(rest.data()), quint64(size),
                                                       reinterpret_cast<const unsigned char *>(ad.constData()), quint64(ad.size()))
            != 0)
            break;
        rest = rest.sliced(size);
        finished = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
        // Going on needs an ordinary tag with bytes left, and success needs the final tag with
        // none left; the two other pairings fail.
        if (finished != rest.isEmpty()) { // bytes after the end, or an end missing
            finished = false;
            break;
        }
    }
    sodium_memzero(&state, sizeof state);
    if (!finished) {
        // Chunks opened before the failure were genuine, but they are wiped and withheld because
        // the content as a whole is not.
        sodium_memzero(plain.data(), size_t(plain.size()));
        return std::nullopt;
    }
    return plain;
}

} // namespace FileCipher
