#pragma once

#include "core/SecretKey.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// Whether, and with which key, this process keeps the data folder encrypted. The
// atomic writer seals every data file it writes while a key is set, and the one
// read path opens them; the files that must be read before the password is known
// (the key file and the switch's journal) and everything outside the data
// folder's settings, notes and templates stay plain.
namespace DataCipher {

// At start, before anything of the data folder is read. Forgets any key.
void setDataFolder(const QString &dataDir);
QString dataFolder();

// The unlocked data key; a null key stops encrypting. Strict: a data file that is
// not encrypted counts as damaged (off while a switch is under way).
void setKey(std::shared_ptr<const SecretKey> key, bool strict);
std::shared_ptr<const SecretKey> key();
bool isOn();

// The name a data file is sealed under ("settings/tasks.dat"); empty for a file
// that is never encrypted.
QString storedName(const QString &path);

// The name a file is sealed under when the data is switched on or off: for a copy
// set aside by the damaged-file guard, its original's (so renamed back it opens).
// Empty for a file that is never encrypted.
QString switchName(const QString &path);

// Every file a switch converts, copies set aside included, in a stable order.
QStringList dataFiles();

// "settings/morvane.keys" and "settings/encryption.journal" in the data folder.
QString keyFilePath();
QString journalPath();

enum class Opened { Plain, Decrypted, Refused };
// Replaces sealed bytes read from `path` with their content. Refused: the bytes
// did not open with the key (changed, swapped, cut short, or no key is set), or
// are plain where only sealed ones belong; `bytes` are then left as read.
Opened open(const QString &path, QByteArray &bytes);

} // namespace DataCipher
