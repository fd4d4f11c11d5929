/*
 * Turns 8-bit text into QString by code page number, and maps character set numbers to code pages.
 * decode takes the cheapest way that fits: plain ASCII, UTF-8, a cached decoder, and last the
 * local Windows-1252 table, which also serves pages that have no usable decoder. The decoders in
 * m_decoders keep state between calls, so decode resets one before each use.
 */
#include "richtext/RtfCodePage.h"

namespace {

// Windows-1252 differs from Latin-1 in 0x80-0x9F only; 0 marks the five gaps.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// Null means that no converter is named for the page. 1252 and 65001 are not here because decode
// handles both itself, which is why isKnown tests them apart.
const char *icuName(int codePage)
{
    switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 874: return "windows-874";
    case 932: return "windows-31j";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 10000: return "macintosh";
    default: return nullptr;
    }
}

} // namespace

int RtfCodePage::forCharset(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
    }
}

char16_t RtfCodePage::fromCp1252(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0) {
        // Byte 0x80 takes index 0 and gives U+20AC; 0x81 hits a gap and comes back as U+0081.
        const char16_t c = kCp1252High[byte - 0x80];
        return c ? c : char16_t(byte);
    }
    return char16_t(byte);
}

int RtfCodePage::toCp1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // U+2022 stands at index 21 and gives 0x95. The zero gaps cannot match, since a zero c has
    // already returned above.
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == c)
            return 0x80 + i;
    }
    return -1;
}

bool RtfCodePage::isKnown(int codePage) const
{
    return codePage == 1252 || codePage == 65001 || icuName(codePage) != nullptr;
}

QStringDecoder *RtfCodePage::decoder(int codePage)
{
    // Map nodes do not move, so a returned pointer outlives later insertions. A decoder that
    // proves invalid stays cached too and is not built again.
    auto it = m_decoders.find(codePage);
    if (it == m_decoders.end()) {
        const char *name = icuName(codePage);
        if (!name)
            return nullptr;
        it = m_decoders.emplace(codePage, QStringDecoder(name)).first;
    }
    return it->second.isValid() ? &it->second : nullptr;
}

QString RtfCodePage::decode(const QByteArray &bytes, int codePage)
{
    bool ascii = true;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return QString::fromLatin1(bytes);
    if (codePage == 65001)
        return QString::fromUtf8(bytes);
    if (codePage != 1252) {
        if (QStringDecoder *d = decoder(codePage)) {
            // Runs are decoded one by one: a lead byte cut off at the end of
            // one must not swallow the start of the next.
            d->resetState();
            return d->decode(bytes);
        }
    }
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(fromCp1252(static_cast<unsigned char>(bytes[i])));
    return text;
}
