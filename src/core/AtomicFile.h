#pragma once

#include <QByteArray>
#include <QString>

// The one way the program writes a file: the previous file stays whole until the
// new one is fully on disk, whatever happens (crash, full disk, read-only mount).
namespace AtomicFile {

// On failure returns false, leaves no temporary file and sets *error to "Cannot Create " + path.
bool write(const QString &path, const QByteArray &data, QString *error = nullptr);

} // namespace AtomicFile
