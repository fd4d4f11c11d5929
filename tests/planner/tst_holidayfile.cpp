/*
 * Tests the public holiday reader from its smallest step outwards: the choice of delimiter and the
 * splitting of one line, then parse() on bytes in memory, read() on files on disk, and folder() on
 * a made-up install tree. The last tests run over the real files in HOLIDAYS_DIR and compare some
 * of them with a Python library. A slot ending in _data fills a table, and Qt Test runs the slot
 * of the same name once per row, where QFETCH picks the values by column name. The tests share no
 * data; each builds or reads its own.
 */
#include "planner/HolidayFile.h"

#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using HolidayFile::Holiday;

// The public holiday file reader: delimiters, quoting, the date rule and the limits.
class TestHolidayFile final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before every test function and again before each data row, so no test
    // inherits what an earlier one left behind.
    void init() { pinTestEnvironment("en_GB"); }

    void shouldFindTheDelimiterInThreePasses_data()
    {
        // The values streamed into a row must follow the order of these columns, and QFETCH must
        // ask for the same type and name.
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<QString>("delimiter");
        // Pass 1: equal counts in both lines, a doubled occurrence not counted.
        const QString all = QStringLiteral(",;#\t|@*-+&");
        // Each candidate stands alone, twice in both lines: for ';' the lines are "a;b;c" and
        // "d;e;f". The row is named by code point because a tab would not show in the test's
        // output.
        for (const QChar c : all)
            QTest::addRow("only U+%04X", c.unicode()) << QStringLiteral("a%1b%1c").arg(c) << QStringLiteral("d%1e%1f").arg(c) << QString(c);
        // ';' occurs twice in each line and ',' once in each; both counts are equal, so the higher
        // one decides, although ',' comes first in the list.
        QTest::newRow("highest equal count wins") << "a;b;c,d" << "e;f;g,h" << ";";
        // One '#' and one '|' in each line. '#' wins by its place in the candidate list, not by
        // its place in the line, where '|' comes first.
        QTest::newRow("equal counts tie to the earlier") << "a|b#c" << "d#e|f" << "#";
        // The ",," is passed over, which leaves ',' with 0 against 1, while ';' has 1 and 1.
        QTest::newRow("doubled occurrences are skipped in pass 1") << "a,,b;c" << "d;e,f" << ";";
        // Without its pair '-' counts 1 and 1, an equal count, but ',' has 2 and 2 and so beats
        // it.
        QTest::newRow("a doubled pair beside a single one") << "a--b-c,d,e" << "f-g,h,i" << ",";
        // Pass 2: no candidate has equal counts without doubles, but has with them.
        QTest::newRow("pass 2 counts the doubled ones") << "a,,b" << "c,d,e" << ",";
        // Pass 3: no equal count at all; the most frequent in either line.
        QTest::newRow("pass 3 takes the most frequent") << "a;b;c;d,e,x" << "f,g" << ";";
        // Three '&' in the second line beat two '|' in the first, although '|' comes earlier in
        // the list.
        QTest::newRow("pass 3 tie goes to the earlier") << "a|b|c" << "d&e&f&g" << "&";
        // Two '|' against two '+': with the highs equal, the earlier candidate in the list is
        // taken.
        QTest::newRow("pass 3 tie goes to the earlier, equal highs") << "a|b|c" << "d+e+f" << "|";
        // With nothing to count, the comma is the fallback.
        QTest::newRow("no candidate at all") << "plain" << "text" << ",";
        // ',' has 0 in both lines, yet ';' is expected: two equal counts of zero are no match, and
        // pass 3 then finds the single ';'.
        QTest::newRow("missing second line") << "a;b" << "" << ";";
    }

    void shouldFindTheDelimiterInThreePasses()
    {
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        QFETCH(QString, delimiter);
        // The column holds a string of one character, while delimiter() gives a single character
        // to compare with.
        QCOMPARE(HolidayFile::delimiter(line1, line2), delimiter.at(0));
    }

    void shouldSplitQuotedFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("plain") << "1,2,2026,Day" << QStringList{"1", "2", "2026", "Day"};
        QTest::newRow("delimiter inside quotes") << "1,2,2026,\"Day, the first\"" << QStringList{"1", "2", "2026", "Day, the first"};
        // Outer quotes are dropped and a doubled quote inside them becomes one, so the last field
        // reads Say "hi".
        QTest::newRow("doubled quotes") << "\"1\",2,2026,\"Say \"\"hi\"\"\"" << QStringList{"1", "2", "2026", "Say \"hi\""};
        // Three delimiters make four fields; the empty one after the last delimiter counts too.
        QTest::newRow("empty fields") << ",,," << QStringList{"", "", "", ""};
        // No closing quote follows, so the second comma is still inside the field and does not
        // split it.
        QTest::newRow("unterminated quote runs to the end") << "1,\"a,b" << QStringList{"1", "a,b"};
        // A quote opens a quoted field only as its first character; later in the field it is kept
        // as it stands.
        QTest::newRow("quote inside an unquoted field is text") << "1,O\"Neil" << QStringList{"1", "O\"Neil"};
    }

    void shouldSplitQuotedFields()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        // The delimiter is passed in as a comma, so these rows test the splitting alone and not
        // the detection.
        QCOMPARE(HolidayFile::fields(line, u','), fields);
    }

    void shouldReadEveryHolidayAfterTheHeader()
    {
        // Three header lines, then the records. The comma in the third line must not change the
        // delimiter from ';'. The records also cover a quoted ';', blanks around a number, a fifth
        // field that is ignored, an empty line, CRLF endings and UTF-8 text in a name.
        const QByteArray file = "Morvane Public Holiday File;Somewhere\r\n"
                                "Years;2026\r\n"
                                "Source;by hand, with a comma\r\n"
                                "1;1;2026;\"New; Year\"\r\n"
                                " 25 ;12;2026;Christmas;ignored\r\n"
                                "\r\n"
                                "29;2;2028;Leap Day\xc2\xa0\xe2\x80\x94 UTF-8\r\n";
        const HolidayFile::Result read = HolidayFile::parse(file, QStringLiteral("Somewhere.phf"));
        // Checked before the list, so that a failed parse reports the reader's own message instead
        // of a list that differs.
        QVERIFY2(read.ok(), qPrintable(read.error));
        const QList<Holiday> expected = {{QDate(2026, 1, 1), QStringLiteral("New; Year")},
                                         {QDate(2026, 12, 25), QStringLiteral("Christmas")},
                                         {QDate(2028, 2, 29), QStringLiteral("Leap Day\u00a0\u2014 UTF-8")}};
        // Compares the whole list, so a missing, extra or reordered holiday fails. 29 February is
        // valid here because 2028 is a leap year.
        QCOMPARE(read.holidays, expected);
    }

    void shouldAddNothingFromABadFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const QByteArray header = "a,b\nc,d\ne,f\n1,1,2026,Fine\n";
        QTest::newRow("day 30 of February") << header + "30,2,2026,Not a day\n" << "Line 5 of x.phf: day 30, month 2, year 2026 is not a valid date.";
        QTest::newRow("a day that is no number") << header + "1x,2,2026,A\n" << "Line 5 of x.phf: '1x' is not a valid whole number.";
        // The line ends after the month, so the year is read as an empty text, which is what the
        // message quotes.
        QTest::newRow("a missing year") << header + "1,2\n" << "Line 5 of x.phf: '' is not a valid whole number.";
        QTest::newRow("month 13") << header + "1,13,2026,A\n" << "Line 5 of x.phf: day 1, month 13, year 2026 is not a valid date.";
        // 9 characters in front and 5000 x make 5009, above the limit of 4096 for a line.
        QTest::newRow("a line too long") << header + "1,2,2026," + QByteArray(5000, 'x') + "\n" << "Line 5 of x.phf: the line is longer than 4096 characters.";
        // 2009 characters pass the limit for a line, but the last field alone has 2000 and breaks
        // the one of 1024 for a field.
        QTest::newRow("a field too long") << header + "1,2,2026," + QByteArray(2000, 'x') + "\n" << "Line 5 of x.phf: a field is longer than 1024 characters.";
        // The length of 3 is given because the bytes start with a zero, where a plain C string
        // would end. The message names the file and no line.
        QTest::newRow("binary") << header + QByteArray("\x00\x01\x02", 3) << "x.phf is not a public holiday file.";
    }

    void shouldAddNothingFromABadFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const HolidayFile::Result read = HolidayFile::parse(bytes, QStringLiteral("x.phf"));
        QCOMPARE(read.error, error);
        QVERIFY(read.holidays.isEmpty());
    }

    void shouldReadAHeaderOnlyFileAsNoHolidays()
    {
        // Three header lines with no record behind them are a valid file with an empty list, so
        // callers can't take an empty list for a failure.
        const HolidayFile::Result read = HolidayFile::parse("a,b\nc,d\ne,f\n", QStringLiteral("x.phf"));
        QVERIFY(read.ok());
        QVERIFY(read.holidays.isEmpty());
    }

    void shouldRefuseAHugeFileWithoutReadingItAll()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("huge.phf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize() sets the length to 64 times the limit without the test having to write that
        // much content.
        QVERIFY(file.resize(HolidayFile::MaxFileBytes * 64));
        file.close();
        const HolidayFile::Result read = HolidayFile::read(path);
        QCOMPARE(read.error, QStringLiteral("huge.phf is too large for a public holiday file (more than 1024 KB)."));
        // This file was never made. The error for a file that can't be opened gives the full path,
        // while the one for size gives the file name only.
        QCOMPARE(HolidayFile::read(dir.filePath(QStringLiteral("none.phf"))).error, QStringLiteral("Cannot open file ") + dir.filePath(QStringLiteral("none.phf")));
    }

    // Every shipped file reads whole, public holidays of eleven years.
    void shouldReadEveryShippedFile()
    {
        // HOLIDAYS_DIR has to be defined by the build as a quoted string, since QStringLiteral
        // accepts only a literal.
        const QDir dir(QStringLiteral(HOLIDAYS_DIR));
        const QStringList files = dir.entryList({QStringLiteral("*.phf")}, QDir::Files);
        // Without this a wrong or empty folder would pass, because the loop below would have
        // nothing to check.
        QVERIFY(files.size() > 100);
        for (const QString &name : files) {
            const HolidayFile::Result read = HolidayFile::read(dir.filePath(name));
            QVERIFY2(read.ok(), qPrintable(read.error));
            // A file with only a header also reads as ok(), so an empty list needs its own check.
            QVERIFY2(!read.holidays.isEmpty(), qPrintable(name));
        }
        // Samples from 2026 and 2036, ten years apart, so that a file cut short at either end is
        // noticed.
        const HolidayFile::Result germany = HolidayFile::read(dir.filePath(QStringLiteral("Germany.phf")));
        QVERIFY(germany.holidays.contains(Holiday{QDate(2026, 12, 25), QStringLiteral("Christmas Day")}));
        QVERIFY(germany.holidays.contains(Holiday{QDate(2036, 10, 3), QStringLiteral("National Holiday")}));
        QVERIFY(dir.exists(QStringLiteral("United States.phf")));
    }

    void shouldPreferTheFolderBesideTheProgram()
    {
        // An install tree in small: the holidays folder may lie inside bin, or in share/morvane
        // next to bin.
        QTemporaryDir root;
        QDir(root.path()).mkpath(QStringLiteral("bin/holidays"));
        QDir(root.path()).mkpath(QStringLiteral("share/morvane/holidays"));
        const QString bin = root.filePath(QStringLiteral("bin"));
        // An empty folder beside the program (start-up makes one) leaves the installed files in use.
        QFile(root.filePath(QStringLiteral("share/morvane/holidays/A.phf"))).open(QIODevice::WriteOnly);
        // Must run before B.phf is made, as bin/holidays exists here but is still empty.
        QCOMPARE(HolidayFile::folder(bin), root.filePath(QStringLiteral("share/morvane/holidays")));
        // Opening for writing creates the file, and the temporary QFile closes it at the end of
        // the statement. One .phf file of no length is enough to make this folder win.
        QFile(root.filePath(QStringLiteral("bin/holidays/B.phf"))).open(QIODevice::WriteOnly);
        QCOMPARE(HolidayFile::folder(bin), root.filePath(QStringLiteral("bin/holidays")));
    }
    // The shipped files against an independent holiday library for the next two years: every
    // day one has and the other lacks must be a difference accepted on purpose, listed here.
    void shippedFilesAgreeWithAnIndependentLibrary()
    {
        QProcess probe;
        probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import holidays")});
        // A Python that can't be started makes waitForFinished() return false, and a missing
        // module gives an exit code other than 0; both skip the test instead of failing it.
        if (!probe.waitForFinished() || probe.exitCode() != 0)
            QSKIP("python3-holidays is not installed");
        // One kind of difference that is allowed. The names are a regular expression searched for
        // inside a holiday's name, so a full match needs both ^ and $.
        struct Accepted {
            bool ours; // a day only the shipped file has; else only the library
            QString names;
            const char *why;
        };
        // The file name without .phf, the code the library knows the country by, and the allowed
        // differences. An empty list, as for Japan, demands the same days on both sides.
        struct Country {
            QString file;
            QString code;
            QList<Accepted> accepted;
        };
        const QList<Country> countries = {
            {QStringLiteral("United Kingdom"), QStringLiteral("UK"),
             {{false, QStringLiteral("\\[(Scotland|Northern Ireland)\\]"), "the library adds the days of Scotland or Northern Ireland alone: a few of the people"}}},
            {QStringLiteral("United States"), QStringLiteral("US"),
             {{true, QStringLiteral("^Juneteenth"), "a federal holiday since 2021; the library's Debian version is older"}}},
            {QStringLiteral("Germany"), QStringLiteral("DE"),
             {{true, QStringLiteral("^(Corpus Christi|All Saints' Day)$"), "kept by the states where most Germans live"}}},
            {QStringLiteral("Australia"), QStringLiteral("AU"),
             {{true, QStringLiteral("^(Easter Saturday|Easter Sunday|King's Birthday)$"), "kept by the states where most Australians live"}}},
            {QStringLiteral("Japan"), QStringLiteral("JP"), {}},
        };
        // The years follow the clock: a run in 2026 compares 2027 and 2028.
        const int first = QDate::currentDate().year() + 1;
        const QList<int> years = {first, first + 1};
        for (const Country &country : countries) {
            const HolidayFile::Result file = HolidayFile::read(QDir(QStringLiteral(HOLIDAYS_DIR)).filePath(country.file + QStringLiteral(".phf")));
            QVERIFY2(file.ok(), qPrintable(file.error));
            // Keyed by date with a list of names, since two holidays can fall on one day.
            QMap<QDate, QStringList> ours;
            for (const Holiday &holiday : file.holidays) {
                if (years.contains(holiday.date.year()))
                    ours[holiday.date].append(holiday.name);
            }
            // Fails with a plain message when a file has no holiday in either year, before the
            // comparison would list every day of the library as a difference.
            QVERIFY2(!ours.isEmpty(), qPrintable(country.file + QStringLiteral(": the file does not reach the next two years")));
            QProcess python;
            // What follows the script text arrives as sys.argv[1] and up: first the code, then the
            // two years. Each line printed is an ISO date, a tab and the name.
            python.start(QStringLiteral("/usr/bin/python3"),
                         {QStringLiteral("-c"),
                          QStringLiteral("import sys, holidays\n"
                                         "for d, n in sorted(holidays.CountryHoliday(sys.argv[1], years=[int(y) for y in sys.argv[2:]]).items()):\n"
                                         "    print(d.isoformat() + '\\t' + n)\n"),
                          country.code, QString::number(years[0]), QString::number(years[1])});
            QVERIFY(python.waitForFinished(60000));
            QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
            QMap<QDate, QStringList> theirs;
            // Everything after the first tab is the name. The empty part behind the last line
            // break is skipped, as it would give an entry with an invalid date.
            for (const QString &line : QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                theirs[QDate::fromString(line.section(QLatin1Char('\t'), 0, 0), Qt::ISODate)].append(line.section(QLatin1Char('\t'), 1));
            QStringList unexplained;
            // Looks one way only: it takes the days in the first map that the second lacks, and so
            // has to be called once for each direction.
            const auto check = [&](const QMap<QDate, QStringList> &have, const QMap<QDate, QStringList> &lack, bool oursOnly) {
                for (auto it = have.cbegin(); it != have.cend(); ++it) {
                    // Only dates are compared. A day on both sides agrees even if the names
                    // differ, as they may between the two sources.
                    if (lack.contains(it.key()))
                        continue;
                    // A single entry has to cover all names of the day: filter() keeps those that
                    // match, and equal sizes mean none was left over. Two names that each match a
                    // different entry are not accepted.
                    const bool accepted = std::any_of(country.accepted.cbegin(), country.accepted.cend(), [&](const Accepted &a) {
                        return a.ours == oursOnly && it.value().filter(QRegularExpression(a.names)).size() == it.value().size();
                    });
                    if (!accepted)
                        unexplained.append(QStringLiteral("%1 %2 only in %3: %4").arg(country.file, it.key().toString(Qt::ISODate),
                                                                                         QLatin1String(oursOnly ? "ours" : "the library"), it.value().join(QStringLiteral(", "))));
                }
            };
            check(ours, theirs, true);
            check(theirs, ours, false);
            // Differences are gathered for the whole country and shown together; the first country
            // with any ends the test.
            QVERIFY2(unexplained.isEmpty(), qPrintable(unexplained.join(QLatin1Char('\n'))));
        }
    }

    // The faults found once: the English of the country, the observed day of every fixed holiday,
    // the bank holiday of England, Wales and Northern Ireland.
    void shippedFilesKeepTheDaysOnceMissing_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("name");
        QTest::newRow("US spelling") << "United States" << QDate(2027, 9, 6) << "Labor Day";
        // 11 November 2028 is a Saturday, so the day off moves to Friday the 10th.
        QTest::newRow("US observed Veterans Day") << "United States" << QDate(2028, 11, 10) << "Veterans Day (substitute day)";
        // The last Monday in August: the 30th in 2027 and the 28th in 2028.
        QTest::newRow("UK summer bank holiday 2027") << "United Kingdom" << QDate(2027, 8, 30) << "Summer bank holiday";
        QTest::newRow("UK summer bank holiday 2028") << "United Kingdom" << QDate(2028, 8, 28) << "Summer bank holiday";
    }

    void shippedFilesKeepTheDaysOnceMissing()
    {
        QFETCH(QString, country);
        QFETCH(QDate, date);
        QFETCH(QString, name);
        const HolidayFile::Result file = HolidayFile::read(QDir(QStringLiteral(HOLIDAYS_DIR)).filePath(country + QStringLiteral(".phf")));
        QVERIFY2(file.ok(), qPrintable(file.error));
        QStringList names;
        // Gathers all names on the date, so the comparison at the end fails on a missing day, a
        // changed name and a second entry alike.
        for (const Holiday &holiday : file.holidays) {
            if (holiday.date == date)
                names.append(holiday.name);
            // Runs for every holiday in the file, not just the one on the date: no name in the
            // file for the United States may be spelt with "Labour". Other countries pass at once.
            QVERIFY2(!holiday.name.contains(QLatin1String("Labour")) || country != QLatin1String("United States"), qPrintable(holiday.name));
        }
        QCOMPARE(names, QStringList{name});
    }
};

// Makes a main() with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestHolidayFile)
#include "tst_holidayfile.moc"
