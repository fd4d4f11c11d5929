#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
#include <QNetworkReply>

// The one GET of the update file: over HTTPS only, with a read time-out and a
// bound on the answer's size, kept in memory. finished() follows start() once.
class UpdateCheck final : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 MaxAnswer = 64 * 1024;
    static constexpr int DefaultTimeoutMs = 60000;

    explicit UpdateCheck(QObject *parent = nullptr);
    ~UpdateCheck() override;

    void setTimeout(int ms) { m_timeoutMs = ms; }
    // The update file's address below `site` ("https://host[:port]"). A site that
    // is not https gives a failure without any request.
    static QUrl fileUrl(const QString &site);
    void start(const QUrl &url, const QString &referer);
    bool isRunning() const { return m_reply; }

signals:
    // ok: the whole answer of a successful GET is in `answer`.
    void finished(bool ok, const QByteArray &answer);

private:
    void read();
    void done();
    void fail();

    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_answer;
    int m_timeoutMs = DefaultTimeoutMs;
};
