/*
 * Packs the data folder's files into one zip through libzip, which is loaded at run time. The list
 * of files is gathered first, then the archive is built under a hidden staging name, synced to
 * disk and renamed to its final name. Each failure after the archive is opened removes the staging
 * file and returns a message naming the final path. The libzip calls depend on loadLibzip() having
 * succeeded, so it runs before the first of them.
 */
#include "backup/BackupArchive.h"

#include "core/SharedLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

SharedLibrary &libzip()
{
    static SharedLibrary library(MORVANE_LIBZIP_SONAME);
    return library;
}

// These names match the calls made through LIBZIP in write(); keep the two together when adding a
// call.
bool loadLibzip(QString *error)
{
    return libzip().load({"zip_open", "zip_error_init_with_code", "zip_error_strerror", "zip_error_fini", "zip_discard", "zip_source_file",
                          "zip_source_free", "zip_file_add", "zip_set_file_compression", "zip_strerror",
                          "zip_register_progress_callback_with_state", "zip_close"},
                         error);
}

// Takes the function's type from zip.h and its name as a string, so calls are type-checked without
// linking to libzip.
#define LIBZIP(name) libzip().function<decltype(&::name)>(#name)

QString failure(const QString &zipPath, const QString &reason)
{
    return QStringLiteral("Cannot Create ") + zipPath + QStringLiteral("\n\r") + reason;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The data reaches the disk before the name points at it.
bool syncPath(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    // close() may overwrite errno, and write() turns errno into the failure reason, so the value
    // from fsync() is kept across it.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

void reportProgress(zip_t *, double done, void *state)
{
    const auto &progress = *static_cast<const std::function<void(int)> *>(state);
    // libzip reports a fraction from 0.0 to 1.0. Adding 0.5 rounds to the nearest percent: 0.336
    // gives 34.1, cut to 34.
    progress(qBound(0, int(done * 100.0 + 0.5), 100));
}

} // namespace

const QStringList &BackupArchive::folders()
{
    static const QStringList names = {QStringLiteral("notes"), QStringLiteral("settings"), QStringLiteral("settings/subtasks"),
                                      QStringLiteral("templates")};
    return names;
}

// A folder that does not exist adds nothing. Hidden files are left out, since the filter does not
// ask for them.
QStringList BackupArchive::collect(const QString &dataDir)
{
    QStringList files;
    const QDir data(dataDir);
    for (const QString &folder : folders()) {
        const QDir dir(data.filePath(folder));
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
            files.append(folder + QLatin1Char('/') + name);
    }
    return files;
}

QString BackupArchive::stagingPath(const QString &zipPath)
{
    const QFileInfo info(zipPath);
    // /b/20240304.zip gives /b/.20240304.zip.part. Staying in the same folder keeps the final
    // rename within one filesystem.
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".part"));
}

BackupArchive::Result BackupArchive::write(const QString &dataDir, const QString &zipPath, const std::function<void(int)> &progress)
{
    const auto report = [&](int percent) {
        if (progress)
            progress(percent);
    };
    const QStringList files = collect(dataDir);
    if (files.isEmpty())
        return {Outcome::Empty, {}};
    // An early answer that spares the work; the rename at the end decides for a file that appears
    // meanwhile.
    if (QFileInfo::exists(zipPath))
        return {Outcome::Failed, failure(zipPath, QStringLiteral("A file of that name already exists."))};

    if (QString missing; !loadLibzip(&missing))
        return {Outcome::Failed, failure(zipPath, missing)};
    const QString staging = stagingPath(zipPath);
    QFile::remove(staging); // left by a backup that was cut short
    int openError = 0;
    zip_t *archive = LIBZIP(zip_open)(QFile::encodeName(staging).constData(), ZIP_CREATE | ZIP_TRUNCATE, &openError);
    if (!archive) {
        // Without an archive there is nothing to ask for the error text, so it is made from the
        // code. The text is copied before zip_error_fini() releases it.
        zip_error_t error;
        LIBZIP(zip_error_init_with_code)(&error, openError);
        const QString reason = QString::fromLocal8Bit(LIBZIP(zip_error_strerror)(&error));
        LIBZIP(zip_error_fini)(&error);
        return {Outcome::Failed, failure(zipPath, reason)};
    }
    // Discarding frees the archive, so callers fetch the zip_strerror() text first, as the
    // argument. Not to be used once zip_close() has succeeded, because the archive is gone by
    // then.
    const auto abandon = [&](const QString &reason) {
        LIBZIP(zip_discard)(archive);
        QFile::remove(staging);
        return Result{Outcome::Failed, failure(zipPath, reason)};
    };

    const QDir data(dataDir);
    for (const QString &name : files) {
        zip_source_t *source = LIBZIP(zip_source_file)(archive, QFile::encodeName(data.filePath(name)).constData(), 0, -1);
        if (!source)
            return abandon(QString::fromLocal8Bit(LIBZIP(zip_strerror)(archive)));
        const zip_int64_t index = LIBZIP(zip_file_add)(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // zip_file_add() takes over the source when it succeeds; after a failure it still
            // belongs to this code.
            LIBZIP(zip_source_free)(source);
            return abandon(QString::fromLocal8Bit(LIBZIP(zip_strerror)(archive)));
        }
        if (LIBZIP(zip_set_file_compression)(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 6) != 0)
            return abandon(QString::fromLocal8Bit(LIBZIP(zip_strerror)(archive)));
    }

    // The files are read and deflated as the archive is closed: that is the long part.
    const std::function<void(int)> closing = [&](int percent) { report(percent); };
    // The callback receives a pointer to `closing`, which therefore has to live until zip_close()
    // returns. It goes through report(), so an empty `progress` does no harm. The 0.01 asks for
    // steps of about one percent.
    LIBZIP(zip_register_progress_callback_with_state)(archive, 0.01, reportProgress, nullptr, const_cast<std::function<void(int)> *>(&closing));
    if (LIBZIP(zip_close)(archive) != 0)
        return abandon(QString::fromLocal8Bit(LIBZIP(zip_strerror)(archive)));

    if (!syncPath(staging, O_RDONLY)) {
        const QString reason = systemReason(errno);
        QFile::remove(staging);
        return {Outcome::Failed, failure(zipPath, reason)};
    }
    // Never over an existing file: the day's backup is made once.
    if (::renameat2(AT_FDCWD, QFile::encodeName(staging).constData(), AT_FDCWD, QFile::encodeName(zipPath).constData(), RENAME_NOREPLACE) != 0) {
        const QString reason = systemReason(errno);
        QFile::remove(staging);
        return {Outcome::Failed, failure(zipPath, reason)};
    }
    // Syncing the folder makes the new name itself last through a power cut. The result does not
    // change the outcome, as the complete zip is already in place.
    syncPath(QFileInfo(zipPath).absolutePath(), O_RDONLY | O_DIRECTORY);
    report(100);
    return {Outcome::Written, {}};
}
