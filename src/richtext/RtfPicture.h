#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class QTextCursor;
class QTextDocument;

// The picture kinds RTF embeds that we keep: PNG and JPEG, told by their bytes.
// Pictures are image resources named "rtfimage:<SHA-1 of the bytes>".
class RtfPicture final
{
public:
    RtfPicture() = delete;

    static bool isPng(const QByteArray &bytes);
    static bool isJpeg(const QByteArray &bytes);
    // Pixel size from the header alone, so that a reader never decodes
    // outside bytes; invalid when the header is not whole.
    static QSize size(const QByteArray &bytes);

    // The picture kinds a user may insert, for a file dialog's filter.
    static QString fileFilter();
    // Inserts a picture file's bytes at the cursor: PNG and JPEG as they are, any other
    // kind Qt reads (GIF, BMP...) as PNG. No wider than a page's text. False, with
    // the reason, when the bytes are no picture.
    static bool insert(QTextCursor &cursor, const QByteArray &bytes, QString *error);
    // Pictures wider or taller than the room scale down, keeping their shape.
    static void fitInto(QTextDocument *doc, qreal width, qreal height);

    static constexpr qreal TextWidth = 624; // 6.5 inches at 96 dpi
    static constexpr qsizetype MaximumBytes = 64 * 1024 * 1024;
};
