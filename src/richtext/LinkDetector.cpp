/*
 * Finds addresses in text by matching a broad pattern, cutting trailing punctuation off each match
 * and turning the rest into a URL. The pattern takes too much on purpose of the cut that follows,
 * and urlForText() supplies the scheme where the text has none.
 */
#include "richtext/LinkDetector.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &linkPattern()
{
    // Compiled once. The look-behind stops a match from starting inside a word or another address,
    // so "xwww.a.org" gives no link. Bare mail addresses need a dot in the domain.
    static const QRegularExpression pattern(QStringLiteral(
        R"((?<![\w@.+-])(?:)"
        R"((?:https?|ftp)://[^\s<>"]+)"
        R"(|mailto:[^\s<>"]+)"
        R"(|(?:www|ftp)\.[\w-]+(?:\.[\w-]+)+[^\s<>"]*)"
        R"(|[\w.+-]+@[\w-]+(?:\.[\w-]+)+))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Sentence punctuation after an address is not part of it.
int trimmedLength(QStringView text)
{
    int length = int(text.size());
    while (length > 0) {
        const QChar last = text.at(length - 1);
        if (QStringLiteral(".,;:!?'\"").contains(last)) {
            --length;
        } else if (last == u')' && text.left(length).count(u'(') < text.left(length).count(u')')) {
            --length;
        } else {
            break;
        }
    }
    return length;
}

} // namespace

QList<LinkDetector::Link> LinkDetector::find(const QString &text)
{
    QList<Link> links;
    auto it = linkPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const int length = trimmedLength(match.capturedView());
        const QString linkText = match.captured().left(length);
        // A bare scheme or "mailto:" alone is no address.
        if (linkText.endsWith(QLatin1String("://")) || linkText.compare(QLatin1String("mailto:"), Qt::CaseInsensitive) == 0)
            continue;
        const QUrl url = urlForText(linkText);
        // Trimming works from the end, so the match's start still holds.
        if (length > 0 && url.isValid())
            links.append({int(match.capturedStart()), length, url});
    }
    return links;
}

QUrl LinkDetector::urlForText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("http://") + t, QUrl::TolerantMode);
    if (t.startsWith(QLatin1String("ftp."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("ftp://") + t, QUrl::TolerantMode);
    if (!t.contains(u':') && t.contains(u'@'))
        return QUrl(QStringLiteral("mailto:") + t, QUrl::TolerantMode);
    return QUrl(t, QUrl::TolerantMode);
}
