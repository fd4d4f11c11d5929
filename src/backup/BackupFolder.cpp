#include "backup/BackupFolder.h"

#include "core/Options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace BackupFolder {

QString location(const Options &options)
{
    const QString stored = options.textValue(Opt::BackupsDirectory).trimmed();
    return stored.isEmpty() ? options.defaultValue(Opt::BackupsDirectory).toString() : stored;
}

QString fileName(const QDate &day)
{
    return day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".zip");
}

QStringList list(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name);
}

qint64 usedBytes(const QString &folder)
{
    qint64 total = 0;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files))
        total += file.size();
    return total;
}

int megabytes(qint64 bytes)
{
    return int(std::lround(double(bytes) / 1024.0 / 1024.0));
}

int cleanable(int count)
{
    return std::max(0, count - 5);
}

bool moveToTrash(const QString &path)
{
    // Qt 6.4 takes the current folder for the trash when it finds none, which
    // scattered "files/" and "info/" folders wherever the program ran. The user's
    // trash is made first (the desktop's own rule allows it), and where the file
    // went is checked: anywhere but a trash folder, it goes back.
    const QString userTrash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/");
    QDir().mkpath(userTrash + QStringLiteral("files"));
    QDir().mkpath(userTrash + QStringLiteral("info"));
    QString inTrash;
    if (!QFile::moveToTrash(path, &inTrash))
        return false;
    const QDir files = QFileInfo(inTrash).absoluteDir();
    QDir trash = files;
    const bool isTrash = files.dirName() == QLatin1String("files") && trash.cdUp()
        && (trash.dirName() == QLatin1String("Trash") || trash.dirName().startsWith(QLatin1String(".Trash")) || trash.path().contains(QLatin1String("/.Trash/")));
    if (isTrash)
        return true;
    QFile::rename(inTrash, path);
    QFile::remove(trash.filePath(QStringLiteral("info/") + QFileInfo(inTrash).fileName() + QStringLiteral(".trashinfo")));
    // The folders Qt made for it go too, when nothing else is in them.
    trash.rmdir(QStringLiteral("files"));
    trash.rmdir(QStringLiteral("info"));
    return false;
}

int clean(const QString &folder, int count)
{
    const QStringList names = list(folder);
    count = std::clamp(count, 0, cleanable(int(names.size())));
    int moved = 0;
    for (int i = count - 1; i >= 0; --i)
        moved += moveToTrash(QDir(folder).filePath(names[i])) ? 1 : 0;
    return moved;
}

int cleanAutomatically(const QString &folder)
{
    return clean(folder, cleanable(int(list(folder).size())));
}

QStringList moveFiles(const QString &from, const QString &to, const QStringList &names)
{
    QStringList failed;
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        const QString source = QDir(from).filePath(*it);
        const QString target = QDir(to).filePath(*it);
        // Another filesystem needs a copy; either way an existing file there stays.
        bool moved = QFile::rename(source, target);
        if (!moved && !QFileInfo::exists(target) && QFile::copy(source, target)) {
            moved = QFile::remove(source);
            if (!moved)
                QFile::remove(target);
        }
        if (!moved)
            failed.prepend(*it);
    }
    return failed;
}

} // namespace BackupFolder
