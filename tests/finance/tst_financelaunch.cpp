/*
 * Checks the rules behind launching: which addresses count as web addresses, which calculator
 * program is chosen, and which accounts get a website entry. The tests call the FinanceLaunch
 * functions directly and compare what they return, so no program or browser is started.
 */
#include "finance/AccountList.h"
#include "finance/FinanceLaunch.h"
#include "support/TestMain.h"

#include <QtTest>

class TestFinanceLaunch final : public QObject
{
    Q_OBJECT

private slots:
    void opensOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://duckduckgo.com/" << true;
        // Blanks around the address do not make it fail, so a pasted address still opens.
        QTest::newRow("http, blanks around") << "  http://bank.example/login " << true;
        QTest::newRow("a file") << "file:///etc/passwd" << false;
        QTest::newRow("a program") << "/usr/bin/xterm" << false;
        // The right scheme is not enough: without a host there is nothing to open.
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("another scheme") << "javascript:alert(1)" << false;
        QTest::newRow("empty") << "" << false;
    }
    void opensOnlyWebAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QCOMPARE(FinanceLaunch::isWebAddress(address), opened);
    }

    void calculatorFallsBackToTheDesktopsOwn()
    {
        const QString fallback = FinanceLaunch::defaultCalculator();
        QCOMPARE(FinanceLaunch::calculatorProgram(QStringLiteral("c:\\windows\\system32\\calc.exe")), fallback);
        QCOMPARE(FinanceLaunch::calculatorProgram(QString()), fallback);
        QCOMPARE(FinanceLaunch::calculatorProgram(QStringLiteral("/no/such/calculator")), fallback);
        // An existing program is returned unchanged, whereas the Windows path, the empty setting
        // and the missing file above give the default.
        QCOMPARE(FinanceLaunch::calculatorProgram(QStringLiteral("/bin/sh")), QStringLiteral("/bin/sh"));
    }

    void websiteItemsListAccountsWithAWebsite()
    {
        AccountList accounts;
        accounts.append({QStringLiteral("Cash"), {}, {}});
        accounts.append({QStringLiteral("Bank"), QStringLiteral("current"), QStringLiteral("https://bank.example/")});
        const QList<FinanceLaunch::WebsiteItem> items = FinanceLaunch::websiteItems(accounts);
        // Cash has an empty address and is left out, so Bank comes first in the result though it
        // is second in the list.
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].caption, QStringLiteral("Bank Website..."));
        QCOMPARE(items[0].address, QStringLiteral("https://bank.example/"));
    }
};

QTEST_GUILESS_MAIN(TestFinanceLaunch)
#include "tst_financelaunch.moc"
