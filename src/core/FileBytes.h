#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The one way a whole file is read. A file that cannot be opened gives
// "Cannot open file " + path; a read that fails part-way gives the system's error
// and never a truncated content that a later save would write back.
namespace FileBytes {

std::optional<QByteArray> read(const QString &path, QString *error = nullptr);

} // namespace FileBytes
