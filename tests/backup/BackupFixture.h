/*
 * Helpers for tests that write small files, list folders and compare what a zip holds with what
 * went in. Failures come back as false or an empty value, so the calling test has to check them.
 * mountTmpfs() and unmount() belong together, with the same folder.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <zip.h>

// Small data folders and a reader of the zips made from them.
namespace BackupFixture {

// Creates the parent folders first. True when the file opened and write() took all the bytes;
// empty bytes count as written.
inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened and an empty one both give an empty array.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Relative name -> bytes of every entry, and the compression method of each in `methods`.
inline QMap<QString, QByteArray> readZip(const QString &path, QList<int> *methods = nullptr)
{
    QMap<QString, QByteArray> entries;
    int error = 0;
    // ZIP_CHECKCONS adds libzip's consistency checks on opening, so an archive that fails them
    // also gives an empty map.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0)
            continue;
        QByteArray bytes(qsizetype(stat.size), '\0');
        zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (file) {
            const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
            // A failed read gives empty bytes, a short one just the bytes read.
            bytes.truncate(read < 0 ? 0 : qsizetype(read));
            zip_fclose(file);
        }
        // The map sorts by name and a repeated name replaces the earlier entry, while methods
        // grows in archive order; the two do not line up by position.
        entries.insert(QString::fromUtf8(stat.name), bytes);
        if (methods)
            methods->append(stat.comp_method);
    }
    zip_close(archive);
    return entries;
}

// Hidden and system entries are included, so stray leftovers show up in a comparison; sorting by
// name keeps the order stable.
inline QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A tmpfs of `size` on a new folder; empty without the right to mount (root here).
inline QString mountTmpfs(const QString &folder, const QString &options)
{
    if (!QDir().mkpath(folder))
        return {};
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), options, QStringLiteral("tmpfs"), folder});
    // waitForFinished() is also false when mount could not be started or took over 30 seconds.
    if (!mount.waitForFinished(30'000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
        return {};
    return folder;
}

// A busy mount refuses the plain umount; -l detaches it at once and finishes when it is no longer
// in use.
inline void unmount(const QString &folder)
{
    if (QProcess::execute(QStringLiteral("umount"), {folder}) != 0)
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), folder});
}

} // namespace BackupFixture
