/*
 * Reads a whole file into memory, either as it lies on disk or, through read(), after the data
 * cipher has opened it.
 */
#include "core/FileBytes.h"

#include "core/DataCipher.h"
#include "core/FileGuard.h"

#include <QFile>

namespace FileBytes {

std::optional<QByteArray> readRaw(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot open file ") + path;
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll() returns whatever it got before a failure, so the error state is what tells a
    // partial read from a complete one.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> read(const QString &path, QString *error)
{
    std::optional<QByteArray> bytes = readRaw(path, error);
    if (!bytes)
        return bytes;
    // open() works on the buffer itself, while the guard has to set aside the bytes from disk.
    const QByteArray onDisk = *bytes;
    if (DataCipher::open(path, *bytes) == DataCipher::Opened::Refused) {
        FileGuard::refuseSealed(path, onDisk, error);
        return std::nullopt;
    }
    return bytes;
}

} // namespace FileBytes
