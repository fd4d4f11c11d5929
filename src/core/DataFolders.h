#pragma once

#include <QString>

// Where the user's data lives and where the program's own files are. Resolved
// once at start; both paths end with '/'.
class DataFolders final
{
public:
    // Portable when "portable.bin" lies beside the program: the data folder is then
    // the program folder. Otherwise the per-user data location + "Quendry/Morvane/".
    static DataFolders resolve(const QString &programDir);

    const QString &dataDir() const { return m_dataDir; }
    const QString &programDir() const { return m_programDir; }
    bool isPortable() const { return m_portable; }

    QString dataPath(const QString &relative) const { return m_dataDir + relative; }
    QString programPath(const QString &relative) const { return m_programDir + relative; }

    // Failures are ignored: a folder that cannot be made leaves its files unfound later.
    void createTree() const;
    void deleteLegacyFiles() const;
    // Removes what a save killed at the wrong instant left beside its file.
    void deleteInterruptedSaves() const;

    static QString caption(bool portable);

private:
    QString m_dataDir;
    QString m_programDir;
    bool m_portable = false;
};
