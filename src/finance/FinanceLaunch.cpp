/*
 * Decides which calculator program to start and which website entries to offer, without launching
 * anything itself. The stored calculator is tried first, and the search of PATH is only the
 * fallback.
 */
#include "finance/FinanceLaunch.h"

#include "finance/AccountList.h"

#include <QFileInfo>
#include <QStandardPaths>

const QStringList &FinanceLaunch::calculators()
{
    static const QStringList names = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
                                      QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
    return names;
}

QString FinanceLaunch::defaultCalculator()
{
    // The order of the list decides, not the order of directories in PATH.
    for (const QString &name : calculators()) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString FinanceLaunch::calculatorProgram(const QString &stored)
{
    const QString path = stored.trimmed();
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        // A bare name such as "kcalc" is not absolute, so it falls through to the default. isFile
        // is needed because directories can be executable too.
        if (info.isAbsolute() && info.isFile() && info.isExecutable())
            return path;
    }
    return defaultCalculator();
}

bool FinanceLaunch::isWebAddress(const QString &address)
{
    // An address typed without a scheme, such as "example.org", is refused rather than completed.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

QList<FinanceLaunch::WebsiteItem> FinanceLaunch::websiteItems(const AccountList &accounts)
{
    QList<WebsiteItem> items;
    for (int i = 0; i < accounts.count(); ++i) {
        const AccountList::Account &account = accounts.at(i);
        if (!account.website.isEmpty())
            items.append({account.name + QStringLiteral(" Website..."), account.website});
    }
    return items;
}
