#pragma once

#include <QString>

// Turning the data folder's encryption on and off, the password change, and the
// unlock at start. A switch converts every data file through the atomic writer and
// keeps a journal while it runs: until it is gone, a folder holding both forms is
// read as it is, and the next start undoes a switch on that did not finish (its
// recovery key was never shown) and finishes a switch off. A switch that fails part
// way (a full disk) is undone at once, so it changes nothing.
// The caller makes sure no save runs meanwhile.
namespace DataEncryption {

// Before anything of the data folder is read. Asks for the password through the
// Dialogs seam when the folder is encrypted; false after a wrong answer (the user
// has been told): the program ends without reading or writing anything.
bool unlockAtStart(const QString &dataDir);
// Whether that start asked, and whether the answer was the recovery key.
bool askedAtStart();
bool openedWithRecoveryKey();

// True with the recovery key's text in *recoveryKey. *error as the atomic writer
// gives it, or naming the file that could not be read.
bool turnOn(const QString &password, QString *recoveryKey, QString *error);
bool turnOff(QString *error);
// Seals the data key for a new password; the recovery key stays.
bool changePassword(const QString &password, QString *error);

// For tests: called with each file's path before it is converted.
void setBeforeConvert(void (*hook)(const QString &path));

} // namespace DataEncryption
