// Turning the data folder's encryption on and off: a full disk changes nothing,
// and a process killed at any moment leaves a folder the next start opens with the
// old or the new password, every file's content whole. The kills run a child
// process; the full disk needs root to mount a small tmpfs, else it is skipped.
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "core/AtomicFile.h"
#include "core/DataCipher.h"
#include "core/DataEncryption.h"
#include "core/FileBytes.h"
#include "core/FileCipher.h"
#include "core/FileGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/statvfs.h>

namespace {

// Passed by the tests to their own executable and looked for in main(), which then runs as the
// child.
const char *const SwitchChildArg = "--switch-child";
// The child switches between these two, and start() returns the index of the one that opened the
// folder.
const QString kPasswords[2] = {QStringLiteral("first password"), QStringLiteral("second password")};

// The data: files of several sizes in every folder that is encrypted.
QMap<QString, QByteArray> content()
{
    // Built anew with the same bytes on each call, so seed() and verify() agree without sharing
    // anything.
    QMap<QString, QByteArray> files;
    for (int i = 0; i < 24; ++i) {
        // Six files for each of the four folders.
        const char *folder = i % 4 == 0 ? "notes" : i % 4 == 1 ? "templates" : i % 4 == 2 ? "settings/subtasks" : "settings";
        QByteArray bytes;
        // Sizes grow with i: file 0 has 20 lines, file 23 has 20 + 920 = 940.
        for (int line = 0; line < 20 + i * 40; ++line)
            bytes += "MARKER line " + QByteArray::number(line) + " of file " + QByteArray::number(i) + "\r\n";
        // The number is padded to two digits: i = 0 gives "notes/file00.dat", i = 23
        // "settings/file23.dat".
        files.insert(QStringLiteral("%1/file%2.dat").arg(QLatin1String(folder)).arg(i, 2, 10, QLatin1Char('0')), bytes);
    }
    return files;
}

// Makes the parent folders first. A short write counts as failure.
bool writeRaw(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readRaw(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The start as the program makes it, answering with each password in turn: the
// index of the one that opened, -1 when none did.
int start(const QString &dataDir)
{
    // A folder that opens without asking gives 0 as well, so 0 does not tell whether encryption is
    // on; callers ask DataCipher::isOn() for that.
    for (int i = 0; i < 2; ++i) {
        // New for each try, so exactly one answer is waiting.
        ScriptedDialogs dialogs;
        dialogs.passwordAnswers << kPasswords[i];
        // What the guard noted during a try with the wrong password must not affect the next one.
        FileGuard::reset();
        if (DataEncryption::unlockAtStart(dataDir))
            return DataEncryption::askedAtStart() ? i : 0;
    }
    return -1;
}

// The space an ordinary user may still fill, in bytes, or -1 when the folder cannot be queried.
qint64 freeBytes(const QString &folder)
{
    struct statvfs info {};
    return ::statvfs(QFile::encodeName(folder).constData(), &info) == 0 ? qint64(info.f_bavail) * qint64(info.f_frsize) : -1;
}

// Conversions still to let through before the child kills itself; negative means never. It is
// global because the hook captures nothing.
int g_killAt = -1;

// The child: switches on, changes the password and switches off in a loop until
// killed, or kills itself before converting its n-th file.
int runSwitchChild(const QString &dataDir, int killAt)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    g_killAt = killAt;
    // With 2, the first call sees 2, the second 1, the third 0 and dies, so two files are
    // converted. At -1 the first test fails and the counter is left alone.
    DataEncryption::setBeforeConvert([](const QString &) {
        if (g_killAt >= 0 && g_killAt-- == 0)
            ::raise(SIGKILL);
    });
    // The exit codes 3, 4 and 5 tell a failed start, switch off and switch on apart. All are
    // normal exits, which the parent's check for CrashExit turns into a failure.
    int current = start(dataDir);
    if (current < 0)
        return 3;
    // Tells the parent that the folder is open and the switching starts now. The flush is needed
    // because output to a pipe is buffered.
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (int round = 0; round < 1000; ++round) {
        QString error;
        if (DataCipher::isOn()) {
            // From a folder that is off, with current 0: on with the first password, changed to
            // the second and off, on with the second, changed to the first and off. A kill can
            // thus leave either password in force, which is why start() tries both.
            current = 1 - current;
            if (!DataEncryption::changePassword(kPasswords[current], &error) || !DataEncryption::turnOff(&error))
                return 4;
        } else if (!DataEncryption::turnOn(kPasswords[current], nullptr, &error)) {
            return 5;
        }
    }
    return 0;
}

} // namespace

// The test process plays the next start: a child is killed during a switch, then start() opens the
// same folder here and verify() checks it. The full disk test needs no child.
class TestDataEncryption final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fullDiskDuringASwitchChangesNothing();
    void switchKilledPartWayIsSettledAtTheNextStart_data();
    void switchKilledPartWayIsSettledAtTheNextStart();
    void killsAtRandomMomentsNeverLoseData();

private:
    // Writes the content plain, so it belongs before the first switch on.
    void seed(const QString &dataDir);
    // Every data file opens to its content, and the folder is in one state: all sealed
    // with the key file and no journal, or all plain with neither.
    void verify(const QString &dataDir, const QString &round);

    // Made by init() and deleted by cleanup(), after the mounts inside it are gone.
    QTemporaryDir *m_dir = nullptr;
    // What cleanup() has to unmount.
    QStringList m_mounts;
};

void TestDataEncryption::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    DataCipher::setDataFolder(QString());
}

// The order matters: the mounts lie inside m_dir and must be released before it is deleted, as a
// mount point cannot be removed. The hook is cleared so that no later test runs it.
void TestDataEncryption::cleanup()
{
    DataCipher::setDataFolder(QString());
    DataEncryption::setBeforeConvert(nullptr);
    for (const QString &mount : std::as_const(m_mounts)) {
        // A mount that is still busy is detached lazily instead.
        if (QProcess::execute(QStringLiteral("umount"), {mount}) != 0)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), mount});
    }
    m_mounts.clear();
    delete m_dir;
    m_dir = nullptr;
    FileGuard::reset();
}

void TestDataEncryption::seed(const QString &dataDir)
{
    const QMap<QString, QByteArray> files = content();
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        QVERIFY(writeRaw(dataDir + QLatin1Char('/') + it.key(), it.value()));
}

// Needs a start() before it, since isOn() and the paths come from DataCipher's present state. That
// state is the yardstick for the key file and for each data file.
void TestDataEncryption::verify(const QString &dataDir, const QString &round)
{
    const QMap<QString, QByteArray> files = content();
    const bool on = DataCipher::isOn();
    QVERIFY2(QFileInfo::exists(DataCipher::keyFilePath()) == on, qPrintable(round));
    QVERIFY2(!QFileInfo::exists(DataCipher::journalPath()), qPrintable(round));
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = dataDir + QLatin1Char('/') + it.key();
        // Looks at the raw bytes, while the read below goes through the cipher. Both are needed: a
        // file can have the right content in the wrong form.
        QVERIFY2(FileCipher::looksEncrypted(readRaw(path)) == on, qPrintable(round + QLatin1Char(' ') + it.key()));
        QString error;
        const std::optional<QByteArray> opened = FileBytes::read(path, &error);
        // A failed read is an empty optional and equals no content.
        QVERIFY2(opened == it.value(), qPrintable(round + QLatin1Char(' ') + it.key() + QLatin1Char(' ') + error));
    }
}

void TestDataEncryption::fullDiskDuringASwitchChangesNothing()
{
    const QString folder = m_dir->filePath(QStringLiteral("mnt"));
    QVERIFY(QDir().mkpath(folder));
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=256k"),
                                                    QStringLiteral("tmpfs"), folder})
        != 0)
        QSKIP("mounting a tmpfs is not permitted here (needs root or CAP_SYS_ADMIN)");
    // Noted as soon as the mount stands, so cleanup() unmounts it even if a check below ends the
    // test early.
    m_mounts << folder;
    // A small file converted first, then one whose second copy does not fit.
    const QByteArray small = QByteArray("MARKER small\r\n").repeated(50);
    // 4,400 times 14 bytes is 61,600, more than the 32,768 the filler leaves free; the 700 bytes
    // of the small file fit.
    const QByteArray large = QByteArray("MARKER large\r\n").repeated(4'400);
    QVERIFY(writeRaw(folder + QStringLiteral("/settings/a.dat"), small));
    QVERIFY(writeRaw(folder + QStringLiteral("/settings/z.dat"), large));
    // Measures the free space at each call, so the second fill also leaves 32 KiB although the
    // folder has changed by then.
    const auto fill = [&] { return writeRaw(folder + QStringLiteral("/filler"), QByteArray(freeBytes(folder) - 32 * 1024, 'x')); };
    QVERIFY(fill());
    QCOMPARE(start(folder), 0);

    QString error;
    QVERIFY(!DataEncryption::turnOn(kPasswords[0], nullptr, &error));
    QVERIFY2(error.contains(QLatin1String("No space left on device")), qPrintable(error));
    QVERIFY(!DataCipher::isOn());
    // The undo is checked on the raw bytes: the file converted first must be plain again.
    QCOMPARE(readRaw(folder + QStringLiteral("/settings/a.dat")), small);
    QCOMPARE(readRaw(folder + QStringLiteral("/settings/z.dat")), large);
    QVERIFY(!QFileInfo::exists(DataCipher::keyFilePath()));
    QVERIFY(!QFileInfo::exists(DataCipher::journalPath()));

    // Switched on with room, then off on a full disk: still on, every file still opens.
    QVERIFY(QFile::remove(folder + QStringLiteral("/filler")));
    QVERIFY2(DataEncryption::turnOn(kPasswords[0], nullptr, &error), qPrintable(error));
    QVERIFY(fill());
    QVERIFY(!DataEncryption::turnOff(&error));
    QVERIFY(DataCipher::isOn());
    // The failed switch is settled on the spot and leaves nothing for the next start.
    QVERIFY(!QFileInfo::exists(DataCipher::journalPath()));
    for (const auto &[name, bytes] : {std::pair{QStringLiteral("a.dat"), small}, std::pair{QStringLiteral("z.dat"), large}}) {
        QVERIFY(FileCipher::looksEncrypted(readRaw(folder + QStringLiteral("/settings/") + name)));
        QCOMPARE(FileBytes::read(folder + QStringLiteral("/settings/") + name), std::optional<QByteArray>(bytes));
    }
}

// With 24 files, 0 dies before any is converted and 12 with half of them done.
void TestDataEncryption::switchKilledPartWayIsSettledAtTheNextStart_data()
{
    QTest::addColumn<bool>("startOn");
    QTest::addColumn<int>("killAt");
    QTest::newRow("on, first file") << false << 0;
    QTest::newRow("on, half way") << false << 12;
    QTest::newRow("off, first file") << true << 0;
    QTest::newRow("off, half way") << true << 12;
}

void TestDataEncryption::switchKilledPartWayIsSettledAtTheNextStart()
{
    QFETCH(bool, startOn);
    QFETCH(int, killAt);
    const QString dataDir = m_dir->path();
    seed(dataDir);
    QCOMPARE(start(dataDir), 0);
    QString error;
    if (startOn)
        QVERIFY2(DataEncryption::turnOn(kPasswords[0], nullptr, &error), qPrintable(error));

    QProcess child;
    // Three arguments after the program's name make the argc of 4 that main() looks for.
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(SwitchChildArg), dataDir, QString::number(killAt)});
    QVERIFY(child.waitForFinished(60'000));
    // Only a death by signal counts; a child that gave up with an exit code fails here.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // Shows that the kill fell inside a switch; without the journal the start below would have
    // nothing to settle.
    QVERIFY(QFileInfo::exists(DataCipher::journalPath()));

    // A switch on is undone, a switch off finished: off either way. (The child changes
    // the password before it switches off.)
    QVERIFY(start(dataDir) >= 0);
    QVERIFY(!DataCipher::isOn());
    verify(dataDir, QStringLiteral("after the start"));
}

void TestDataEncryption::killsAtRandomMomentsNeverLoseData()
{
    const QString dataDir = m_dir->path();
    seed(dataDir);
    const quint32 seedValue = QRandomGenerator::global()->generate();
    QRandomGenerator random(seedValue);
    // Printed so that the delays of a failed run are known.
    qInfo("kill delays seeded with %u", seedValue);
    // Unset, zero, negative or not a number all give 8.
    const int kills = qEnvironmentVariableIntValue("MORVANE_KILLS") > 0 ? qEnvironmentVariableIntValue("MORVANE_KILLS") : 8;
    int on = 0;
    int settled = 0;
    // The folder is seeded once and not refilled, so each child starts from what the last kill and
    // start left, encrypted or not.
    for (int round = 0; round < kills; ++round) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(SwitchChildArg), dataDir, QStringLiteral("-1")});
        QVERIFY(child.waitForStarted(30'000));
        // Waits for the child's "ready", so the delay of 0 to 1499 ms runs from the start of the
        // switching, not of the process.
        QVERIFY2(child.waitForReadyRead(60'000), "the switching child never started");
        QThread::msleep(random.bounded(1500));
        child.kill();
        QVERIFY(child.waitForFinished(30'000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // Counted before start(), which settles the switch and removes the journal.
        settled += QFileInfo::exists(dataDir + QStringLiteral("/settings/encryption.journal")) ? 1 : 0;
        const QString name = QStringLiteral("round %1").arg(round);
        QVERIFY2(start(dataDir) >= 0, qPrintable(name + QStringLiteral(": neither password opens the folder")));
        on += DataCipher::isOn() ? 1 : 0;
        verify(dataDir, name);
    }
    qInfo("%d kills: %d left encryption on, %d cut a switch short; every start opened with one of the passwords and every file whole",
          kills, on, settled);
}

int main(int argc, char **argv)
{
    // The child must branch off before the tests are set up, or each child would run the whole
    // suite and start children of its own.
    if (argc == 4 && qstrcmp(argv[1], SwitchChildArg) == 0) {
        QCoreApplication app(argc, argv);
        return runSwitchChild(QString::fromLocal8Bit(argv[2]), QString::fromLatin1(argv[3]).toInt());
    }
    QCoreApplication app(argc, argv);
    pinTestEnvironment();
    TestDataEncryption test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dataencryption.moc"
