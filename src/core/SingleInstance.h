#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// One running copy per user: the first instance listens on a local socket only
// this user can reach; a later start hands its note file over and ends. A lock in
// the data folder makes sure that, whatever the socket says, only one copy writes there.
class SingleInstance final : public QObject
{
    Q_OBJECT
public:
    // The name is the executable's file name, so a copy under another name is another program.
    explicit SingleInstance(const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    static QString nameForExecutable(const QString &executablePath);
    // A portable copy is one per data folder: copies in other folders keep other data and run beside it.
    static QString nameForDataFolder(const QString &executablePath, const QString &dataDir);
    QString serverPath() const { return m_path; }

    // True when this process is now the first instance; false when another one answers.
    bool listen();
    bool listening() const { return m_server != nullptr; }
    // Second instance: asks the first to come to the front and, with a path, to open that note.
    // True once the first instance has taken the request. False when nobody answered in time.
    bool sendToFirst(const QString &notePath, int timeoutMs = 5000) const;
    // As sendToFirst, asking again until `totalMs` have passed: the first copy may still be
    // starting, busy before it listens or answers.
    bool waitForFirst(const QString &notePath, int totalMs) const;

    enum class Lock { Taken, HeldByLiveCopy, Unavailable };
    // Held until this object goes. A lock left by a process that is gone is taken over;
    // Unavailable means the folder cannot hold one (read-only, say), which start-up reports itself.
    Lock lockDataFolder(const QString &dataDir);
    static QString lockFileName() { return QStringLiteral("morvane.lock"); }

signals:
    void activateRequested();
    void openRequested(const QString &path);

private:
    void handleConnection();

    QString m_path;
    QLocalServer *m_server = nullptr;
    std::unique_ptr<QLockFile> m_lock;
};
