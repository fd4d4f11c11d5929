// The data folder's encryption below the window: the sealed file form, the key
// file, and the one write and read path that seal and open data files.
#include "support/TestMain.h"
#include "core/AtomicFile.h"
#include "core/DataCipher.h"
#include "core/FileBytes.h"
#include "core/FileCipher.h"
#include "core/FileGuard.h"
#include "core/GridFile.h"
#include "core/GridTable.h"
#include "core/KeyVault.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads the bytes as they lie on disk, past the cipher, so that a test can set them beside what
// FileBytes::read returns for the same path. A file that cannot be opened reads as empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts bytes on disk without AtomicFile, so nothing is sealed or refused on the way. A failed
// QVERIFY or QCOMPARE returns from this helper only; the calling test is marked failed but runs
// on.
void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The letters a to w repeated: content(25) is a to w followed by "ab". The array may start
// uninitialized because the loop sets each byte.
QByteArray content(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 23);
    return bytes;
}

std::shared_ptr<const SecretKey> randomKey()
{
    return std::make_shared<const SecretKey>(SecretKey::random());
}

} // namespace

// Qt Test runs the private slots, with init() and cleanup() around each data row. The folder and
// the key are set through static DataCipher calls, not held here, so a test that needs a key must
// set it before it writes.
class TestDataCipher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sealedContentOpensOnlyUnchanged_data();
    void sealedContentOpensOnlyUnchanged();
    void keyFileOpensWithPasswordOrRecoveryKey();
    void rewrapKeepsDataKeyAndRecovery();
    void damagedKeyFileOpensWithNothing();
    void dataFilesAreSealedOnDiskAndReadBack();
    void failedFileGoesThroughDamagedFileGuard_data();
    void failedFileGoesThroughDamagedFileGuard();
    void filesOutsideTheDataStayPlain();

private:
    // Replaced by init(), which deletes the previous row's folder; the last one goes with the test
    // object.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDataCipher::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // mkpath makes the missing parents too, so "settings/subtasks" also gives "settings".
    for (const char *sub : {"settings/subtasks", "notes", "templates", "backups"})
        QVERIFY(QDir().mkpath(m_dir->filePath(QLatin1String(sub))));
    DataCipher::setDataFolder(m_dir->path());
    FileGuard::reset();
}

// Lets go of the folder before init() or the destructor deletes it, so DataCipher never points at
// a removed one, and drops what FileGuard noted in this row.
void TestDataCipher::cleanup()
{
    DataCipher::setDataFolder(QString());
    FileGuard::reset();
}

void TestDataCipher::sealedContentOpensOnlyUnchanged_data()
{
    QTest::addColumn<qsizetype>("size");
    // The cast matters: the type streamed into a row must be the column's own type, and a bare 0
    // would be an int.
    QTest::newRow("empty") << qsizetype(0);
    QTest::newRow("small") << qsizetype(5);
    QTest::newRow("one chunk exactly") << FileCipher::ChunkSize;
    // Three full chunks and a last one of 7 bytes, so the end does not fall on a chunk border.
    QTest::newRow("several chunks") << 3 * FileCipher::ChunkSize + 7;
}

// The key and the file's name both go into sealing, and decrypt must be given the same two. Each
// refusal below changes one thing and leaves the rest as it was.
void TestDataCipher::sealedContentOpensOnlyUnchanged()
{
    QFETCH(qsizetype, size);
    const SecretKey key = SecretKey::random();
    const QByteArray plain = content(size);
    // The offsets below rest on this layout: 8 bytes, a 24-byte stream header, then chunks that
    // each take 17 bytes more than their text. The first chunk thus starts at 32 and, when full,
    // ends at 32 + ChunkSize + 17.
    const QByteArray sealed = FileCipher::encrypt(key, QStringLiteral("settings/tasks.dat"), plain);
    QVERIFY(FileCipher::looksEncrypted(sealed));
    // A refusal is an empty optional, so comparing optionals keeps the "empty" row's valid empty
    // content apart from a failed decrypt.
    QCOMPARE(FileCipher::decrypt(key, QStringLiteral("settings/tasks.dat"), sealed), std::optional<QByteArray>(plain));
    // Left out for empty content, because every array contains the empty one and the check would
    // fail. With 5 bytes, left(16) is just those 5.
    if (size > 0)
        QVERIFY(!sealed.contains(plain.left(16)));

    // A flipped byte anywhere: version, stream header, any chunk, the last byte.
    for (qsizetype at : {qsizetype(7), qsizetype(10), qsizetype(40), sealed.size() / 2, sealed.size() - 1}) {
        // A new copy each time, so one byte at a time is wrong. Of the fixed offsets, 7 is in the
        // first 8 bytes, 10 in the stream header and 40 in the first chunk.
        QByteArray flipped = sealed;
        flipped[at] = char(flipped[at] ^ 0x01);
        QVERIFY2(!FileCipher::decrypt(key, QStringLiteral("settings/tasks.dat"), flipped), qPrintable(QString::number(at)));
    }
    // Swapped for another file, or opened with another key.
    QVERIFY(!FileCipher::decrypt(key, QStringLiteral("settings/diary.dat"), sealed));
    QVERIFY(!FileCipher::decrypt(SecretKey::random(), QStringLiteral("settings/tasks.dat"), sealed));
    // Cut short at a chunk's end (the final chunk dropped), at any byte, or lengthened.
    if (size > FileCipher::ChunkSize)
        QVERIFY(!FileCipher::decrypt(key, QStringLiteral("settings/tasks.dat"), sealed.first(8 + 24 + FileCipher::ChunkSize + 17)));
    QVERIFY(!FileCipher::decrypt(key, QStringLiteral("settings/tasks.dat"), sealed.chopped(1)));
    // As many bytes as a chunk without text would take. Nothing may follow the final chunk, even a
    // piece of the right length.
    QVERIFY(!FileCipher::decrypt(key, QStringLiteral("settings/tasks.dat"), sealed + sealed.right(17)));
}

// Keys are not compared directly. Text is sealed with the data key from create(), and whatever key
// an answer unlocks must open it, which shows that the password and the recovery key lead to the
// same data key.
void TestDataCipher::keyFileOpensWithPasswordOrRecoveryKey()
{
    std::optional<KeyVault::Created> created = KeyVault::create(QStringLiteral("Pässword 1"));
    QVERIFY(created);
    QVERIFY(!created->file.contains("Pässword"));
    QCOMPARE(created->recoveryKey.size(), 39); // 8 groups of 4, 7 dashes
    const QByteArray sealed = FileCipher::encrypt(created->dataKey, QStringLiteral("notes/a.mrn"), "diary text");

    // A recovery key may be typed in lower case and with blanks for dashes. A password gets no
    // such leniency: "pässword 1" is refused below.
    const QString typedRecovery = created->recoveryKey.toLower().replace(QLatin1Char('-'), QLatin1Char(' '));
    for (const QString &answer : {QStringLiteral("Pässword 1"), created->recoveryKey, typedRecovery}) {
        const std::optional<SecretKey> key = KeyVault::unlock(created->file, answer);
        QVERIFY2(key, qPrintable(answer));
        QCOMPARE(FileCipher::decrypt(*key, QStringLiteral("notes/a.mrn"), sealed), std::optional<QByteArray>("diary text"));
    }
    QString wrongRecovery = created->recoveryKey;
    // An A becomes B and anything else becomes A, so the first character is sure to differ while
    // length and dashes stay right.
    wrongRecovery[0] = wrongRecovery[0] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    for (const QString &answer : {QStringLiteral("pässword 1"), QString(), wrongRecovery})
        QVERIFY2(!KeyVault::unlock(created->file, answer), qPrintable(answer));
}

// rewrap() is given the key file and the data key, not the old password. Only the password
// changes: the recovery key still works and the data key is the same, so files sealed earlier stay
// readable.
void TestDataCipher::rewrapKeepsDataKeyAndRecovery()
{
    std::optional<KeyVault::Created> created = KeyVault::create(QStringLiteral("old"));
    QVERIFY(created);
    const QByteArray sealed = FileCipher::encrypt(created->dataKey, QStringLiteral("settings/x"), "x");
    const std::optional<QByteArray> rewrapped = KeyVault::rewrap(created->file, created->dataKey, QStringLiteral("new"));
    QVERIFY(rewrapped);
    QCOMPARE(rewrapped->size(), created->file.size());
    QVERIFY(!KeyVault::unlock(*rewrapped, QStringLiteral("old")));
    for (const QString &answer : {QStringLiteral("new"), created->recoveryKey}) {
        const std::optional<SecretKey> key = KeyVault::unlock(*rewrapped, answer);
        QVERIFY(key);
        // Sealed before the rewrap, so it opens only if the answer leads to the original data key.
        QVERIFY(FileCipher::decrypt(*key, QStringLiteral("settings/x"), sealed));
    }
}

void TestDataCipher::damagedKeyFileOpensWithNothing()
{
    std::optional<KeyVault::Created> created = KeyVault::create(QStringLiteral("pw"));
    QVERIFY(created);
    // The damaged byte's offset and which answer must still open the file. Byte 60 lies in the
    // password's box, so the recovery key still works; the last byte lies in the recovery key's
    // box, so the password does.
    struct Case {
        qsizetype at;
        bool passwordOpens;
        bool recoveryOpens;
    };
    // A weakened cost and the salt are sealed into both boxes; each box opens alone.
    const Case cases[] = {{8, false, false}, {30, false, false}, {60, false, true}, {created->file.size() - 1, true, false}};
    for (const Case &c : cases) {
        QByteArray damaged = created->file;
        damaged[c.at] = char(damaged[c.at] ^ (c.at == 8 ? 0x02 : 0x01));
        QCOMPARE(bool(KeyVault::unlock(damaged, QStringLiteral("pw"))), c.passwordOpens);
        QCOMPARE(bool(KeyVault::unlock(damaged, created->recoveryKey)), c.recoveryOpens);
    }
    // One missing byte stops the password too, though a wrong last byte above did not: the length
    // must be right whichever box is opened.
    QVERIFY(!KeyVault::unlock(created->file.chopped(1), QStringLiteral("pw")));
}

// Neither GridFile nor AtomicFile is handed a key here. The key set in DataCipher and the file's
// place in the data folder decide that the write is sealed and the read opened.
void TestDataCipher::dataFilesAreSealedOnDiskAndReadBack()
{
    DataCipher::setKey(randomKey(), true);
    GridTable table;
    table.setColCount(2);
    table.setRowCount(2);
    table.setCell(1, 1, QStringLiteral("MARKER-in-a-cell"));
    const QString path = m_dir->filePath(QStringLiteral("settings/tasks.dat"));
    QString error;
    QVERIFY2(GridFile::save(table, path, &error), qPrintable(error));
    QVERIFY(FileCipher::looksEncrypted(readAll(path)));
    QVERIFY(!readAll(path).contains("MARKER"));

    GridTable back;
    QVERIFY2(GridFile::load(back, path, &error), qPrintable(error));
    QCOMPARE(back.cell(1, 1), QStringLiteral("MARKER-in-a-cell"));
    // FileBytes gives back exactly the serialized table, with no trace of the sealing.
    QCOMPARE(FileBytes::read(path), std::optional<QByteArray>(GridFile::serialize(table)));

    // A large file is sealed as it is produced, piece by piece.
    const QString note = m_dir->filePath(QStringLiteral("notes/big.mrn"));
    // Two and a half chunks, so the last chunk is only partly filled.
    const QByteArray big = content(5 * FileCipher::ChunkSize / 2);
    QVERIFY(AtomicFile::write(note, [&big](const AtomicFile::Put &put) {
        for (qsizetype at = 0; at < big.size(); at += 1000)
            put(QByteArrayView(big).sliced(at, std::min<qsizetype>(1000, big.size() - at)));
    }));
    QCOMPARE(FileBytes::read(note), std::optional<QByteArray>(big));
    // Good files must not be reported as damaged by the reads above.
    QVERIFY(FileGuard::takeRepairs().isEmpty());
}

// The test tells the first three values apart by name and takes anything else as "nokey", so a new
// kind of damage needs its own branch there.
void TestDataCipher::failedFileGoesThroughDamagedFileGuard_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("flipped byte") << QStringLiteral("flip");
    QTest::newRow("swapped file") << QStringLiteral("swap");
    QTest::newRow("plain file") << QStringLiteral("plain");
    QTest::newRow("no key") << QStringLiteral("nokey");
}

void TestDataCipher::failedFileGoesThroughDamagedFileGuard()
{
    QFETCH(QString, damage);
    DataCipher::setKey(randomKey(), true);
    const QString path = m_dir->filePath(QStringLiteral("settings/tasks.dat"));
    const QString other = m_dir->filePath(QStringLiteral("settings/diary.dat"));
    QVERIFY(AtomicFile::write(path, "2,2\r\n1,1,task\r\n"));
    QVERIFY(AtomicFile::write(other, "2,2\r\n1,1,page\r\n"));
    QByteArray onDisk = readAll(path);
    // Each branch leaves one reason to refuse. The swapped file was sealed with the same key, so
    // only its name is wrong. The plain text is a well-formed table, yet must not be accepted
    // while encryption is on. Without a key the bytes stay as they were sealed.
    if (damage == QLatin1String("flip"))
        onDisk[onDisk.size() - 3] = char(onDisk[onDisk.size() - 3] ^ 0x40);
    else if (damage == QLatin1String("swap"))
        onDisk = readAll(other);
    else if (damage == QLatin1String("plain"))
        onDisk = "2,2\r\n1,1,planted\r\n";
    else
        DataCipher::setKey(nullptr, false);
    writeRaw(path, onDisk);

    GridTable table;
    QString error;
    QVERIFY(!GridFile::load(table, path, &error));
    // The message is the same for all four kinds of damage.
    QCOMPARE(error, QStringLiteral("File contains no data or corrupt file ") + path);
    const QList<FileGuard::Repair> told = FileGuard::takeRepairs();
    QCOMPARE(told.size(), 1);
    QCOMPARE(told[0].path, path);
    // The copy holds the bytes as found, neither opened nor sealed again.
    QCOMPARE(readAll(told[0].copy), onDisk);
    // Never written over, sealed or not, by a repair or a save.
    QVERIFY(!AtomicFile::write(path, "2,2\r\n"));
    QCOMPARE(readAll(path), onDisk);
    // The same for the files read whole.
    QVERIFY(!FileBytes::read(path, &error));
}

void TestDataCipher::filesOutsideTheDataStayPlain()
{
    DataCipher::setKey(randomKey(), true);
    QTemporaryDir elsewhere;
    // The key file must be readable before there is a key, since unlocking it is what yields one.
    // Place decides for the rest: updates.ini in the folder's root stays plain, while
    // settings/settings.ini below is sealed.
    const QStringList plain = {elsewhere.filePath(QStringLiteral("own note.mrn")), DataCipher::keyFilePath(), DataCipher::journalPath(),
                               m_dir->filePath(QStringLiteral("backups/20261218.zip")), m_dir->filePath(QStringLiteral("updates.ini")),
                               m_dir->filePath(QStringLiteral("settings/.tasks.dat.saving"))};
    for (const QString &path : plain) {
        QVERIFY(AtomicFile::write(path, "MARKER plain"));
        QCOMPARE(readAll(path), QByteArray("MARKER plain"));
        // For these paths plain content is read as it is, even with a key set; under
        // settings/tasks.dat the same would count as damage.
        QCOMPARE(FileBytes::read(path), std::optional<QByteArray>("MARKER plain"));
    }
    const QStringList sealed = {m_dir->filePath(QStringLiteral("settings/settings.ini")), m_dir->filePath(QStringLiteral("settings/subtasks/3.dat")),
                                m_dir->filePath(QStringLiteral("notes/Shopping.mrn")), m_dir->filePath(QStringLiteral("templates/t.rtf"))};
    for (const QString &path : sealed) {
        QVERIFY(AtomicFile::write(path, "MARKER sealed"));
        QVERIFY(!readAll(path).contains("MARKER"));
    }
    const QString aside = m_dir->filePath(QStringLiteral("settings/tasks.dat.damaged-20261218"));
    QVERIFY(AtomicFile::writeNew(aside, "MARKER aside"));
    QCOMPARE(readAll(aside), QByteArray("MARKER aside"));
    // The suffix is dropped because a copy set aside keeps the bytes of the original, which were
    // sealed under the original's name.
    QCOMPARE(DataCipher::switchName(aside), QStringLiteral("settings/tasks.dat"));
    // Sorted by path: notes, settings, templates. The copy set aside is listed although it was
    // written plain; the files of the plain list are not.
    QCOMPARE(DataCipher::dataFiles(), QStringList({sealed[2], sealed[0], sealed[1], aside, sealed[3]}));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    pinTestEnvironment();
    TestDataCipher test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datacipher.moc"
