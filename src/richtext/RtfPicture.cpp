#include "richtext/RtfPicture.h"

namespace {

quint32 bigEndian(const QByteArray &bytes, qsizetype at, int length)
{
    quint32 value = 0;
    for (int i = 0; i < length; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

QSize pngSize(const QByteArray &bytes)
{
    if (bytes.size() < 24 || bytes.mid(12, 4) != "IHDR")
        return {};
    const quint32 width = bigEndian(bytes, 16, 4);
    const quint32 height = bigEndian(bytes, 20, 4);
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff)
        return {};
    return QSize(int(width), int(height));
}

QSize jpegSize(const QByteArray &bytes)
{
    qsizetype at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xff)
            return {};
        const unsigned char marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xff) {
            ++at; // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
            at += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda)
            return {}; // image data before any frame header
        const quint32 length = bigEndian(bytes, at + 2, 2);
        if (length < 2)
            return {};
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (length < 7 || at + 9 > bytes.size())
                return {};
            const quint32 height = bigEndian(bytes, at + 5, 2);
            const quint32 width = bigEndian(bytes, at + 7, 2);
            if (width == 0 || height == 0)
                return {};
            return QSize(int(width), int(height));
        }
        at += 2 + length;
    }
    return {};
}

} // namespace

bool RtfPicture::isPng(const QByteArray &bytes)
{
    return bytes.startsWith("\x89PNG\r\n\x1a\n");
}

bool RtfPicture::isJpeg(const QByteArray &bytes)
{
    return bytes.startsWith("\xff\xd8\xff");
}

QSize RtfPicture::size(const QByteArray &bytes)
{
    if (isPng(bytes))
        return pngSize(bytes);
    if (isJpeg(bytes))
        return jpegSize(bytes);
    return {};
}
