#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// One backup of the data folder as a zip file. Pure file work with no window, so
// it can run in a worker thread while the backup window paints its progress.
class BackupArchive final
{
public:
    enum class Outcome { Written, Empty, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString error; // for Failed: "Cannot Create <path>" and, after "\n\r", the reason
    };

    // The files a backup holds, relative to the data folder with '/': every file directly
    // inside the folders below (sub-folders are not descended into), in a stable order.
    static const QStringList &folders();
    static QStringList collect(const QString &dataDir);

    // Writes the files of collect() to `zipPath`, deflated at the normal level. The zip is
    // made under a staging name beside it and renamed once complete, so the final name
    // never holds a partial file; an existing file of that name is never replaced.
    // A data folder without files gives no file. `progress` (0..100) may be called from
    // the calling thread at any point of the work.
    static Result write(const QString &dataDir, const QString &zipPath, const std::function<void(int percent)> &progress = {});

    // ".<name>.part" beside the zip.
    static QString stagingPath(const QString &zipPath);
};
