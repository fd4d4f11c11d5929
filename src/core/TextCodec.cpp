/*
 * Turns file bytes into text and text back into bytes, choosing between UTF-8 and Windows-1252 by
 * the bytes alone. The one-argument decode() drops a leading BOM, lets detect() judge the whole
 * content, then passes both to the two-argument decode(). A reader that works in slices makes the
 * same calls itself, with one detect() for the file and one decode() per slice.
 * encodeWindows1252() runs the same code page table backwards, while encode() writes UTF-8. No
 * state is kept between calls.
 */
#include "core/TextCodec.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Windows-1252 bytes 0x80 to 0x9F. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their Latin-1 code point, as Windows' own
// conversion does, so no byte is lost.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// One byte gives exactly one UTF-16 unit, so the uninitialized string is filled to its end. Byte
// 0x80 takes table entry 0, U+20AC; byte 0xE9 lies outside the table's range and becomes U+00E9
// directly.
QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char ch : bytes) {
        // Plain char may be signed, and then 0x80 would compare as -128 and miss the range test.
        const auto byte = static_cast<unsigned char>(ch);
        *out++ = (byte >= 0x80 && byte <= 0x9F) ? cp1252High[byte - 0x80] : char16_t(byte);
    }
    return text;
}

bool isAscii(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    for (; end - p >= 8; p += 8) {
        // The mask holds the top bit of each of the eight bytes, so one test covers them all in
        // either byte order. memcpy allows a read from an address that is not aligned for a 64-bit
        // integer.
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ull)
            return false;
    }
    for (; p != end; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    }
    return true;
}

bool continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

namespace TextCodec {

// Walks the bytes one sequence at a time and gives up at the first one that is not strict UTF-8.
// C3 A9 passes as a two-byte sequence, so the result is Utf8; a lone E9 at the end wants two more
// bytes and gives Windows1252. Empty input never enters the loop and is Ascii.
Encoding detect(QByteArrayView bytes)
{
    bool ascii = true;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        // Plain ASCII eight bytes at a time: most of every file
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            // The non-ASCII byte may be any of these eight; the code below steps to it one byte at
            // a time.
            if (word & 0x8080808080808080ull)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        ascii = false;
        if (lead < 0xC2) // a stray continuation byte, or an overlong two-byte form
            return Encoding::Windows1252;
        if (lead < 0xE0) {
            if (end - p < 2 || !continuation(p[1]))
                return Encoding::Windows1252;
            p += 2;
        } else if (lead < 0xF0) {
            if (end - p < 3 || !continuation(p[1]) || !continuation(p[2]))
                return Encoding::Windows1252;
            // E0 9F BF would spell U+07FF, which fits in two bytes, and ED A0 80 would spell the
            // surrogate U+D800.
            if ((lead == 0xE0 && p[1] < 0xA0) || (lead == 0xED && p[1] > 0x9F)) // overlong; surrogate
                return Encoding::Windows1252;
            p += 3;
        } else if (lead < 0xF5) {
            if (end - p < 4 || !continuation(p[1]) || !continuation(p[2]) || !continuation(p[3]))
                return Encoding::Windows1252;
            // F0 8F BF BF would spell U+FFFF, which fits in three bytes, and F4 90 80 80 would
            // spell U+110000.
            if ((lead == 0xF0 && p[1] < 0x90) || (lead == 0xF4 && p[1] > 0x8F)) // overlong; above U+10FFFF
                return Encoding::Windows1252;
            p += 4;
        } else {
            return Encoding::Windows1252;
        }
    }
    return ascii ? Encoding::Ascii : Encoding::Utf8;
}

bool isValidUtf8(QByteArrayView bytes)
{
    return detect(bytes) != Encoding::Windows1252;
}

// The result is a view into the caller's bytes, which must outlive it. Only one BOM is removed.
QByteArrayView stripUtf8Bom(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

// The encoding must be the one found for the whole file. A slice holding C3 A9 looks like UTF-8 by
// itself, yet in a Windows-1252 file it stands for two characters.
QString decode(QByteArrayView bytes, Encoding encoding)
{
    if (encoding == Encoding::Ascii || (encoding == Encoding::Utf8 && isAscii(bytes)))
        return QString::fromLatin1(bytes);
    if (encoding == Encoding::Windows1252)
        return decodeWindows1252(bytes);
    // Not QString::fromUtf8: it drops a leading U+FEFF, which in a slice is text.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

// Works unit by unit, so a character outside the BMP fails at its first surrogate. U+20AC is found
// at index 0 and becomes 0x80; U+0081 is found at index 1 and becomes 0x81, so the undefined bytes
// survive the round trip too.
std::optional<QByteArray> encodeWindows1252(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *out++ = char(u);
            continue;
        }
        const auto *found = std::find(std::begin(cp1252High), std::end(cp1252High), u);
        if (found == std::end(cp1252High))
            return std::nullopt;
        *out++ = char(0x80 + (found - std::begin(cp1252High)));
    }
    return bytes;
}

QString decode(const QByteArray &bytes)
{
    const QByteArrayView text = stripUtf8Bom(bytes);
    return decode(text, detect(text));
}

QByteArray encode(const QString &text)
{
    return text.toUtf8();
}

} // namespace TextCodec
