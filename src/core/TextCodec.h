#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Files are written as UTF-8 without BOM; bytes that are not valid UTF-8 (older
// data folders) are read as Windows-1252.
namespace TextCodec {

QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);

// The pieces of decode() for readers that decide once per file and then decode
// many small slices of it (the grid file reader).
// Ascii is the common case of both (and decodes fastest).
enum class Encoding { Ascii, Utf8, Windows1252 };
// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above U+10FFFF,
// no sequence cut short at the end. Anything else is Windows-1252.
Encoding detect(QByteArrayView bytes);
bool isValidUtf8(QByteArrayView bytes);
QByteArrayView stripUtf8Bom(QByteArrayView bytes);
QString decode(QByteArrayView bytes, Encoding encoding);
// The Windows-1252 bytes of text that decode() read as Windows-1252; std::nullopt
// when a character has no byte there.
std::optional<QByteArray> encodeWindows1252(QStringView text);

} // namespace TextCodec
