#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

// The one way the program writes a file: the previous file stays whole until the
// new one is fully on disk, whatever happens (crash, full disk, read-only mount).
namespace AtomicFile {

// On failure returns false, leaves no temporary file and sets *error to "Cannot Create " + path and,
// in a second paragraph ("\n\r"), the system's reason.
// The data is synced before it replaces the file, and the folder after. A symbolic link
// is written through (it stays a link). Only a process killed in the instant between
// linking the new data and renaming it over the file leaves something behind: the whole
// new file as ".<name>.saving" beside it, which the next save of that file replaces.
bool write(const QString &path, const QByteArray &data, QString *error = nullptr);

// The same for data made while it is written, so a large file is never held whole in
// memory: `produce` hands each piece to `put`, which is false once the write failed.
// Whatever `produce` returns, the file is replaced only when every piece was written.
using Put = std::function<bool(QByteArrayView)>;
bool write(const QString &path, const std::function<void(const Put &put)> &produce, QString *error = nullptr);

// Creates a file that must not exist yet, as atomically: false (and nothing touched)
// when the name is taken.
bool writeNew(const QString &path, const QByteArray &data, QString *error = nullptr);

// A data file is sealed as it is written while the data folder is encrypted
// (core/DataCipher); writeNew() always writes the bytes as given.

// A file found unreadable at start (core/FileGuard) is never written over: every
// write above fails for it, naming why.

// For tests: called with "sync data", "rename" (or "link") and "sync folder" as each
// step of a write is done, so a test sees that the order holds.
void setStepTrace(std::function<void(const char *step)> trace);

} // namespace AtomicFile
