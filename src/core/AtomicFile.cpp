#include "AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool fail(const QString &path, QString *error)
{
    if (error)
        *error = QStringLiteral("Cannot Create ") + path;
    return false;
}

// Makes the rename itself durable. The new file is already in place when this runs.
bool syncFolder(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    int fd;
    do {
        fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    // Some file systems cannot sync a folder; that is no failure of ours.
    const bool ok = rc == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return ok;
}

// Qt's QSaveFile writes into an unnamed file (O_TMPFILE) where the file system
// allows it, so a crash while writing leaves nothing behind. To replace the target,
// the new file needs a name for the instant between link and rename; Qt picks a
// random one, which a SIGKILL at that instant would leave in the folder for good.
// We link it under one fixed hidden name per target instead, so such a leftover is
// recognisable (and whole: it is linked only after the data is synced) and the next
// save of the same file replaces it.
QString stagingPath(const QString &path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".saving");
}

// Where QSaveFile writes: the end of a chain of symbolic links (so a linked data file
// stays a link), resolved the same way Qt 6.4 does it.
QString finalPath(const QString &path)
{
    QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    int maxDepth = 128;
    while (--maxDepth && info.isSymLink())
        info.setFile(info.symLinkTarget());
    return maxDepth > 0 ? info.filePath() : path;
}

enum class Materialized { Done, Failed, NotUnnamed };

Materialized linkUnnamed(int fd, const QString &path)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_nlink != 0)
        return Materialized::NotUnnamed;
    const QByteArray source = "/proc/self/fd/" + QByteArray::number(fd);
    const QByteArray staging = QFile::encodeName(stagingPath(path));
    const QByteArray target = QFile::encodeName(path);
    int rc = ::linkat(AT_FDCWD, source.constData(), AT_FDCWD, staging.constData(), AT_SYMLINK_FOLLOW);
    if (rc != 0 && errno == EEXIST) { // left by a save that was killed between link and rename
        ::unlink(staging.constData());
        rc = ::linkat(AT_FDCWD, source.constData(), AT_FDCWD, staging.constData(), AT_SYMLINK_FOLLOW);
    }
    if (rc != 0)
        return errno == ENOENT && ::access("/proc/self/fd", F_OK) != 0 ? Materialized::NotUnnamed : Materialized::Failed;
    if (::rename(staging.constData(), target.constData()) != 0) {
        ::unlink(staging.constData());
        return Materialized::Failed;
    }
    return Materialized::Done;
}

bool syncData(int fd)
{
    int rc;
    do {
        rc = ::fdatasync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

} // namespace

namespace AtomicFile {

bool write(const QString &path, const QByteArray &data, QString *error)
{
    QSaveFile file(path);
    // Never write in place: a failure must leave the previous file whole.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return fail(path, error);

    // Qt 6.4's commit() can report success after a failed final flush (full disk) and
    // does not sync, so every byte is pushed to the file system and synced here, while
    // the temporary file can still be discarded. commit() after cancelWriting() removes
    // the temporary file and returns false.
    const bool written = file.write(data) == data.size() && file.flush() && syncData(file.handle());
    if (!written) {
        file.cancelWriting();
        file.commit();
        return fail(path, error);
    }
    const QString target = finalPath(path);
    switch (linkUnnamed(file.handle(), target)) {
    case Materialized::Done:
        file.cancelWriting(); // the data now lives under the target's name: drop Qt's handle
        file.commit();
        break;
    case Materialized::Failed:
        file.cancelWriting();
        file.commit();
        return fail(path, error);
    case Materialized::NotUnnamed: // a named temporary file (no O_TMPFILE here): Qt renames it
        if (!file.commit())
            return fail(path, error);
        break;
    }
    if (!syncFolder(target))
        return fail(path, error);
    return true;
}

} // namespace AtomicFile
