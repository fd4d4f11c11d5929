// The atomic writer, tested for real: full disks, a read-only mount and a writer
// killed at random moments. The mounts need root (CAP_SYS_ADMIN); without it those
// tests are skipped with a message saying so.
#include "support/TestMain.h"
#include "core/AtomicFile.h"
#include "core/FileGuard.h"
#include "core/GridFile.h"
#include "core/GridTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/statvfs.h>

namespace {

const char *const WriterChildArg = "--atomic-writer-child";

// Two contents of different sizes, so a truncated or mixed file never equals either.
QByteArray oldContent()
{
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += "old line " + QByteArray::number(i) + " of the previous file\r\n";
    return bytes;
}

QByteArray newContent()
{
    QByteArray bytes;
    for (int i = 0; i < 1700; ++i)
        bytes += "new line " + QByteArray::number(i) + " written by the save loop\r\n";
    return bytes;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

qint64 freeBytes(const QString &folder)
{
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return -1;
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

// The child: saves the old and the new content in turn until it is killed.
int runWriterChild(const QString &path)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlive the test
    const QByteArray contents[2] = {newContent(), oldContent()};
    for (int i = 0; i < 10'000'000; ++i) {
        if (!AtomicFile::write(path, contents[i % 2]))
            return 3;
        if (i == 0) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
    return 0;
}

} // namespace

class TestAtomicFile final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shouldWriteANewFile();
    void shouldReplaceAnExistingFileWhole();
    void shouldFailWithTheErrorTextWhenTheFolderIsMissing();
    void shouldWriteThroughASymbolicLink();
    void shouldReplaceAStagingFileLeftByAKilledSave();
    void shouldKeepTheOldFileWhenTheDiskFillsMidWrite();
    void shouldKeepTheOldFileWhenTheDiskFillsAtTheLastFlush();
    void shouldFailOnAReadOnlyMount();
    void shouldCreateANewFileButNeverReplaceOne();
    void shouldLeaveAWholeFileWhenTheWriterIsKilled();
    void shouldSyncTheDataBeforeItReplacesTheFileAndTheFolderAfter();
    void shouldRefuseToWriteOverAFileFoundUnreadable();

private:
    // Mounts a 128 KiB tmpfs (extra options allowed) on a fresh folder; QSKIPs without permission.
    QString mountTmpfs(const QString &options = {});

    QTemporaryDir *m_dir = nullptr;
    QStringList m_mounts;
};

void TestAtomicFile::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

void TestAtomicFile::cleanup()
{
    for (const QString &mount : std::as_const(m_mounts)) {
        if (QProcess::execute(QStringLiteral("umount"), {mount}) != 0)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), mount});
    }
    m_mounts.clear();
    delete m_dir;
    m_dir = nullptr;
}

QString TestAtomicFile::mountTmpfs(const QString &options)
{
    const QString folder = m_dir->filePath(QStringLiteral("mnt%1").arg(m_mounts.size()));
    if (!QDir().mkpath(folder))
        return {};
    QString opts = QStringLiteral("size=128k");
    if (!options.isEmpty())
        opts = options + QLatin1Char(',') + opts;
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), opts,
                                          QStringLiteral("tmpfs"), folder});
    if (!mount.waitForFinished(30'000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
        return {};
    m_mounts << folder;
    return folder;
}

#define MOUNT_OR_SKIP(var, ...)                                                                                 \
    const QString var = mountTmpfs(__VA_ARGS__);                                                                \
    if (var.isEmpty())                                                                                          \
        QSKIP("mounting a tmpfs is not permitted here (needs root or CAP_SYS_ADMIN); full-disk and read-only " \
              "cases not tested");

void TestAtomicFile::shouldWriteANewFile()
{
    // Given an empty folder
    const QString path = m_dir->filePath(QStringLiteral("new.dat"));
    // When a file is written
    QString error;
    QVERIFY(AtomicFile::write(path, "abc\r\n", &error));
    // Then it holds the bytes and nothing else is in the folder
    QCOMPARE(readAll(path), QByteArray("abc\r\n"));
    QCOMPARE(entries(m_dir->path()), QStringList{QStringLiteral("new.dat")});
    QVERIFY(error.isEmpty());
}

void TestAtomicFile::shouldReplaceAnExistingFileWhole()
{
    const QString path = m_dir->filePath(QStringLiteral("table.dat"));
    QVERIFY(AtomicFile::write(path, newContent()));
    QVERIFY(AtomicFile::write(path, oldContent()));
    QCOMPARE(readAll(path), oldContent());
    QVERIFY(AtomicFile::write(path, QByteArray()));
    QCOMPARE(readAll(path), QByteArray());
    QVERIFY(QFile::exists(path));
    QCOMPARE(entries(m_dir->path()), QStringList{QStringLiteral("table.dat")});
}

void TestAtomicFile::shouldFailWithTheErrorTextWhenTheFolderIsMissing()
{
    const QString path = m_dir->filePath(QStringLiteral("missing/table.dat"));
    QString error;
    QVERIFY(!AtomicFile::write(path, "x", &error));
    QCOMPARE(error, QStringLiteral("Cannot Create ") + path + QStringLiteral("\n\rNo such file or directory"));
    QVERIFY(entries(m_dir->path()).isEmpty());
}

void TestAtomicFile::shouldWriteThroughASymbolicLink()
{
    // Given a data file that is a link to a file in another folder
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("elsewhere")));
    const QString real = m_dir->filePath(QStringLiteral("elsewhere/tasks.dat"));
    const QString link = m_dir->filePath(QStringLiteral("tasks.dat"));
    QVERIFY(AtomicFile::write(real, oldContent()));
    QVERIFY(QFile::link(real, link));
    // When it is saved
    QVERIFY(AtomicFile::write(link, newContent()));
    // Then the link stays a link and its target holds the new content
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readAll(real), newContent());
    QCOMPARE(entries(m_dir->filePath(QStringLiteral("elsewhere"))), QStringList{QStringLiteral("tasks.dat")});
}

void TestAtomicFile::shouldReplaceAStagingFileLeftByAKilledSave()
{
    // Given a save that was killed between linking its data and renaming it over the target
    const QString path = m_dir->filePath(QStringLiteral("tasks.dat"));
    QVERIFY(AtomicFile::write(path, oldContent()));
    QVERIFY(AtomicFile::write(m_dir->filePath(QStringLiteral(".tasks.dat.saving")), newContent()));
    // When the file is saved again
    QVERIFY(AtomicFile::write(path, "fresh"));
    // Then it holds the new bytes and the staging file is gone
    QCOMPARE(readAll(path), QByteArray("fresh"));
    QCOMPARE(entries(m_dir->path()), QStringList{QStringLiteral("tasks.dat")});
}

void TestAtomicFile::shouldKeepTheOldFileWhenTheDiskFillsMidWrite()
{
    // Given a 128 KiB disk holding a file of about 40 KiB
    MOUNT_OR_SKIP(folder);
    const QString path = folder + QStringLiteral("/tasks.dat");
    QVERIFY(AtomicFile::write(path, oldContent()));
    // When 200 KiB are saved over it (far beyond the write buffer: the disk fills during write())
    const QByteArray big(200 * 1024, 'n');
    QString error;
    const bool saved = AtomicFile::write(path, big, &error);
    // Then the save fails with the error text, the old file is whole and no temporary file is left
    QVERIFY(!saved);
    QCOMPARE(error, QStringLiteral("Cannot Create ") + path + QStringLiteral("\n\rNo space left on device"));
    QCOMPARE(readAll(path), oldContent());
    QCOMPARE(entries(folder), QStringList{QStringLiteral("tasks.dat")});
    // And so does a file written in pieces, whichever piece meets the full disk
    int piecesRefused = 0;
    const bool streamed = AtomicFile::write(
        path,
        [&](const AtomicFile::Put &put) {
            for (int i = 0; i < 4; ++i)
                piecesRefused += put(big.first(big.size() / 4)) ? 0 : 1;
        },
        &error);
    QVERIFY(!streamed);
    QVERIFY(piecesRefused > 0);
    QCOMPARE(error, QStringLiteral("Cannot Create ") + path + QStringLiteral("\n\rNo space left on device"));
    QCOMPARE(readAll(path), oldContent());
    QCOMPARE(entries(folder), QStringList{QStringLiteral("tasks.dat")});
    // And the space of the discarded temporary file is free again
    QVERIFY(AtomicFile::write(path, newContent()));
    QCOMPARE(readAll(path), newContent());
}

void TestAtomicFile::shouldKeepTheOldFileWhenTheDiskFillsAtTheLastFlush()
{
    // Given a 128 KiB disk holding a small file and a filler that leaves 8 KiB free
    MOUNT_OR_SKIP(folder);
    const QString path = folder + QStringLiteral("/tasks.dat");
    const QByteArray old = "2,1\r\ncw 0,64\r\ncw 1,64\r\n0,0,Subject\r\n";
    QVERIFY(AtomicFile::write(path, old));
    {
        QFile filler(folder + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const qint64 size = freeBytes(folder) - 8 * 1024;
        QVERIFY(size > 0);
        QCOMPARE(filler.write(QByteArray(size, 'f')), size);
        QVERIFY(filler.flush());
    }
    QCOMPARE(freeBytes(folder), qint64(8 * 1024));
    // When 12 KiB are saved: they fit the 16 KiB user-space write buffer, so write()
    // succeeds and the disk only fills when the buffer is flushed at the end
    const QByteArray data(12 * 1024, 'n');
    QString error;
    const bool saved = AtomicFile::write(path, data, &error);
    // Then the save fails, the old file is whole and no temporary file is left
    QVERIFY(!saved);
    QCOMPARE(error, QStringLiteral("Cannot Create ") + path + QStringLiteral("\n\rNo space left on device"));
    QCOMPARE(readAll(path), old);
    QCOMPARE(entries(folder), (QStringList{QStringLiteral("filler"), QStringLiteral("tasks.dat")}));
    QCOMPARE(freeBytes(folder), qint64(8 * 1024));
}

void TestAtomicFile::shouldFailOnAReadOnlyMount()
{
    MOUNT_OR_SKIP(folder, QStringLiteral("ro"));
    const QString path = folder + QStringLiteral("/settings.ini");
    QString error;
    QVERIFY(!AtomicFile::write(path, "[General]\r\n", &error));
    QCOMPARE(error, QStringLiteral("Cannot Create ") + path + QStringLiteral("\n\rRead-only file system"));
    QVERIFY(!QFile::exists(path));
    QVERIFY(entries(folder).isEmpty());
}

void TestAtomicFile::shouldCreateANewFileButNeverReplaceOne()
{
    const QString path = m_dir->filePath(QStringLiteral("tasks.dat.damaged-20261216"));
    QVERIFY(AtomicFile::writeNew(path, oldContent()));
    QCOMPARE(readAll(path), oldContent());
    QString error;
    QVERIFY(!AtomicFile::writeNew(path, newContent(), &error));
    QCOMPARE(error, QStringLiteral("Cannot Create ") + path + QStringLiteral("\n\rFile exists"));
    QCOMPARE(readAll(path), oldContent());
    QCOMPARE(entries(m_dir->path()), QStringList{QStringLiteral("tasks.dat.damaged-20261216")});
}

void TestAtomicFile::shouldLeaveAWholeFileWhenTheWriterIsKilled()
{
    // Given a file with the old content and a child process saving over it in a loop
    const QString path = m_dir->filePath(QStringLiteral("tasks.dat"));
    QVERIFY(AtomicFile::write(path, oldContent()));
    const QByteArray expected[2] = {oldContent(), newContent()};

    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    qInfo("kill delays seeded with %u", seed);
    const int kills = qEnvironmentVariableIntValue("MORVANE_KILLS") > 0 ? qEnvironmentVariableIntValue("MORVANE_KILLS") : 30;
    int sawOld = 0;
    int sawNew = 0;
    int sawStaging = 0;
    const QString staging = QStringLiteral(".tasks.dat.saving");
    for (int round = 0; round < kills; ++round) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(WriterChildArg), path});
        QVERIFY2(child.waitForStarted(30'000), qPrintable(child.errorString()));
        // Wait until it has saved once, then kill it at a random moment of the loop
        QVERIFY2(child.waitForReadyRead(30'000), "the writer child never finished its first save");
        QThread::usleep(random.bounded(20'000));
        // When it is killed with SIGKILL
        child.kill();
        QVERIFY(child.waitForFinished(30'000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // Then the file is whole, old or new
        const QByteArray now = readAll(path);
        QVERIFY2(now == expected[0] || now == expected[1],
                 qPrintable(QStringLiteral("round %1: file of %2 bytes is neither version").arg(round).arg(now.size())));
        (now == expected[0] ? sawOld : sawNew)++;
        // And nothing else is in the folder, except when the kill fell between the link and
        // the rename of the commit: then the whole new file is left under the fixed staging
        // name (no atomic replace on POSIX can avoid that instant), and the next save removes it
        QStringList left = entries(m_dir->path());
        if (left.contains(staging)) {
            ++sawStaging;
            const QByteArray staged = readAll(m_dir->filePath(staging));
            QVERIFY2(staged == expected[0] || staged == expected[1], qPrintable(QStringLiteral("round %1: partial staging file").arg(round)));
            QVERIFY(AtomicFile::write(path, now));
            left = entries(m_dir->path());
        }
        QVERIFY2(left == QStringList{QStringLiteral("tasks.dat")},
                 qPrintable(QStringLiteral("round %1: left behind: %2").arg(round).arg(left.join(u' '))));
    }
    qInfo("after %d kills: old content %d times, new content %d times, staging file %d times", kills, sawOld, sawNew,
          sawStaging);
}

// Without the data sync a crash could leave the new name over empty blocks; without
// the folder sync the rename itself could be lost. The order is what makes it safe.
void TestAtomicFile::shouldSyncTheDataBeforeItReplacesTheFileAndTheFolderAfter()
{
    QStringList steps;
    AtomicFile::setStepTrace([&steps](const char *step) { steps << QLatin1String(step); });
    const auto untrace = qScopeGuard([] { AtomicFile::setStepTrace({}); });
    const QString path = m_dir->filePath(QStringLiteral("tasks.dat"));
    QVERIFY(AtomicFile::write(path, "first"));
    QVERIFY(AtomicFile::write(path, "second"));
    QVERIFY(AtomicFile::writeNew(m_dir->filePath(QStringLiteral("tasks.dat.damaged-20261218")), "copy"));
    const QStringList replace = {"sync data", "rename", "sync folder"};
    const QStringList create = {"sync data", "link", "sync folder"};
    QCOMPARE(steps, replace + replace + create);
}

void TestAtomicFile::shouldRefuseToWriteOverAFileFoundUnreadable()
{
    const QString path = m_dir->filePath(QStringLiteral("tasks.dat"));
    const QByteArray picture("\x89PNG\r\n\x1a\n", 8);
    QVERIFY(AtomicFile::write(path, picture));
    GridTable table;
    QString error;
    const auto forget = qScopeGuard([] { FileGuard::reset(); });
    QVERIFY(!GridFile::load(table, path, &error));
    QCOMPARE(error, QStringLiteral("File contains no data or corrupt file ") + path);
    QVERIFY(!AtomicFile::write(path, "1,1\r\n", &error));
    QVERIFY2(error.startsWith(QStringLiteral("Cannot Create ") + path + QStringLiteral("\n\r")), qPrintable(error));
    QCOMPARE(readAll(path), picture);
    FileGuard::reset();
    QVERIFY(AtomicFile::write(path, "1,1\r\n"));
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], WriterChildArg) == 0)
        return runWriterChild(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    pinTestEnvironment();
    TestAtomicFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_atomicfile.moc"
