#include "backup/BackupFolder.h"

#include "core/Options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

int clean(const QString &folder, int count)
{
    const QStringList names = list(folder);
    count = std::clamp(count, 0, cleanable(int(names.size())));
    int moved = 0;
    for (int i = count - 1; i >= 0; --i)
        moved += QFile::moveToTrash(QDir(folder).filePath(names[i])) ? 1 : 0;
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
