#pragma once

#include <QByteArray>
#include <QSize>

// The picture kinds RTF embeds that we keep: PNG and JPEG, told by their bytes.
class RtfPicture final
{
public:
    RtfPicture() = delete;

    static bool isPng(const QByteArray &bytes);
    static bool isJpeg(const QByteArray &bytes);
    // Pixel size from the header alone, so that a reader never decodes
    // outside bytes; invalid when the header is not whole.
    static QSize size(const QByteArray &bytes);
};
