#include "core/DataFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

namespace {

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

void makeFolder(const QString &path)
{
    if (!QDir(path).exists())
        QDir().mkdir(path);
}

} // namespace

DataFolders DataFolders::resolve(const QString &programDir)
{
    DataFolders folders;
    folders.m_programDir = withSlash(QDir::cleanPath(programDir));
    folders.m_portable = QFile::exists(folders.m_programDir + QStringLiteral("portable.bin"));
    if (folders.m_portable) {
        folders.m_dataDir = folders.m_programDir;
    } else {
        const QString base = withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        folders.m_dataDir = base + QStringLiteral("Quendry/Morvane/");
    }
    return folders;
}

void DataFolders::createTree() const
{
    if (!m_portable && !QDir(m_dataDir).exists()) {
        const QString base = withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        QDir().mkpath(base);
        makeFolder(base + QStringLiteral("Quendry"));
        makeFolder(m_dataDir);
    }
    for (const char *sub : {"settings", "settings/subtasks", "notes", "templates"})
        makeFolder(m_dataDir + QLatin1String(sub));
    // The program folder may be read-only when installed; then the shared install folder serves.
    for (const char *sub : {"holidays", "dictionary"})
        makeFolder(m_programDir + QLatin1String(sub));
}

void DataFolders::deleteLegacyFiles() const
{
    for (const char *name : {"settings/category.dat", "settings/priority.dat", "settings/status.dat", "settings/spell-config.cfg"})
        QFile::remove(m_dataDir + QLatin1String(name));
}

void DataFolders::deleteInterruptedSaves() const
{
    // The atomic writer's one possible leftover (see core/AtomicFile.h): the target
    // still holds the last finished save, so the copy is only taking up room.
    // Only the settings folder: every table, the settings and the subtask files are written
    // there, and a walk of the whole data folder (notes, backups) would cost every start.
    QDirIterator it(m_dataDir + QStringLiteral("settings"), {QStringLiteral(".*.saving")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile::remove(it.next());
}

QString DataFolders::caption(bool portable)
{
    return portable ? QStringLiteral("Morvane Portable Edition") : QStringLiteral("Morvane");
}
