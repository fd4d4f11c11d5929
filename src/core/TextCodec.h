#pragma once

#include <QByteArray>
#include <QString>

// Files are written as UTF-8 without BOM; bytes that are not valid UTF-8 (older
// data folders) are read as Windows-1252.
namespace TextCodec {

QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);

} // namespace TextCodec
