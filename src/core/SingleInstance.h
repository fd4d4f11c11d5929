#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running copy per user: the first instance listens on a local socket only
// this user can reach; a later start hands its note file over and ends.
class SingleInstance final : public QObject
{
    Q_OBJECT
public:
    // The name is the executable's file name, so a copy under another name is another program.
    explicit SingleInstance(const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    static QString nameForExecutable(const QString &executablePath);
    QString serverPath() const { return m_path; }

    // True when this process is now the first instance; false when another one answers.
    bool listen();
    // Second instance: asks the first to come to the front and, with a path, to open that note.
    // Waits until the first instance has handled it. False when nobody answered.
    bool sendToFirst(const QString &notePath, int timeoutMs = 5000) const;

signals:
    void activateRequested();
    void openRequested(const QString &path);

private:
    void handleConnection();

    QString m_path;
    QLocalServer *m_server = nullptr;
};
