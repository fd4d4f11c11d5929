#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class AccountList;

// What the Calculator and Website buttons open.
class FinanceLaunch final
{
public:
    FinanceLaunch() = delete;

    // Desktop calculators, in the order the first one found on PATH is taken.
    static const QStringList &calculators();
    // The first of calculators() on PATH; empty when none is installed.
    static QString defaultCalculator();
    // The stored program when it is an executable file here; otherwise (empty, a
    // path from another system, a file that went) the default calculator.
    static QString calculatorProgram(const QString &stored);

    // Only web addresses are opened: the setting is text the user typed or a file brought.
    static bool isWebAddress(const QString &address);

    struct WebsiteItem {
        QString caption; // the account's name followed by " Website..."
        QString address;
    };
    // One item per account with a website, in account order.
    static QList<WebsiteItem> websiteItems(const AccountList &accounts);
};
