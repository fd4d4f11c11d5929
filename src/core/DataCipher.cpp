/*
 * Holds the data folder's path, the key and the strict flag in one mutex-guarded state, and
 * decides from a path alone whether a file belongs to the encrypted set. Reads go through open,
 * which gets the file's name from storedName and passes it to the cipher together with the key.
 * setDataFolder has to come first: without a folder each name is empty, so open reports the bytes
 * as plain.
 */
#include "core/DataCipher.h"

#include "core/FileCipher.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMutex>

namespace {

constexpr const char *kFolders[] = {"settings", "notes", "templates"};

// The writer thread seals while the window's thread may switch: a key is taken
// whole under the lock and used outside it.
struct State {
    QMutex mutex;
    QString dataDir; // absolute, with '/'
    std::shared_ptr<const SecretKey> key;
    bool strict = false;
};

State &state()
{
    static State instance;
    return instance;
}

QString folder()
{
    const QMutexLocker lock(&state().mutex);
    return state().dataDir;
}

} // namespace

namespace DataCipher {

void setDataFolder(const QString &dataDir)
{
    State &s = state();
    const QMutexLocker lock(&s.mutex);
    // The closing slash makes the prefix test in storedName stop at a folder boundary: with
    // "/home/a/data/" a file in "/home/a/data2" does not count as inside.
    s.dataDir = dataDir.isEmpty() ? QString() : QDir(dataDir).absolutePath() + QLatin1Char('/');
    s.key.reset();
    s.strict = false;
}

QString dataFolder()
{
    return folder();
}

void setKey(std::shared_ptr<const SecretKey> key, bool strict)
{
    State &s = state();
    const QMutexLocker lock(&s.mutex);
    s.key = key && !key->isNull() ? std::move(key) : nullptr;
    // Strict without a key would refuse plain files that nothing can seal, so it falls with the
    // key.
    s.strict = s.key && strict;
}

std::shared_ptr<const SecretKey> key()
{
    const QMutexLocker lock(&state().mutex);
    return state().key;
}

bool isOn()
{
    return key() != nullptr;
}

QString storedName(const QString &path)
{
    const QString dataDir = folder();
    if (dataDir.isEmpty())
        return {};
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!absolute.startsWith(dataDir))
        return {};
    const QString name = absolute.mid(dataDir.size());
    const QString top = name.section(QLatin1Char('/'), 0, 0);
    // The slash test matters for a file lying directly in the data folder: one called "notes"
    // would otherwise pass as the folder of that name.
    if (!name.contains(QLatin1Char('/')) || std::none_of(std::begin(kFolders), std::end(kFolders), [&](const char *f) { return top == QLatin1String(f); }))
        return {};
    const QString file = name.section(QLatin1Char('/'), -1);
    // Hidden names are a write's staging copies; copies set aside keep their original bytes.
    if (file.startsWith(QLatin1Char('.')) || file.contains(QLatin1String(".damaged-")))
        return {};
    if (name == QLatin1String("settings/morvane.keys") || name == QLatin1String("settings/encryption.journal"))
        return {};
    return name;
}

QString switchName(const QString &path)
{
    const QFileInfo info(path);
    const qsizetype aside = info.fileName().indexOf(QLatin1String(".damaged-"));
    // For "tasks.dat.damaged-1" the marker is found at 9, and the first 9 characters give back
    // "tasks.dat". At 0 no original name would be left.
    if (aside <= 0)
        return storedName(path);
    return storedName(info.absolutePath() + QLatin1Char('/') + info.fileName().left(aside));
}

QStringList dataFiles()
{
    const QString dataDir = folder();
    QStringList files;
    if (dataDir.isEmpty())
        return files;
    for (const char *top : kFolders) {
        QDirIterator it(dataDir + QLatin1String(top), QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!switchName(path).isEmpty())
                files.append(path);
        }
    }
    // Directory listings come in no fixed order.
    files.sort();
    return files;
}

QString keyFilePath()
{
    return folder() + QStringLiteral("settings/morvane.keys");
}

QString journalPath()
{
    return folder() + QStringLiteral("settings/encryption.journal");
}

Opened open(const QString &path, QByteArray &bytes)
{
    const QString name = storedName(path);
    if (name.isEmpty())
        return Opened::Plain;
    std::shared_ptr<const SecretKey> current;
    bool strict = false;
    {
        // Key and strict are read under one lock, so both come from the same setKey call. The
        // shared pointer keeps the key alive for the decryption even if it is replaced meanwhile.
        const QMutexLocker lock(&state().mutex);
        current = state().key;
        strict = state().strict;
    }
    if (!FileCipher::looksEncrypted(bytes))
        return strict ? Opened::Refused : Opened::Plain;
    if (!current)
        return Opened::Refused;
    std::optional<QByteArray> plain = FileCipher::decrypt(*current, name, bytes);
    if (!plain)
        return Opened::Refused;
    bytes = std::move(*plain);
    return Opened::Decrypted;
}

} // namespace DataCipher
