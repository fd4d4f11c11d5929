/*
 * Checks that dates and times become text and come back unchanged under a given locale, and that
 * the clock can be held at a fixed moment. DateText takes no locale, so each table test makes its
 * row's locale the process default before calling it. init() pins the environment to en_GB before
 * each row, which is what the tests without a locale column rely on. Clock's fixed time is
 * likewise set through static calls and lasts until Clock::reset().
 */
#include "core/Clock.h"
#include "core/DateText.h"
#include "support/TestMain.h"

#include <QTest>

class TestDateText final : public QObject
{
    Q_OBJECT

private slots:
    void init() { pinTestEnvironment("en_GB"); }

    // The en_US short form has a two-digit year, M/d/yy, so the year must be widened while day and
    // month keep their one-digit form.
    void shouldWidenTheShortPatternToFourDigitYears_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("en_US") << "en_US" << "M/d/yyyy";
        QTest::newRow("en_GB") << "en_GB" << "dd/MM/yyyy";
    }

    void shouldWidenTheShortPatternToFourDigitYears()
    {
        QFETCH(QString, locale);
        QFETCH(QString, pattern);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(DateText::shortPattern(), pattern);
    }

    void shouldRoundTripDates_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");

        QTest::newRow("en_US 2027") << "en_US" << QDate(2027, 1, 5) << "1/5/2027";
        QTest::newRow("en_US 1999") << "en_US" << QDate(1999, 12, 31) << "12/31/1999";
        // With a two-digit year this would come back as 2027.
        QTest::newRow("en_US 1927") << "en_US" << QDate(1927, 7, 4) << "7/4/1927";
        QTest::newRow("en_GB 2027") << "en_GB" << QDate(2027, 1, 5) << "05/01/2027";
        QTest::newRow("en_GB leap day") << "en_GB" << QDate(2000, 2, 29) << "29/02/2000";
    }

    void shouldRoundTripDates()
    {
        QFETCH(QString, locale);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(locale));

        QCOMPARE(DateText::format(date), text);
        QCOMPARE(DateText::parse(text), date);
    }

    void shouldParseOtherForms_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // invalid: no date

        QTest::newRow("two-digit 27") << "en_US" << "1/5/27" << QDate(2027, 1, 5);
        QTest::newRow("two-digit 49") << "en_US" << "1/5/49" << QDate(2049, 1, 5);
        // The two-digit years turn here: 49 is 2049, 50 is 1950.
        QTest::newRow("two-digit 50") << "en_US" << "1/5/50" << QDate(1950, 1, 5);
        // 2000 was a leap year and 1900 was not, so the century must be settled before the day is
        // judged.
        QTest::newRow("two-digit leap day 00") << "en_US" << "2/29/00" << QDate(2000, 2, 29);
        QTest::newRow("two-digit en_GB") << "en_GB" << "05/01/99" << QDate(1999, 1, 5);
        QTest::newRow("ISO") << "en_US" << "2027-01-05" << QDate(2027, 1, 5);
        QTest::newRow("blanks around") << "en_GB" << " 05/01/2027 " << QDate(2027, 1, 5);
        QTest::newRow("garbage") << "en_GB" << "next week" << QDate();
        QTest::newRow("empty") << "en_GB" << "" << QDate();
        QTest::newRow("impossible day") << "en_GB" << "31/02/2027" << QDate();
        QTest::newRow("trailing text") << "en_US" << "1/5/2027x" << QDate();
        QTest::newRow("three-digit year") << "en_US" << "1/5/202" << QDate();
        // 31 is no month, and the parser must not try the day first instead.
        QTest::newRow("other locale's order") << "en_US" << "31/12/2027" << QDate();
    }

    void shouldParseOtherForms()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QLocale::setDefault(QLocale(locale));
        // An invalid QDate equals another invalid one, so the rows without a date need no separate
        // check.
        QCOMPARE(DateText::parse(text), date);
    }

    void shouldFormatDateTimesWithoutZoneAndMidnight_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("stamp");
        QTest::addColumn<QString>("text");

        QTest::newRow("en_GB") << "en_GB" << QDateTime(QDate(2027, 1, 5), QTime(14, 3, 9)) << "05/01/2027 14:03:09";
        QTest::newRow("en_US") << "en_US" << QDateTime(QDate(2027, 1, 5), QTime(14, 3, 9)) << "1/5/2027 2:03:09 PM";
        // At exactly midnight the time is left out, and parsing a date alone gives midnight back;
        // one second later it is written in full.
        QTest::newRow("midnight") << "en_GB" << QDateTime(QDate(2027, 1, 5), QTime(0, 0)) << "05/01/2027";
        QTest::newRow("a second after midnight") << "en_GB" << QDateTime(QDate(2027, 1, 5), QTime(0, 0, 1))
                                                 << "05/01/2027 00:00:01";
    }

    void shouldFormatDateTimesWithoutZoneAndMidnight()
    {
        QFETCH(QString, locale);
        QFETCH(QDateTime, stamp);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(locale));

        QCOMPARE(DateText::formatDateTime(stamp), text);
        // Holds because the stamps have whole seconds; the text carries nothing finer.
        QCOMPARE(DateText::parseDateTime(text), stamp);
    }

    void shouldRejectUnreadableDateTimes()
    {
        // Read as en_GB. The date is good and the hour is not; in the next line it is the other
        // way round. Either makes the whole invalid.
        QVERIFY(!DateText::parseDateTime(QStringLiteral("05/01/2027 25:00:00")).isValid());
        QVERIFY(!DateText::parseDateTime(QStringLiteral("later 14:03:09")).isValid());
        // Many blanks: every one is a place the date could end, and none may cost a full parse.
        QVERIFY(!DateText::parseDateTime(QStringLiteral("1 ").repeated(50000)).isValid());
    }

    void shouldPinTheClockUntilReset()
    {
        // One second before July, so a today() that rounded or shifted the time forward would show
        // the wrong day.
        const QDateTime fixed(QDate(2031, 6, 30), QTime(23, 59, 59));
        Clock::setFixed(fixed);
        QCOMPARE(Clock::now(), fixed);
        QCOMPARE(Clock::today(), QDate(2031, 6, 30));

        Clock::reset();
        // The real date is taken before and after today(), so the check also holds when midnight
        // passes in between.
        const QDate before = QDate::currentDate();
        const QDate today = Clock::today();
        QVERIFY(today >= before && today <= QDate::currentDate());
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDateText)
#include "tst_datetext.moc"
