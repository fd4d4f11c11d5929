/*
 * Hands a URL to the desktop only when isOpenable() accepts it: mailto with an address, or http,
 * https and ftp with a host.
 */
#include "richtext/LinkOpener.h"

#include <QDesktopServices>

bool LinkOpener::isOpenable(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp"))
        return !url.host().isEmpty();
    // Other schemes, and URLs without one, are refused.
    return false;
}

bool LinkOpener::open(const QUrl &url)
{
    return isOpenable(url) && QDesktopServices::openUrl(url);
}
