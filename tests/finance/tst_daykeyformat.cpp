/*
 * Checks that DayKeyFormat reads a textual day key into the right QDate, or into an invalid one
 * when the key does not fit its pattern or names a day it refuses. The data function supplies
 * pattern, key and expected day; the test function parses the key and, for a valid day, also
 * writes it out and reads it back.
 */
#include "finance/DayKeyFormat.h"
#include "support/TestMain.h"

#include <QtTest>

class TestDayKeyFormat final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pinTestEnvironment("en_GB"); }

    // Numeric keys are read without QDate's own parser: the same days, the same refusals.
    void parseReadsTheDayQDateWouldOrNothing_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("key");
        // A default QDate is invalid, so QDate() in this column means the key must be refused.
        QTest::addColumn<QDate>("day");

        QTest::newRow("plain") << "dd/MM/yyyy" << "16/12/2026" << QDate(2026, 12, 16);
        QTest::newRow("short fields") << "d/M/yyyy" << "1/2/2026" << QDate(2026, 2, 1);
        QTest::newRow("leap day") << "dd/MM/yyyy" << "29/02/2024" << QDate(2024, 2, 29);
        QTest::newRow("century leap day") << "dd/MM/yyyy" << "29/02/2000" << QDate(2000, 2, 29);
        // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 has one.
        QTest::newRow("no leap day in 1900") << "dd/MM/yyyy" << "29/02/1900" << QDate();
        QTest::newRow("no leap day in 2026") << "dd/MM/yyyy" << "29/02/2026" << QDate();
        QTest::newRow("31 April") << "dd/MM/yyyy" << "31/04/2026" << QDate();
        QTest::newRow("month 13") << "dd/MM/yyyy" << "01/13/2026" << QDate();
        QTest::newRow("day 0") << "dd/MM/yyyy" << "00/01/2026" << QDate();
        QTest::newRow("year 0") << "dd/MM/yyyy" << "01/01/0000" << QDate();
        // Outside the years a stored date may have: a damaged key.
        QTest::newRow("year 1") << "dd/MM/yyyy" << "01/01/0001" << QDate();
        QTest::newRow("year 1752") << "dd/MM/yyyy" << "31/12/1752" << QDate();
        QTest::newRow("year 1753") << "dd/MM/yyyy" << "01/01/1753" << QDate(1753, 1, 1);
        QTest::newRow("two-digit year, 2000s") << "dd/MM/yy" << "16/12/26" << QDate(2026, 12, 16);
        // The century depends on the two digits: 26 is read as 2026, but 96 as 1996.
        QTest::newRow("two-digit year, 1900s") << "dd/MM/yy" << "16/12/96" << QDate(1996, 12, 16);
        QTest::newRow("wrong literal") << "dd/MM/yyyy" << "16.12.2026" << QDate();
        QTest::newRow("cut short") << "dd/MM/yyyy" << "16/12/202" << QDate();
        QTest::newRow("trailing text") << "dd/MM/yyyy" << "16/12/2026x" << QDate();
        QTest::newRow("year first") << "yyyy-MM-dd" << "2026-12-16" << QDate(2026, 12, 16);
        QTest::newRow("multi-letter literal") << "d. M. yyyy" << "6. 1. 2026" << QDate(2026, 1, 6);
    }
    void parseReadsTheDayQDateWouldOrNothing()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, key);
        QFETCH(QDate, day);
        const DayKeyFormat format(pattern);
        QCOMPARE(format.parse(key), day);
        // An invalid day has no key to write, so the round trip is left to the accepted rows.
        if (day.isValid())
            QCOMPARE(format.parse(format.format(day)), day);
    }
};

QTEST_GUILESS_MAIN(TestDayKeyFormat)
#include "tst_daykeyformat.moc"
