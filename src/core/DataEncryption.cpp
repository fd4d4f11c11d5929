#include "core/DataEncryption.h"

#include "core/AtomicFile.h"
#include "core/DataCipher.h"
#include "core/Dialogs.h"
#include "core/FileBytes.h"
#include "core/FileCipher.h"
#include "core/KeyVault.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace {

bool g_asked = false;
bool g_recovery = false;
void (*g_beforeConvert)(const QString &) = nullptr;

// A journal or key file that is gone must stay gone after a crash, or the next
// start would act on a switch already over.
bool removeDurably(const QString &path)
{
    if (!QFile::remove(path) && QFileInfo::exists(path))
        return false;
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

QString unreadable(const QString &path)
{
    return QStringLiteral("File contains no data or corrupt file ") + path;
}

// Writes each file in the form the cipher's current key gives it (sealed with a key,
// plain without), from its content; `changed` gets the files written, for an undo.
// Copies set aside are converted too: left plain they would keep what encryption
// hides, left sealed they could not be opened once it is off.
bool convert(const QStringList &files, const SecretKey &key, QStringList *changed, QString *error)
{
    const bool sealing = DataCipher::isOn();
    for (const QString &path : files) {
        if (g_beforeConvert)
            g_beforeConvert(path);
        std::optional<QByteArray> bytes = FileBytes::readRaw(path, error);
        if (!bytes)
            return false;
        if (FileCipher::looksEncrypted(*bytes) == sealing)
            continue; // already so: a switch resumed, or a file saved meanwhile
        const QString name = DataCipher::switchName(path);
        const bool aside = DataCipher::storedName(path).isEmpty();
        // The writer seals a data file itself, but not a copy set aside.
        if (sealing && aside)
            bytes = FileCipher::encrypt(key, name, *bytes);
        else if (!sealing)
            bytes = FileCipher::decrypt(key, name, *bytes);
        if (!bytes && aside)
            continue; // set aside because it did not open: it stays as found
        if (!bytes) {
            if (error)
                *error = unreadable(path);
            return false;
        }
        if (!AtomicFile::write(path, *bytes, error))
            return false;
        if (changed)
            changed->append(path);
    }
    return true;
}

void refused()
{
    Dialogs::instance().message(QStringLiteral("Morvane"), QStringLiteral("Morvane"),
                                QStringLiteral("Morvane has been password protected and you have entered an incorrect password. The program will now close."),
                                Dialogs::Error, Dialogs::Ok);
}

} // namespace

namespace DataEncryption {

bool unlockAtStart(const QString &dataDir)
{
    DataCipher::setDataFolder(dataDir);
    g_asked = false;
    g_recovery = false;
    const bool switching = QFileInfo::exists(DataCipher::journalPath());
    if (!QFileInfo::exists(DataCipher::keyFilePath())) {
        // A switch on that never got its key, or a switch off that removed it: every file is plain.
        if (switching)
            removeDurably(DataCipher::journalPath());
        return true;
    }
    QString error;
    const std::optional<QByteArray> keyFile = FileBytes::readRaw(DataCipher::keyFilePath(), &error);
    if (!keyFile) {
        Dialogs::error(error);
        return false;
    }
    QString answer = Dialogs::instance().password();
    g_asked = true;
    std::optional<SecretKey> opened = KeyVault::unlock(*keyFile, answer);
    g_recovery = opened && KeyVault::parseRecoveryKey(answer).has_value();
    QByteArray typed = answer.toUtf8();
    wipe(typed);
    answer.fill(QLatin1Char(' '));
    if (!opened) {
        refused();
        return false;
    }
    auto key = std::make_shared<const SecretKey>(std::move(*opened));
    if (!switching) {
        DataCipher::setKey(key, true);
        return true;
    }
    // Cut short: a switch off is finished, a switch on undone (its recovery key was never
    // shown). If that fails too the folder stays as it is, both forms read.
    DataCipher::setKey(nullptr, false);
    if (convert(DataCipher::dataFiles(), *key, nullptr, &error) && removeDurably(DataCipher::keyFilePath())) {
        removeDurably(DataCipher::journalPath());
        return true;
    }
    DataCipher::setKey(key, false);
    return true;
}

bool askedAtStart()
{
    return g_asked;
}

bool openedWithRecoveryKey()
{
    return g_recovery;
}

bool turnOn(const QString &password, QString *recoveryKey, QString *error)
{
    if (DataCipher::isOn())
        return true;
    std::optional<KeyVault::Created> created = KeyVault::create(password);
    if (!created) {
        if (error)
            *error = QStringLiteral("Not enough memory to make the key.");
        return false;
    }
    if (!AtomicFile::write(DataCipher::journalPath(), "on\n", error))
        return false;
    if (!AtomicFile::write(DataCipher::keyFilePath(), created->file, error)) {
        removeDurably(DataCipher::journalPath());
        return false;
    }
    auto key = std::make_shared<const SecretKey>(std::move(created->dataKey));
    DataCipher::setKey(key, false);
    QStringList changed;
    if (!convert(DataCipher::dataFiles(), *key, &changed, error)) {
        DataCipher::setKey(nullptr, false);
        // Plain files are smaller than sealed ones: the undo fits where the switch did not.
        if (convert(changed, *key, nullptr, nullptr) && removeDurably(DataCipher::keyFilePath()))
            removeDurably(DataCipher::journalPath());
        else
            DataCipher::setKey(key, false); // left to the next start, every file readable meanwhile
        return false;
    }
    removeDurably(DataCipher::journalPath());
    DataCipher::setKey(key, true);
    if (recoveryKey)
        *recoveryKey = created->recoveryKey;
    return true;
}

bool turnOff(QString *error)
{
    const std::shared_ptr<const SecretKey> key = DataCipher::key();
    if (!key)
        return true;
    if (!AtomicFile::write(DataCipher::journalPath(), "off\n", error))
        return false;
    DataCipher::setKey(nullptr, false);
    QStringList changed;
    if (!convert(DataCipher::dataFiles(), *key, &changed, error)) {
        DataCipher::setKey(key, false);
        if (convert(changed, *key, nullptr, nullptr)) {
            removeDurably(DataCipher::journalPath());
            DataCipher::setKey(key, true);
        }
        return false;
    }
    if (!removeDurably(DataCipher::keyFilePath())) {
        if (error)
            *error = QStringLiteral("Cannot remove ") + DataCipher::keyFilePath();
        DataCipher::setKey(key, false); // the next start finishes it
        return false;
    }
    removeDurably(DataCipher::journalPath());
    return true;
}

bool changePassword(const QString &password, QString *error)
{
    const std::shared_ptr<const SecretKey> key = DataCipher::key();
    if (!key)
        return true;
    const std::optional<QByteArray> file = FileBytes::readRaw(DataCipher::keyFilePath(), error);
    if (!file)
        return false;
    const std::optional<QByteArray> rewrapped = KeyVault::rewrap(*file, *key, password);
    if (!rewrapped) {
        if (error)
            *error = unreadable(DataCipher::keyFilePath());
        return false;
    }
    return AtomicFile::write(DataCipher::keyFilePath(), *rewrapped, error);
}

void setBeforeConvert(void (*hook)(const QString &path))
{
    g_beforeConvert = hook;
}

} // namespace DataEncryption
