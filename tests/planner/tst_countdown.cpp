/*
 * Checks the texts a countdown shows for a date, and how a date already past is handled. The
 * current time is passed in rather than read from a clock, so each case fixes its own moment on 10
 * March 2024 and gives the target as a number of days ahead.
 */
#include "planner/Countdown.h"

#include "support/TestMain.h"

#include <QTest>

class TestCountdown final : public QObject
{
    Q_OBJECT

private slots:
    void init() { pinTestEnvironment("en_GB"); }

    void shouldDescribeTheSpanToTheDate_data()
    {
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("weeks");
        QTest::addColumn<QString>("months");

        // Hours are whole days times 24, but at least 24, so today still says "24 Hours".
        QTest::newRow("today") << 0 << QTime(10, 0) << "0 Days" << "24 Hours" << "0 Weeks" << "";
        // The time of day does not count: at 00:01 less than 24 hours are left until the next
        // midnight, yet the text says 24.
        QTest::newRow("tomorrow, just after midnight") << 1 << QTime(0, 1) << "1 Day" << "24 Hours" << "0 Weeks" << "";
        QTest::newRow("ten days") << 10 << QTime(10, 0) << "10 Days" << "240 Hours" << "1 Week" << "";
        // Weeks are rounded down: 45 / 7 gives 6 with 3 days over. Hours are 45 * 24 = 1080.
        QTest::newRow("45 days at midday") << 45 << QTime(12, 0) << "45 Days" << "1080 Hours" << "6 Weeks" << "1 Months, 12 Days";
        QTest::newRow("a year and more counts whole months") << 400 << QTime(12, 0) << "400 Days" << "9600 Hours" << "57 Weeks" << "13 Months, 2 Days";
    }

    void shouldDescribeTheSpanToTheDate()
    {
        QFETCH(int, daysAhead);
        QFETCH(QTime, time);
        QFETCH(QString, days);
        QFETCH(QString, hours);
        QFETCH(QString, weeks);
        QFETCH(QString, months);

        const QDateTime now(QDate(2024, 3, 10), time);
        const Countdown countdown(now.date().addDays(daysAhead), now);
        QCOMPARE(countdown.daysText(), days);
        QCOMPARE(countdown.hoursText(), hours);
        QCOMPARE(countdown.weeksText(), weeks);
        QCOMPARE(countdown.monthsText(), months);
        QCOMPARE(countdown.isToday(), daysAhead == 0);
        QCOMPARE(countdown.toolTip(), QStringLiteral("Counting Down To ") + now.date().addDays(daysAhead).toString(QStringLiteral("dd/MM/yyyy")));
    }

    void shouldMoveAPassedDateUpToToday()
    {
        const QDateTime now(QDate(2024, 3, 10), QTime(9, 30));
        QCOMPARE(Countdown::clamped(QDate(2024, 3, 1), now), QDate(2024, 3, 10));
        QCOMPARE(Countdown::clamped(QDate(2024, 3, 10), now), QDate(2024, 3, 10));
        QCOMPARE(Countdown::clamped(QDate(2024, 3, 11), now), QDate(2024, 3, 11));
        // A null date counts as passed and becomes today, so callers get a valid date.
        QCOMPARE(Countdown::clamped(QDate(), now), QDate(2024, 3, 10));
    }
};

QTEST_GUILESS_MAIN(TestCountdown)
#include "tst_countdown.moc"
