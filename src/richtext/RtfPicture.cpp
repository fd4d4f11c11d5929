/*
 * Recognises PNG and JPEG by their signatures, reads their pixel size from the header bytes, and
 * puts pictures into a QTextDocument as named resources with an image format that refers to them.
 * insert relies on size both to tell the kind and to check the header, and converts whatever fails
 * that test to PNG. fitInto works later on a finished document and shrinks the images already in
 * it.
 */
#include "richtext/RtfPicture.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace {

// The caller must make sure that at + length lies within bytes.
quint32 bigEndian(const QByteArray &bytes, qsizetype at, int length)
{
    quint32 value = 0;
    for (int i = 0; i < length; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

QSize pngSize(const QByteArray &bytes)
{
    // The signature takes 8 bytes and the chunk length 4, so the chunk type stands at 12, the
    // width at 16 and the height at 20: 24 bytes in all.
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
        // These markers stand alone, with no length field after them.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
            at += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda)
            return {}; // image data before any frame header
        const quint32 length = bigEndian(bytes, at + 2, 2);
        if (length < 2)
            return {};
        // C0 to CF are frame headers except C4, C8 and CC, which carry other data.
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
        // The length counts its own two bytes but not the marker's: a segment of length 16 at
        // offset 2 puts the next marker at 20.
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

QString RtfPicture::fileFilter()
{
    return QStringLiteral("Pictures (*.png *.jpg *.jpeg *.gif *.bmp);;All Files (*)");
}

bool RtfPicture::insert(QTextCursor &cursor, const QByteArray &bytes, QString *error)
{
    if (bytes.size() > MaximumBytes) {
        *error = QStringLiteral("The picture is larger than 64 MB.");
        return false;
    }
    QByteArray data;
    // A PNG or JPEG with a broken header has no valid size either, so it takes the path through
    // Qt's reader.
    QSize pixels = size(bytes);
    if (pixels.isValid()) {
        data = bytes;
    } else {
        // Other kinds are kept as PNG, which every RTF reader shows.
        QBuffer source;
        source.setData(bytes);
        QImageReader reader(&source);
        const QImage image = reader.read();
        QBuffer png(&data);
        png.open(QIODevice::WriteOnly);
        if (image.isNull() || !image.save(&png, "PNG")) {
            *error = QStringLiteral("The file is not a picture that can be inserted (PNG, JPEG, GIF or BMP).");
            return false;
        }
        pixels = image.size();
    }
    // The name comes from the bytes, so inserting the same picture twice uses one resource name.
    const QString name = QStringLiteral("rtfimage:")
        + QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
    cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), data);
    QTextImageFormat format;
    format.setName(name);
    // A picture of 1248 by 800 is scaled by 0.5 to 624 by 400; a narrower one keeps its size.
    const qreal scale = std::min<qreal>(1.0, TextWidth / pixels.width());
    format.setWidth(std::max(1.0, std::round(pixels.width() * scale)));
    format.setHeight(std::max(1.0, std::round(pixels.height() * scale)));
    cursor.insertImage(format);
    return true;
}

void RtfPicture::fitInto(QTextDocument *doc, qreal width, qreal height)
{
    if (width <= 0 || height <= 0)
        return;
    // Changes are gathered first, since setting a format while walking would alter the fragments
    // under the iterator.
    struct Change { int position; QTextImageFormat format; };
    QList<Change> changes;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            if (image.width() <= 0 || image.height() <= 0)
                continue;
            // The tighter side decides: 800 by 1200 in a room of 400 by 900 gives min(1, 0.5,
            // 0.75), so 400 by 600.
            const qreal scale = std::min({1.0, width / image.width(), height / image.height()});
            if (scale >= 1.0)
                continue;
            image.setWidth(image.width() * scale);
            image.setHeight(image.height() * scale);
            // Neighbouring images of equal format share one fragment, one character each.
            for (int i = 0; i < fragment.length(); ++i)
                changes.append({fragment.position() + i, image});
        }
    }
    for (const Change &change : std::as_const(changes)) {
        QTextCursor c(doc);
        c.setPosition(change.position);
        c.setPosition(change.position + 1, QTextCursor::KeepAnchor);
        c.setCharFormat(change.format);
    }
}
