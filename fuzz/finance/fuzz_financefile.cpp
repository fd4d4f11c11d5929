// Reads any bytes as the finance values file for two accounts, as start-up does,
// and checks that a save and a reload give the same money table.
#include "core/Clock.h"
#include "core/IniFile.h"
#include "finance/FinanceStore.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = [] {
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
        Clock::setFixed(QDateTime(QDate(2024, 3, 4), QTime(9, 0)));
        return true;
    }();
    (void)ready;
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("moneyaccounts.dat"));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const IniFile parsed = IniFile::parse(bytes);
    // A start far back makes a table of many days: real, but no fault to find there.
    const QString start = parsed.value(QStringLiteral("Dates"), QStringLiteral("Start Date"));
    if (!parsed.save(path))
        std::abort();

    IniFile settings;
    settings.setValue(QStringLiteral("Money"), QStringLiteral("Number of Accounts"), QStringLiteral("2"));
    settings.setValue(QStringLiteral("Money"), QStringLiteral("Account 0"), QStringLiteral("Cash"));
    settings.setValue(QStringLiteral("Money"), QStringLiteral("Account 1"), QStringLiteral("Bank"));

    FinanceStore first(path);
    first.readAccounts(settings);
    if (!first.load())
        std::abort();
    if (first.dayCount() > 20000)
        return 0;
    if (first.lastDay() < Clock::today() && first.firstDay() <= Clock::today())
        std::abort(); // the table always reaches today
    if (!first.save())
        std::abort();

    FinanceStore second(path);
    second.readAccounts(settings);
    if (!second.load() || !(second.table() == first.table()) || second.firstDay() != first.firstDay())
        std::abort();
    (void)start;
    return 0;
}
