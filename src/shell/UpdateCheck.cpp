/*
 * Fetches one small file over HTTPS into memory and reports the result through finished(). start()
 * sends the request, read() collects the data as it arrives, and either done() or fail() ends it.
 * m_reply marks a running request: both endings clear it before they emit, so a slot may call
 * start() again at once.
 */
#include "shell/UpdateCheck.h"

#include "core/ProductSite.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

UpdateCheck::UpdateCheck(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
}

UpdateCheck::~UpdateCheck()
{
    // abort() emits the reply's finished signal at once, so the connection is cut first to keep
    // done() from running on an object being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

QUrl UpdateCheck::fileUrl(const QString &site)
{
    QUrl url(site.trimmed(), QUrl::StrictMode);
    // Plain HTTP would let anyone on the path choose where "Download Updates" leads.
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        return {};
    url.setPath(QString::fromLatin1(ProductSite::UpdatePath));
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

void UpdateCheck::start(const QUrl &url, const QString &referer)
{
    if (m_reply)
        return;
    m_answer.clear();
    if (!url.isValid() || url.scheme() != QLatin1String("https")) {
        // Sent from the event loop, so the caller has returned from start() before the failure
        // arrives.
        QTimer::singleShot(0, this, [this] { emit finished(false, {}); });
        return;
    }
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/xml, text/html, */*");
    request.setRawHeader("User-Agent", "Mozilla/5.0 (Windows; U; Windows NT 6.1; en-US; rv:1.9.2) Gecko/20100115 Firefox/3.6");
    request.setRawHeader("Referer", referer.toUtf8());
    // Qt aborts the transfer when no data moves for this long; it does not limit the total time.
    request.setTransferTimeout(m_timeoutMs);
    // Never from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        // A declared length over the limit ends the request early. An answer without one is still
        // bounded in read().
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > MaxAnswer)
            fail();
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateCheck::read);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::done);
}

void UpdateCheck::read()
{
    if (!m_reply || !m_reply->isOpen())
        return;
    // Asks for at most one byte over the limit, enough to notice an excess. With 65000 bytes held
    // it reads up to 537 more; a total of 65536 passes and 65537 fails.
    m_answer += m_reply->read(MaxAnswer + 1 - m_answer.size());
    if (m_answer.size() > MaxAnswer)
        fail();
}

void UpdateCheck::fail()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    // Disconnecting before abort() keeps done() from reporting a second time. deleteLater() is
    // needed because this may run inside one of the reply's own signals.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    m_answer.clear();
    emit finished(false, {});
}

void UpdateCheck::done()
{
    if (!m_reply)
        return;
    // Takes what is still buffered. This can go over the limit, and then fail() has already
    // reported and cleared m_reply.
    read();
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    // A reply without an HTTP status gives 0 here and counts as a failure.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    const QByteArray answer = ok ? std::exchange(m_answer, {}) : QByteArray();
    m_answer.clear();
    emit finished(ok, answer);
}
