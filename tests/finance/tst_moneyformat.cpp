/*
 * Checks how money amounts become text and text becomes amounts. An amount is a whole number of
 * ten-thousandths, so 125000 stands for 12.50. formatMoney writes the display form, rounded to
 * cents in the style of the locale, and parseMoney reads typed text back; storedMoneyText and
 * storedMoney handle a second form that keeps all four decimals. None of these calls takes a
 * locale, so tests that depend on one pin it first, and cleanup resets both the locale and the
 * chosen format.
 */
#include "finance/MoneyFormat.h"
#include "support/TestMain.h"

#include <QtTest>

class TestMoneyFormat final : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, also when a check failed half way, so the
    // format chosen in chosenFormReplacesTheLocales cannot leak into a later test.
    void cleanup()
    {
        MoneyFormat::setCurrent(std::nullopt);
        pinTestEnvironment("en_GB");
    }

    void formatsInTheLocaleCurrency_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en_US grouped") << "en_US" << qint64(12345000) << "$1,234.50";
        QTest::newRow("en_US negative in brackets") << "en_US" << qint64(-120000) << "($12.00)";
        QTest::newRow("en_GB negative") << "en_GB" << qint64(-120000) << "(£12.00)";
        QTest::newRow("en_US typed 12.344") << "en_US" << qint64(123440) << "$12.34";
        // -50 is -0.0050, exactly half a cent, and goes to -0.01. One unit less, -49, becomes zero
        // and must lose its brackets too, so the sign has to be judged after rounding.
        QTest::newRow("half a cent rounds away from zero") << "en_US" << qint64(-50) << "($0.01)";
        QTest::newRow("under half a cent is zero") << "en_US" << qint64(-49) << "$0.00";
        QTest::newRow("en_GB") << "en_GB" << qint64(9876543210) << "£987,654.32";
        QTest::newRow("de_DE") << "de_DE" << qint64(12345000) << "1.234,50\u00a0€";
        QTest::newRow("de_DE negative") << "de_DE" << qint64(-125000) << "-12,50\u00a0€";
        QTest::newRow("largest") << "en_US" << std::numeric_limits<qint64>::max() << "$922,337,203,685,477.58";
        // The smallest qint64 has no positive counterpart, so simply negating it to write the
        // digits would overflow. Its decimals .5808 round to .58, as the .5807 of the largest do.
        QTest::newRow("smallest") << "en_US" << std::numeric_limits<qint64>::min() << "($922,337,203,685,477.58)";
    }
    void formatsInTheLocaleCurrency()
    {
        QFETCH(QString, locale);
        QFETCH(qint64, amount);
        QFETCH(QString, expected);
        pinTestEnvironment(qPrintable(locale));
        QCOMPARE(formatMoney(amount), expected);
    }

    void parsesWhatTheLocaleWrites_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("en_US grouped") << "en_US" << "$1,234.50" << qint64(12345000);
        QTest::newRow("en_US brackets") << "en_US" << "($12.50)" << qint64(-125000);
        QTest::newRow("en_US minus") << "en_US" << "-$12.50" << qint64(-125000);
        QTest::newRow("en_US plain, blanks") << "en_US" << " 12 " << qint64(120000);
        // 12.34567 is 123456.7 units, which rounds up to 123457.
        QTest::newRow("fifth decimal rounds") << "en_US" << "12.34567" << qint64(123457);
        QTest::newRow("decimals only") << "en_US" << ".5" << qint64(5000);
        QTest::newRow("en_GB") << "en_GB" << "£987,654.32" << qint64(9876543200);
        QTest::newRow("de_DE") << "de_DE" << "1.234,50\u00a0€" << qint64(12345000);
        QTest::newRow("de_DE negative") << "de_DE" << "-12,5 €" << qint64(-125000);
        // The magnitude here is one unit more than the largest qint64. It is valid with a minus,
        // while the same digits without one are refused in refusesWhatIsNoAmount.
        QTest::newRow("most negative") << "en_US" << "-922337203685477.5808" << std::numeric_limits<qint64>::min();
        QTest::newRow("largest") << "en_US" << "922337203685477.5807" << std::numeric_limits<qint64>::max();
    }
    void parsesWhatTheLocaleWrites()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        pinTestEnvironment(qPrintable(locale));
        QString error;
        const std::optional<Money> amount = parseMoney(text, &error);
        // A failed check returns from the test, so the dereference below is not reached with an
        // empty optional.
        QVERIFY2(amount, qPrintable(error));
        QCOMPARE(*amount, expected);
        // What is shown reads back as the amount rounded to cents.
        const std::optional<Money> again = parseMoney(formatMoney(expected));
        QVERIFY(again);
        // Fifty units are half a cent, the most that rounding to cents can move an amount: 123457
        // shows as $12.35, which reads back as 123500, 43 units away.
        QVERIFY(qAbs(double(*again) - double(expected)) <= 50);
    }

    void refusesWhatIsNoAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << "\"\" is not a valid amount.";
        QTest::newRow("words") << "twelve" << "\"twelve\" is not a valid amount.";
        QTest::newRow("two separators") << "1.2.3" << "\"1.2.3\" is not a valid amount.";
        QTest::newRow("sign alone") << "-$" << "\"-$\" is not a valid amount.";
        // Brackets already mean negative, so a minus before them is refused rather than cancelled
        // out.
        QTest::newRow("doubled minus") << "-(5)" << "\"-(5)\" is not a valid amount.";
        QTest::newRow("just past the range") << "922337203685477.5808" << "The amount \"922337203685477.5808\" is too large.";
        // 400 digits are more than even a double can hold, yet the answer must still be "too
        // large" and not "not valid".
        QTest::newRow("far past the range") << QString(400, u'9') << QStringLiteral("The amount \"%1\" is too large.").arg(QString(400, u'9'));
        // This is 9223372036854775807.5 units. Cut off it would fit, but rounded it is one past
        // the end, so the range has to be checked after rounding.
        QTest::newRow("rounding past the range") << "922337203685477.58075" << "The amount \"922337203685477.58075\" is too large.";
    }
    void refusesWhatIsNoAmount()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        pinTestEnvironment("en_US");
        QString error;
        QVERIFY(!parseMoney(text, &error));
        QCOMPARE(error, message);
    }

    // A desktop may write negatives otherwise than the locale's data says.
    void chosenFormReplacesTheLocales()
    {
        pinTestEnvironment("en_US");
        MoneyFormat format = MoneyFormat::fromLocale(QLocale());
        // The pattern carries the currency sign itself; %1 takes the bare number, here 12.50.
        format.negativePattern = QStringLiteral("-$%1");
        MoneyFormat::setCurrent(format);
        QCOMPARE(formatMoney(-125000), QStringLiteral("-$12.50"));
        QCOMPARE(formatMoney(125000), QStringLiteral("$12.50"));
        QCOMPARE(parseMoney(QStringLiteral("-$12.50")), std::optional<Money>(-125000));
    }

    // The money table's own form: every digit, no grouping, read back under any locale.
    void storedTextKeepsEveryDigitAndSurvivesALocaleChange_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("stored");
        QTest::newRow("en_US") << "en_US" << qint64(123440) << "12.344";
        QTest::newRow("de_DE") << "de_DE" << qint64(123440) << "12,344";
        QTest::newRow("whole") << "en_US" << qint64(12340000) << "1234";
        QTest::newRow("zero") << "en_US" << qint64(0) << "0";
        QTest::newRow("small negative") << "de_DE" << qint64(-125) << "-0,0125";
        QTest::newRow("most negative") << "en_US" << std::numeric_limits<qint64>::min() << "-922337203685477.5808";
    }
    void storedTextKeepsEveryDigitAndSurvivesALocaleChange()
    {
        QFETCH(QString, writer);
        QFETCH(qint64, amount);
        QFETCH(QString, stored);
        pinTestEnvironment(qPrintable(writer));
        QCOMPARE(storedMoneyText(amount), stored);
        // Stored text has no grouping, so a comma or a point in it is always the decimal
        // separator: "12,344" must be 12.344 under en_US as well, not twelve thousand.
        for (const char *reader : {"en_US", "de_DE", "en_GB"}) {
            pinTestEnvironment(reader);
            QCOMPARE(storedMoney(stored), amount);
        }
    }

    void unreadableStoredTextIsZero()
    {
        // storedMoney reports no error: null text, words and numbers out of range all give 0.
        QCOMPARE(storedMoney(QString()), 0);
        QCOMPARE(storedMoney(QStringLiteral("abc")), 0);
        QCOMPARE(storedMoney(QStringLiteral("99999999999999999999")), 0);
        // 1E3 is 1000, times 10000 units.
        QCOMPARE(storedMoney(QStringLiteral("1E3")), 10000000); // exponent form of older files
    }
};

QTEST_GUILESS_MAIN(TestMoneyFormat)
#include "tst_moneyformat.moc"
