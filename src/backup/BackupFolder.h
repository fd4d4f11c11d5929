#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class Options;

// The folder of dated backups: names, listing, the space used and the clean rule.
namespace BackupFolder {

// The "Directory" option, or its default when it was left empty. "Ignore Drive" has
// nothing to do here: Linux paths carry no drive letter to replace.
QString location(const Options &options);

// "yyyyMMdd.zip": the alphabetical order of the names is their date order.
QString fileName(const QDate &day);

// The "*.zip" files directly in the folder, by name.
QStringList list(const QString &folder);

// Every file directly in the folder, not only the backups.
qint64 usedBytes(const QString &folder);
// Bytes / 1024 / 1024, rounded to a whole number.
int megabytes(qint64 bytes);

// How many of `count` backups a clean may remove: the five newest always stay.
int cleanable(int count);

// Moves the file to the desktop trash; false (the file where it was) when no trash takes it.
bool moveToTrash(const QString &path);

// Moves the oldest `count` of the listed backups to the desktop trash, the newest of
// them first; returns how many went. A file that cannot be moved stays.
int clean(const QString &folder, int count);

// The clean made at start: everything but the five newest, without asking.
int cleanAutomatically(const QString &folder);

// Moves `names` from one folder to another, the last first, never replacing a file
// of the same name there; returns the names that could not be moved.
QStringList moveFiles(const QString &from, const QString &to, const QStringList &names);

} // namespace BackupFolder
