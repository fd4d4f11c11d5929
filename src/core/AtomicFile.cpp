#include "core/AtomicFile.h"

#include "core/DataCipher.h"
#include "core/FileCipher.h"
#include "core/FileGuard.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::function<void(const char *)> &stepTrace()
{
    static std::function<void(const char *)> trace;
    return trace;
}

void traced(const char *step)
{
    if (stepTrace())
        stepTrace()(step);
}

// The system's reason goes after the fixed text: a full disk and a read-only folder
// need different actions from the user.
bool fail(const QString &path, QString *error, int code)
{
    if (error) {
        *error = QStringLiteral("Cannot Create ") + path;
        if (code != 0)
            *error += QStringLiteral("\n\r") + QString::fromLocal8Bit(std::strerror(code));
    }
    return false;
}

// Makes the rename itself durable. The new file is already in place when this runs.
// 0 or the error code.
int syncFolder(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    int fd;
    do {
        fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno;
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    // Some file systems cannot sync a folder; that is no failure of ours.
    const int code = rc == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
    ::close(fd);
    if (code == 0)
        traced("sync folder");
    return code;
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

Materialized linkUnnamed(int fd, const QString &path, int &code)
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
    if (rc != 0) {
        code = errno;
        return errno == ENOENT && ::access("/proc/self/fd", F_OK) != 0 ? Materialized::NotUnnamed : Materialized::Failed;
    }
    if (::rename(staging.constData(), target.constData()) != 0) {
        code = errno;
        ::unlink(staging.constData());
        return Materialized::Failed;
    }
    traced("rename");
    return Materialized::Done;
}

bool syncData(int fd)
{
    int rc;
    do {
        rc = ::fdatasync(fd);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0)
        traced("sync data");
    return rc == 0;
}

// Qt leaves errno as its last system call set it; some failures of its own set none.
int lastError()
{
    return errno != 0 ? errno : EIO;
}

} // namespace

namespace AtomicFile {

void setStepTrace(std::function<void(const char *step)> trace)
{
    stepTrace() = std::move(trace);
}

bool write(const QString &path, const QByteArray &data, QString *error)
{
    return write(path, [&data](const Put &put) { put(data); }, error);
}

bool write(const QString &path, const std::function<void(const Put &put)> &produce, QString *error)
{
    QString why;
    if (FileGuard::refusesWrite(path, &why) || FileGuard::refusesWrite(finalPath(path), &why)) {
        fail(path, error, 0);
        if (error)
            *error += QStringLiteral("\n\r") + why;
        return false;
    }
    // QSaveFile refuses a folder without a system error to report.
    if (QFileInfo(finalPath(path)).isDir())
        return fail(path, error, EISDIR);
    QSaveFile file(path);
    // Never write in place: a failure must leave the previous file whole.
    file.setDirectWriteFallback(false);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return fail(path, error, lastError());

    // Qt 6.4's commit() can report success after a failed final flush (full disk) and
    // does not sync, so every byte is pushed to the file system and synced here, while
    // the temporary file can still be discarded. commit() after cancelWriting() removes
    // the temporary file and returns false.
    errno = 0;
    bool putFailed = false;
    const Put raw = [&](QByteArrayView piece) {
        putFailed = putFailed || file.write(piece.data(), piece.size()) != piece.size();
        return !putFailed;
    };
    const QString sealedAs = DataCipher::storedName(path);
    const std::shared_ptr<const SecretKey> key = sealedAs.isEmpty() ? nullptr : DataCipher::key();
    if (key) {
        FileCipher::Writer sealer(*key, sealedAs, raw);
        produce([&sealer](QByteArrayView piece) { return sealer.add(piece); });
        putFailed = !sealer.finish() || putFailed;
    } else {
        produce(raw);
    }
    const bool written = !putFailed && file.flush() && syncData(file.handle());
    if (!written) {
        const int code = lastError();
        file.cancelWriting();
        file.commit();
        return fail(path, error, code);
    }
    const QString target = finalPath(path);
    int code = 0;
    switch (linkUnnamed(file.handle(), target, code)) {
    case Materialized::Done:
        file.cancelWriting(); // the data now lives under the target's name: drop Qt's handle
        file.commit();
        break;
    case Materialized::Failed:
        file.cancelWriting();
        file.commit();
        return fail(path, error, code);
    case Materialized::NotUnnamed: // a named temporary file (no O_TMPFILE here): Qt renames it
        errno = 0;
        if (!file.commit())
            return fail(path, error, lastError());
        traced("rename");
        break;
    }
    code = syncFolder(target);
    if (code != 0)
        return fail(path, error, code);
    return true;
}

bool writeNew(const QString &path, const QByteArray &data, QString *error)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    int fd;
    do {
        fd = ::open(folder.constData(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    // Without unnamed files the data waits under a hidden random name until it is linked.
    QByteArray named;
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
        named = folder + "/." + QFile::encodeName(QFileInfo(path).fileName()) + ".XXXXXX";
        fd = ::mkostemp(named.data(), O_CLOEXEC);
    }
    if (fd < 0)
        return fail(path, error, errno);
    const auto closeWith = [&](int code) {
        ::close(fd);
        if (!named.isEmpty())
            ::unlink(named.constData());
        return fail(path, error, code);
    };
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return closeWith(n < 0 ? errno : EIO);
        done += n;
    }
    if (!syncData(fd))
        return closeWith(errno);
    // link() refuses an existing name, so an earlier file there is never replaced.
    const QByteArray source = named.isEmpty() ? "/proc/self/fd/" + QByteArray::number(fd) : named;
    if (::linkat(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) != 0)
        return closeWith(errno);
    traced("link");
    ::close(fd);
    if (!named.isEmpty())
        ::unlink(named.constData());
    const int code = syncFolder(path);
    return code == 0 || fail(path, error, code);
}

} // namespace AtomicFile
