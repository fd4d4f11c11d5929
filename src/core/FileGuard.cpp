/*
 * Reads stored files through a caller's reader and remembers what was wrong with them. read()
 * opens the cipher, lets the reader judge the bytes and turns its verdict into an outcome; damaged
 * originals are copied aside before a repair is reported. The findings are shared by the whole
 * process under one mutex: repairs wait until tellRepairs() takes them, while unreadable paths
 * stay listed until reset() and make refusesWrite() answer true.
 */
#include "core/FileGuard.h"

#include "core/AtomicFile.h"
#include "core/Clock.h"
#include "core/DataCipher.h"
#include "core/Dialogs.h"
#include "core/FileBytes.h"

#include <QDate>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStringDecoder>

namespace {

// Reads happen in the window's thread; the writer thread asks refusesWrite().
struct Findings {
    // Guards both containers below.
    QMutex mutex;
    QList<FileGuard::Repair> repairs;
    QSet<QString> unreadable; // absolute paths
};

Findings &findings()
{
    static Findings instance;
    return instance;
}

QString key(const QString &path)
{
    // Makes relative and absolute spellings of a path meet in the set; symbolic links are not
    // resolved.
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

FileGuard::Outcome FileGuard::read(const QString &path, const Reader &reader, QString *error)
{
    if (!QFileInfo::exists(path))
        return Outcome::Missing;
    const std::optional<QByteArray> onDisk = FileBytes::readRaw(path, error);
    if (!onDisk)
        return Outcome::Failed;
    // A second copy, since open() may replace the content while onDisk must remain as it was for
    // the copy aside.
    std::optional<QByteArray> bytes = onDisk;
    if (DataCipher::open(path, *bytes) == DataCipher::Opened::Refused)
        return refuseSealed(path, *onDisk, error) ? Outcome::Unreadable : Outcome::Failed;
    Verdict verdict;
    if (bytes->isEmpty()) {
        // The program never writes a file of nothing: something cut it to nothing.
        verdict.repairs << QStringLiteral("The file was empty: it was started again with nothing in it.");
        // The reader still runs, so the caller gets its empty state set up; the repair noted above
        // makes the outcome Repaired unless the reader calls the bytes unreadable.
        reader(*bytes, verdict);
    } else if (bytes->startsWith("\xFF\xFE") || bytes->startsWith("\xFE\xFF")) {
        // Saved as UTF-16 by an editor ("Unicode"): every reader takes UTF-8.
        QStringDecoder decoder(bytes->startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        // The two bytes skipped are the byte order mark, which has already chosen the decoder.
        const QString text = decoder.decode(QByteArrayView(*bytes).sliced(2));
        verdict.repairs << QStringLiteral("It was saved as UTF-16: it was read as such and will be written as UTF-8.");
        if (decoder.hasError())
            verdict.unreadable = true;
        else
            reader(text.toUtf8(), verdict);
    } else {
        reader(*bytes, verdict);
    }
    Findings &all = findings();
    // Unreadable outweighs any repairs noted: they are dropped, and no copy is made on this path.
    if (verdict.unreadable) {
        // Nothing will overwrite it (the writer refuses), so it stays where it is.
        const QMutexLocker lock(&all.mutex);
        all.unreadable.insert(key(path));
        if (error)
            *error = QStringLiteral("File contains no data or corrupt file ") + path;
        return Outcome::Unreadable;
    }
    if (verdict.repairs.isEmpty())
        return Outcome::Sound;
    // The mended form will be written over the file: the original goes aside first (as
    // it lies on disk, still sealed if it was), and a copy that cannot be made fails
    // the read like an unreadable disk.
    Repair repair{path, copyAsidePath(path), verdict.repairs};
    // The copy is written before the lock is taken and before the repair is recorded, so the user
    // is never told of a copy that failed.
    if (!AtomicFile::writeNew(repair.copy, *onDisk, error))
        return Outcome::Failed;
    const QMutexLocker lock(&all.mutex);
    all.repairs.append(repair);
    return Outcome::Repaired;
}

bool FileGuard::refuseSealed(const QString &path, const QByteArray &onDisk, QString *error)
{
    Findings &all = findings();
    {
        // The path is listed before the copy is tried, so writes stay refused even if copying
        // fails. The lock ends with this block because the mutex is not recursive: a write that
        // asks refusesWrite() would block on it.
        const QMutexLocker lock(&all.mutex);
        all.unreadable.insert(key(path));
    }
    Repair repair{path, copyAsidePath(path),
                  {QStringLiteral("It could not be decrypted with this data folder's key: it was changed, cut short or "
                                  "belongs to another file. It is not used, and nothing will be written over it.")}};
    if (!AtomicFile::writeNew(repair.copy, onDisk, error))
        return false;
    {
        const QMutexLocker lock(&all.mutex);
        all.repairs.append(repair);
    }
    if (error)
        *error = QStringLiteral("File contains no data or corrupt file ") + path;
    return true;
}

QList<FileGuard::Repair> FileGuard::takeRepairs()
{
    Findings &all = findings();
    const QMutexLocker lock(&all.mutex);
    // Handing out and emptying happen under one lock, so a repair is told once and one added
    // meanwhile waits for the next call.
    return std::exchange(all.repairs, {});
}

void FileGuard::tellRepairs()
{
    const QList<Repair> repairs = takeRepairs();
    if (repairs.isEmpty())
        return;
    QStringList parts;
    for (const Repair &repair : repairs) {
        // One arg() call with all three values fills the places in a single pass, so a "%1" or
        // "%2" inside a path is left alone.
        parts << QStringLiteral("%1 was damaged. %2\n\rThe original file was kept unchanged as %3.")
                     .arg(repair.path, repair.what.join(QLatin1Char(' ')), repair.copy);
    }
    Dialogs::instance().message(QStringLiteral("Damaged Files"), QStringLiteral("Some data files were damaged and have been repaired"),
                                parts.join(QStringLiteral("\n\r\n\r")), Dialogs::Warning, Dialogs::Ok);
}

bool FileGuard::refusesWrite(const QString &path, QString *why)
{
    Findings &all = findings();
    const QMutexLocker lock(&all.mutex);
    // The empty test comes first to spare ordinary writes the path lookup.
    if (all.unreadable.isEmpty() || !all.unreadable.contains(key(path)))
        return false;
    if (why)
        *why = QStringLiteral("The file could not be read at start; it is kept as it is.");
    return true;
}

QString FileGuard::copyAsidePath(const QString &path)
{
    const QString base = path + QStringLiteral(".damaged-") + Clock::today().toString(QStringLiteral("yyyyMMdd"));
    QString candidate = base;
    // The names tried are base, base-2, base-3 and so on. exists() follows links and is false for
    // a dangling one, so links are tested separately to count that name as taken.
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = base + QLatin1Char('-') + QString::number(n);
    return candidate;
}

void FileGuard::reset()
{
    Findings &all = findings();
    const QMutexLocker lock(&all.mutex);
    all.repairs.clear();
    all.unreadable.clear();
}
