#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The one way a stored file is read, whatever its form. Its reader says what it
// had to mend, or that it could not read the bytes at all. A mended file is
// copied aside unchanged before anything can overwrite it, and what the user
// must be told is kept until the window tells it. A file that could not be read
// is never written over in this process: the atomic writer refuses it.
// The path-based loaders (GridFile::load, IniFile::load) read through here, so
// a new file kind gets the guard by using them or by calling read() itself.
class FileGuard final
{
public:
    // A reader's verdict on the bytes it was given.
    struct Verdict {
        QStringList repairs; // one sentence each, for the user
        bool unreadable = false;
    };
    using Reader = std::function<void(const QByteArray &bytes, Verdict &verdict)>;

    enum class Outcome { Missing, Sound, Repaired, Unreadable, Failed };
    // Missing: no file, the reader not called. Failed: the file could not be read
    // from disk or its copy could not be made (*error says which). Unreadable:
    // *error is "File contains no data or corrupt file <path>".
    static Outcome read(const QString &path, const Reader &reader, QString *error);

    struct Repair {
        QString path;
        QString copy; // where the original now lies
        QStringList what;
    };
    // A data file that did not open with the data key (core/DataCipher): copied aside,
    // told like a repair, and never written over in this process. Sets *error as for
    // Unreadable; false when the copy could not be made.
    static bool refuseSealed(const QString &path, const QByteArray &onDisk, QString *error);

    // The repairs made since the last call, for the message at start.
    static QList<Repair> takeRepairs();
    // One message for them ("Damaged Files"); nothing when there are none.
    static void tellRepairs();

    // True (with *why set) for a file found unreadable in this process.
    static bool refusesWrite(const QString &path, QString *why = nullptr);

    // "<path>.damaged-<yyyyMMdd>", numbered when that name is taken.
    static QString copyAsidePath(const QString &path);

    // Forgets every finding: a new session within the same process (tests).
    static void reset();
};
