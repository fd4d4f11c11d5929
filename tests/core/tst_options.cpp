/*
 * Checks how Options turns stored INI text into typed values and back. readFrom() takes the text
 * from an IniFile, value() and intValue() interpret it by the key's type, range and default, and
 * writeTo() puts the values into a document. A missing entry or an unreadable number or date gives
 * the default, an integer outside its range the nearest limit. Reading may come before the keys
 * are registered with add(). Clock and environment are pinned before each test, since date
 * defaults follow the clock and floats the locale.
 */
#include "diary/DiaryOptions.h"
#include "finance/FinanceOptions.h"
#include "planner/PlannerOptions.h"
#include "tasks/TaskOptions.h"
#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/Options.h"
#include "diary/DiaryOptions.h"
#include "finance/FinanceOptions.h"
#include "notes/NoteOptions.h"
#include "planner/PlannerOptions.h"
#include "support/TestMain.h"
#include "tasks/TaskOptions.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

// Every component's options and the editor's, as the running program registers them.
const std::span<const OptionKey> kOwnerKeys[] = {Opt::richTextKeys, Opt::plannerKeys, Opt::taskKeys,
                                                 Opt::diaryKeys,    Opt::noteKeys,    Opt::financeKeys};

// A new Options lists only the program's own keys, so a test that walks keys() to cover the
// components as well calls this first.
void addAll(Options &options)
{
    for (std::span<const OptionKey> keys : kOwnerKeys)
        options.add(keys);
}

} // namespace

class TestOptions final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Needed before every row, since shouldReadFloatsInTheLocaleForm() changes the default
        // locale.
        pinTestEnvironment("en_GB");
        // Makes today 14 March 2027, the source of the expected fallback dates, month 3 and year
        // 2027 below.
        Clock::setFixed(QDateTime(QDate(2027, 3, 14), QTime(9, 30)));
    }
    void cleanup() { Clock::reset(); }

    void shouldDeclareEachKeyOnceAcrossOwners()
    {
        Options options;
        const qsizetype program = options.keys().size();
        qsizetype declared = program;
        // The sum of all lists must equal the size after addAll(), so a key dropped as a duplicate
        // would show up as a shortfall.
        for (std::span<const OptionKey> keys : kOwnerKeys)
            declared += qsizetype(keys.size());
        addAll(options);
        QCOMPARE(options.keys().size(), declared);
        QSet<QString> seen;
        for (const OptionKey &key : options.keys()) {
            // Lower case, because INI names match in any case: two keys that differ only in case
            // would share one line in the file.
            const QString id = key.sectionText().toLower() + u'/' + key.nameText().toLower();
            QVERIFY2(!seen.contains(id), qPrintable(id));
            seen.insert(id);
        }
        // The account count belongs to the account list's own entries, never written from here.
        QVERIFY(!seen.contains(QStringLiteral("money/number of accounts")));
    }

    void shouldReadAnOptionRegisteredAfterTheFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("expected");

        QTest::newRow("stored") << QByteArray("[Money]\r\nSet Range Days=9\r\n") << 9;
        QTest::newRow("missing") << QByteArray("[Money]\r\n") << 7;
        // A number outside 2 to 50 moves to the nearest limit, 0 to 2 and 400 to 50, and isn't
        // replaced by the default 7.
        QTest::newRow("below its range") << QByteArray("[Money]\r\nSet Range Days=0\r\n") << 2;
        QTest::newRow("above its range") << QByteArray("[Money]\r\nSet Range Days=400\r\n") << 50;
    }

    void shouldReadAnOptionRegisteredAfterTheFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, expected);

        Options options;
        // The file is read before the finance keys are registered, so its text has to be kept for
        // keys that aren't known yet.
        options.readFrom(IniFile::parse(file));
        options.add(Opt::financeKeys);
        QCOMPARE(options.intValue(Opt::MoneySetRangeDays), expected);
    }

    void shouldKeepIntsWithinTheirRangeWhenSet()
    {
        Options options;
        options.setValue(Opt::BackupAutosaveMinutes, 0);
        QCOMPARE(options.intValue(Opt::BackupAutosaveMinutes), 1);
        options.setValue(Opt::BackupAutosaveMinutes, 51);
        QCOMPARE(options.intValue(Opt::BackupAutosaveMinutes), 50);
        options.setValue(Opt::FormSizeWidth, -3); // no range: kept as given
        QCOMPARE(options.intValue(Opt::FormSizeWidth), -3);
    }

    void shouldReadStoredTextOrFallBackToDefault_data()
    {
        QTest::addColumn<OptionKey>("key");
        QTest::addColumn<QString>("stored"); // a null string: the key is missing
        QTest::addColumn<QVariant>("expected");

        // A missing entry and an empty one differ for text options: the startup tab is Tasks for
        // the first and an empty text for the second.
        const QString missing;
        QTest::newRow("bool missing") << Opt::ModulesCountdown << missing << QVariant(false);
        QTest::newRow("bool 0") << Opt::ModulesTasks << "0" << QVariant(false);
        // The default of this key is false, so true can only come from the text -2.
        QTest::newRow("bool any non-zero") << Opt::ModulesCountdown << "-2" << QVariant(true);
        QTest::newRow("bool non-numeric") << Opt::ModulesTasks << "yes" << QVariant(true);
        QTest::newRow("bool empty") << Opt::ModulesTasks << "" << QVariant(true);
        QTest::newRow("theme missing: newer system") << Opt::GeneralCurrentTheme << missing << QVariant(1);
        QTest::newRow("int") << Opt::FormSizeHeight << "800" << QVariant(800);
        // The whole text has to be a number, so 800px gives the default 677, not 800. The number
        // in the next row exceeds a 32-bit int and gives the default 925 instead of wrapping.
        QTest::newRow("int with text after") << Opt::FormSizeHeight << "800px" << QVariant(677);
        QTest::newRow("int too large") << Opt::FormSizeWidth << "99999999999" << QVariant(925);
        QTest::newRow("text missing") << Opt::GeneralStartupTabString << missing << QVariant(QStringLiteral("Tasks"));
        QTest::newRow("text empty") << Opt::GeneralStartupTabString << "" << QVariant(QString());
        QTest::newRow("text verbatim") << Opt::TasksSortDirection << "descending"
                                       << QVariant(QStringLiteral("descending"));
        QTest::newRow("subtask direction is a number") << Opt::SubtasksSortDirection << "1" << QVariant(1);
        QTest::newRow("website default") << Opt::MoneyWebsite << missing
                                         << QVariant(QStringLiteral("https://duckduckgo.com/"));
        // The day comes first: 5 January, not 1 May.
        QTest::newRow("date") << Opt::MoneyStartDate << "05/01/2027" << QVariant(QDate(2027, 1, 5));
        // 31 February is refused, not carried over into March, and today takes its place.
        QTest::newRow("date impossible") << Opt::CountdownDate << "31/02/2027" << QVariant(QDate(2027, 3, 14));
        QTest::newRow("date garbage") << Opt::CountdownDate << "soon" << QVariant(QDate(2027, 3, 14));
        QTest::newRow("today's month") << Opt::PlannerMonth << missing << QVariant(3);
        QTest::newRow("today's year") << Opt::DiaryYear << "x" << QVariant(2027);
    }

    void shouldReadStoredTextOrFallBackToDefault()
    {
        QFETCH(OptionKey, key);
        QFETCH(QString, stored);
        QFETCH(QVariant, expected);

        IniFile ini;
        if (!stored.isNull())
            ini.setValue(key.sectionText(), key.nameText(), stored);
        Options options;
        options.readFrom(ini);
        QCOMPARE(options.value(key), expected);
    }

    void shouldReadFloatsInTheLocaleForm_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");

        // The fallback -1.0 marks a refused text. The decimal separator must be the locale's own,
        // and digit grouping is refused too: 1.500 would otherwise be 1500 in German.
        QTest::newRow("en_GB point") << "en_GB" << "1.25" << QVariant(1.25);
        QTest::newRow("en_GB comma") << "en_GB" << "1,25" << QVariant(-1.0);
        QTest::newRow("de_DE comma") << "de_DE" << "1,25" << QVariant(1.25);
        QTest::newRow("de_DE point") << "de_DE" << "1.25" << QVariant(-1.0);
        QTest::newRow("de_DE grouped") << "de_DE" << "1.500" << QVariant(-1.0);
        QTest::newRow("not a number") << "en_GB" << "nan" << QVariant(-1.0);
        QTest::newRow("empty") << "en_GB" << "" << QVariant(-1.0);
    }

    void shouldReadFloatsInTheLocaleForm()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QVariant, expected);

        QLocale::setDefault(QLocale(locale));
        QCOMPARE(Options::fromText(OptionType::Float, text, QVariant(-1.0)), expected);
        // 1234567.5 is long enough for QLocale to insert group separators, so toText() has to
        // write a form that fromText() accepts. The null fallback makes a failed read differ from
        // the value.
        for (double value : {1.25, -0.001, 1234567.5}) {
            const QString written = Options::toText(OptionType::Float, value);
            QCOMPARE(Options::fromText(OptionType::Float, written, QVariant()), QVariant(value));
        }
    }

    void shouldKeepDefaultsBesideTheOnlyStoredKey()
    {
        const IniFile ini = IniFile::parse("[General]\r\nCurrent Theme=0\r\n");
        Options options;
        addAll(options);
        options.readFrom(ini);

        QCOMPARE(options.intValue(Opt::GeneralCurrentTheme), 0);
        for (const OptionKey &key : options.keys()) {
            if (key == Opt::GeneralCurrentTheme)
                continue;
            QCOMPARE(options.value(key), options.defaultValue(key));
        }
    }

    void shouldLetStartUpSetMachineDefaultsBeforeOrAfterReading()
    {
        Options options;
        // Only Top is in the file. The defaults come after the reading, yet the stored 40 outranks
        // the default 150, while Left has no entry and takes 317.
        options.readFrom(IniFile::parse("[Form Size]\nTop=40\n"));
        options.setDefault(Opt::FormSizeLeft, 317);
        options.setDefault(Opt::FormSizeTop, 150);

        QCOMPARE(options.intValue(Opt::FormSizeLeft), 317);
        QCOMPARE(options.intValue(Opt::FormSizeTop), 40);
    }

    void shouldWriteAndReadBackEveryKey()
    {
        Options written;
        addAll(written);
        for (const OptionKey &key : written.keys()) {
            const QVariant current = written.defaultValue(key);
            QVariant other;
            switch (key.type) {
            case OptionType::Bool: other = !current.toBool(); break;
            // The value must differ from the default and stay under the maximum, or the limit
            // would change it: default 7 with maximum 50 gives 14, while a default of 45 would
            // give 44.
            case OptionType::Int: other = current.toInt() + (current.toInt() + 7 <= key.maximum ? 7 : -1); break;
            case OptionType::Float: other = current.toDouble() + 0.5; break;
            // Carries characters that have a meaning in INI syntax. The blank before the name lies
            // inside the text, so trimming on reload doesn't remove it.
            case OptionType::Text: other = QStringLiteral("a=b; [c] ") + key.nameText(); break;
            case OptionType::Date: other = QDate(1999, 12, 31); break;
            }
            written.setValue(key, other);
        }

        // Account 0 belongs to no option; writeTo() has to add its keys to this document and leave
        // the entry alone.
        IniFile ini = IniFile::parse("[Money]\r\nAccount 0=Cash\r\n");
        written.writeTo(ini);
        const IniFile reloaded = IniFile::parse(ini.serialize());
        QCOMPARE(reloaded.value(QStringLiteral("Money"), QStringLiteral("Account 0")), QStringLiteral("Cash"));
        QCOMPARE(reloaded.value(QStringLiteral("Money"), QStringLiteral("Start Date")), QStringLiteral("31/12/1999"));

        Options read;
        read.readFrom(reloaded);
        addAll(read);
        for (const OptionKey &key : written.keys()) {
            QVERIFY2(reloaded.contains(key.sectionText(), key.nameText()), qPrintable(key.sectionText() + u'/' + key.nameText()));
            // Without this check, defaults on both sides would compare as equal and hide a value
            // that was never read.
            QVERIFY(read.value(key) != read.defaultValue(key));
            QCOMPARE(read.value(key), written.value(key));
        }
    }

    void shouldSignalOnlyRealChanges()
    {
        Options options;
        QSignalSpy spy(&options, &Options::changed);

        // The spy is connected already, so reading has to be silent too. The next two calls set
        // what is in force, false from the file and 5 by default.
        options.readFrom(IniFile::parse("[Modules]\nTasks=0\n"));
        options.setValue(Opt::ModulesTasks, false);
        options.setValue(Opt::BackupAutosaveMinutes, 5);
        QCOMPARE(spy.count(), 0);

        options.setValue(Opt::ModulesTasks, true);
        // 1 converts to true for a bool key, so this changes nothing and sends no second signal.
        options.setValue(Opt::ModulesTasks, 1);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<OptionKey>(), Opt::ModulesTasks);
    }
};

QTEST_GUILESS_MAIN(TestOptions)
#include "tst_options.moc"
