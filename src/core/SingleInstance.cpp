#include "core/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

#include <unistd.h>

namespace {

const QByteArray kActivate = "activate";
const QByteArray kOpen = "open ";
const QByteArray kDone = "done\n";
const int kMaxMessage = 64 * 1024;

} // namespace

SingleInstance::SingleInstance(const QString &name, QObject *parent)
    : QObject(parent)
{
    // The runtime folder is private to the user; the temporary folder is the fallback,
    // with the user id in the name and the socket itself restricted to its owner.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    m_path = folder + QStringLiteral("/%1-%2.socket").arg(name).arg(uint(::getuid()));
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::nameForExecutable(const QString &executablePath)
{
    return QFileInfo(executablePath).fileName();
}

QString SingleInstance::nameForDataFolder(const QString &executablePath, const QString &dataDir)
{
    const QString folder = QFileInfo(dataDir).canonicalFilePath().isEmpty() ? QDir::cleanPath(QFileInfo(dataDir).absoluteFilePath())
                                                                            : QFileInfo(dataDir).canonicalFilePath();
    // A digest, not the path: a socket's path has a short limit.
    const QByteArray digest = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return nameForExecutable(executablePath) + QLatin1Char('-') + QString::fromLatin1(digest);
}

bool SingleInstance::listen()
{
    if (m_server)
        return true;
    // Two copies started together must not both find the path free: the later one would
    // replace the earlier one's socket and neither could reach the other.
    QLockFile starting(m_path + QStringLiteral(".lock"));
    starting.setStaleLockTime(0);
    starting.tryLock(10000);
    // Ask first: listening with access options replaces any socket file at the path,
    // a live one included. Only a file nobody answers on (left by a crash) is replaced.
    QLocalSocket probe;
    probe.connectToServer(m_path);
    if (probe.waitForConnected(1000))
        return false;
    QLocalServer::removeServer(m_path);
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_path)) {
        delete server;
        return false;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::handleConnection);
    return true;
}

void SingleInstance::handleConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxMessage)
                    socket->abort();
                return;
            }
            const QByteArray line = socket->readLine(kMaxMessage).chopped(1);
            // Answer first and let go of the socket: opening the note may show a dialog, whose
            // event loop can delete the socket once the other side gives up waiting.
            disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr);
            socket->write(kDone);
            socket->flush();
            socket->disconnectFromServer();
            if (line == kActivate) {
                QMetaObject::invokeMethod(this, [this] { emit activateRequested(); }, Qt::QueuedConnection);
            } else if (line.startsWith(kOpen)) {
                const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(kOpen.size())));
                QMetaObject::invokeMethod(this, [this, path] {
                    emit activateRequested();
                    emit openRequested(path);
                }, Qt::QueuedConnection);
            }
        });
    }
}

bool SingleInstance::sendToFirst(const QString &notePath, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QByteArray message = notePath.isEmpty() ? kActivate : kOpen + notePath.toUtf8().toPercentEncoding();
    socket.write(message + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // Wait for the answer, so the request is known to have arrived before this process ends.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.readLine() == kDone;
}

bool SingleInstance::waitForFirst(const QString &notePath, int totalMs) const
{
    QDeadlineTimer deadline(totalMs);
    do {
        if (sendToFirst(notePath, int(std::clamp<qint64>(deadline.remainingTime(), 1, 2000))))
            return true;
        QThread::msleep(200);
    } while (!deadline.hasExpired());
    return false;
}

SingleInstance::Lock SingleInstance::lockDataFolder(const QString &dataDir)
{
    if (m_lock)
        return Lock::Taken;
    if (!QDir().mkpath(dataDir))
        return Lock::Unavailable;
    auto lock = std::make_unique<QLockFile>(QDir(dataDir).filePath(lockFileName()));
    // Only a dead owner makes a lock stale: a copy that runs for days still holds it.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return Lock::Taken;
    }
    return lock->error() == QLockFile::LockFailedError ? Lock::HeldByLiveCopy : Lock::Unavailable;
}
