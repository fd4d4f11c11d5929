#include "core/Clock.h"
#include "core/DateText.h"
#include "core/IniFile.h"
#include "finance/FinanceSheet.h"
#include "finance/FinanceStore.h"
#include "finance/InterestCalculator.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

class TestInterest final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Cash holds 1000 and Bank 365 on every day from first to today.
    std::unique_ptr<FinanceStore> makeStore(const QDate &first, const QDate &today)
    {
        Clock::setFixed(QDateTime(today, QTime(9, 0)));
        auto store = std::make_unique<FinanceStore>(m_dir.filePath(QStringLiteral("moneyaccounts.dat")));
        IniFile file;
        file.setValue("Dates", "Start Date", DateText::format(first));
        file.setValue("Cash", DateText::format(first), "1000");
        file.setValue("Bank", DateText::format(first), "365");
        if (!file.save(store->path()))
            qFatal("cannot write the fixture");
        store->readAccounts(IniFile());
        if (!store->load())
            qFatal("cannot load the fixture");
        return store;
    }

private slots:
    void init() { pinTestEnvironment("en_US"); }
    void cleanup() { Clock::reset(); }

    void manualCompoundsDaily_data()
    {
        QTest::addColumn<double>("initial");
        QTest::addColumn<int>("term");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("earned");
        QTest::addColumn<QString>("total");
        QTest::newRow("365 days") << 1000.0 << 365 << int(InterestCalculator::Days) << "$68.75" << "$1,068.75";
        QTest::newRow("12 months") << 1000.0 << 12 << int(InterestCalculator::Months) << "$68.75" << "$1,068.75";
        QTest::newRow("1 day") << 1000.0 << 1 << int(InterestCalculator::Days) << "$0.18" << "$1,000.18";
        QTest::newRow("nothing invested") << 0.0 << 5000 << int(InterestCalculator::Months) << "$0.00" << "$0.00";
    }
    void manualCompoundsDaily()
    {
        QFETCH(double, initial);
        QFETCH(int, term);
        QFETCH(int, type);
        QFETCH(QString, earned);
        QFETCH(QString, total);
        const InterestCalculator::Result result = InterestCalculator::manual(initial, 6.65, term, type);
        QCOMPARE(result.invested, formatMoney(*moneyFromUnits(initial)));
        QCOMPARE(result.earned, earned);
        QCOMPARE(result.total, total);
        QVERIFY(result.error.isEmpty());
    }

    void resultsPastTheRangeAreRefused()
    {
        const InterestCalculator::Result result = InterestCalculator::manual(1e14, 500, 5000, InterestCalculator::Months);
        QCOMPARE(result.earned, QStringLiteral("-"));
        QCOMPARE(result.error, QStringLiteral("The result is too large to be shown."));
    }

    void accountCountsTheNewestDays_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("term");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("dayOne");
        QTest::addColumn<int>("rows");
        QTest::newRow("1 day counts today and yesterday") << QDate(2024, 1, 1) << QDate(2024, 3, 15) << 1 << 0 << true << 2;
        QTest::newRow("days beyond the table") << QDate(2024, 3, 10) << QDate(2024, 3, 15) << 100 << 0 << true << 6;
        QTest::newRow("1 month") << QDate(2024, 1, 1) << QDate(2024, 3, 15) << 1 << 1 << true << 30;
        QTest::newRow("1 month from the 31st: the month's last day") << QDate(2024, 1, 1) << QDate(2024, 3, 31) << 1 << 1 << true << 32;
        QTest::newRow("months before the first day") << QDate(2024, 3, 1) << QDate(2024, 3, 15) << 2 << 1 << true << 15;
        QTest::newRow("this month from the 2nd") << QDate(2024, 1, 1) << QDate(2024, 3, 15) << 1 << 2 << true << 14;
        QTest::newRow("this month from the 1st") << QDate(2024, 1, 1) << QDate(2024, 3, 15) << 1 << 2 << false << 15;
        QTest::newRow("on the 1st without day 1: every row") << QDate(2024, 2, 20) << QDate(2024, 3, 1) << 1 << 2 << true << 11;
    }
    void accountCountsTheNewestDays()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, today);
        QFETCH(int, term);
        QFETCH(int, type);
        QFETCH(bool, dayOne);
        QFETCH(int, rows);
        auto store = makeStore(first, today);
        FinanceSheet sheet(*store);
        sheet.build({}, {});
        QCOMPARE(InterestCalculator::countedRows(sheet, term, type, dayOne, today), rows);

        // Total is the last entry: 1365 a day at 365 % earns 13.65 a day.
        const InterestCalculator::Result result = InterestCalculator::account(sheet, sheet.totalColumn(), 365, term, type, dayOne, today);
        QCOMPARE(result.invested, QStringLiteral("-"));
        QCOMPARE(result.earned, formatMoney(rows * 136500));
        QCOMPARE(result.total, formatMoney(13650000 + rows * 136500));
    }

    void anAccountIndexBeyondTheListShowsNothing()
    {
        auto store = makeStore(QDate(2024, 3, 1), QDate(2024, 3, 15));
        FinanceSheet sheet(*store);
        sheet.build({}, {});
        const InterestCalculator::Result result = InterestCalculator::account(sheet, 7, 6.65, 1, 0, true, QDate(2024, 3, 15));
        QCOMPARE(result.earned, QStringLiteral("-"));
        QCOMPARE(result.total, QStringLiteral("-"));
        QVERIFY(InterestCalculator::accountTabEnabled(3));
        QVERIFY(!InterestCalculator::accountTabEnabled(2));
    }

    void inputsAreRememberedWithTheLocaleSeparator()
    {
        pinTestEnvironment("de_DE");
        IniFile file;
        InterestCalculator::Inputs defaults = InterestCalculator::Inputs::readFrom(file);
        QCOMPARE(defaults.rate, 6.65);
        QCOMPARE(defaults.term, 1);
        QVERIFY(defaults.dayOne);

        InterestCalculator::Inputs in;
        in.activeTab = 1;
        in.initial = 1234.5;
        in.rate2 = 3.25;
        in.term2 = 12;
        in.termType2 = InterestCalculator::ThisMonth;
        in.dayOne = false;
        in.writeTo(file);
        QCOMPARE(file.value("Interest Calculator", "Initial"), QStringLiteral("1234,5"));
        const InterestCalculator::Inputs back = InterestCalculator::Inputs::readFrom(file);
        QCOMPARE(back.activeTab, 1);
        QCOMPARE(back.initial, 1234.5);
        QCOMPARE(back.rate2, 3.25);
        QCOMPARE(back.term2, 12);
        QCOMPARE(back.termType2, int(InterestCalculator::ThisMonth));
        QVERIFY(!back.dayOne);

        file.setValue("Interest Calculator", "Term", "99999");
        file.setValue("Interest Calculator", "Term Type 2", "7");
        QCOMPARE(InterestCalculator::Inputs::readFrom(file).term, 1);
        QCOMPARE(InterestCalculator::Inputs::readFrom(file).termType2, 0);
    }
};

QTEST_GUILESS_MAIN(TestInterest)
#include "tst_interest.moc"
