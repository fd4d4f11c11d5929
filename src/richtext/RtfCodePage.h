#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <map>

// Windows code pages of RTF's 8-bit text (\ansicpg, \fcharset, \'hh).
class RtfCodePage final
{
public:
    static constexpr int Default = 1252;

    // 0 when the character set names no code page of its own.
    static int forCharset(int charset);
    static char16_t fromCp1252(unsigned char byte);
    // The Windows-1252 byte of c, or -1 when that code page lacks it.
    static int toCp1252(char16_t c);

    bool isKnown(int codePage) const;
    // Unknown code pages read as Windows-1252.
    QString decode(const QByteArray &bytes, int codePage);

private:
    QStringDecoder *decoder(int codePage);

    std::map<int, QStringDecoder> m_decoders;
};
