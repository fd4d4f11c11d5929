#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The one way a whole file is read. A file that cannot be opened gives
// "Cannot open file " + path; a read that fails part-way gives the system's error
// and never a truncated content that a later save would write back.
// A data file kept encrypted is given as its content; one that does not open with
// the data key fails the read and goes through the damaged-file guard (core/FileGuard).
namespace FileBytes {

std::optional<QByteArray> read(const QString &path, QString *error = nullptr);
// The bytes as they lie on disk.
std::optional<QByteArray> readRaw(const QString &path, QString *error = nullptr);

} // namespace FileBytes
