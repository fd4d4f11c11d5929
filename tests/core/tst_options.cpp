#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/Options.h"
#include "support/TestMain.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

class TestOptions final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        pinTestEnvironment("en_GB");
        Clock::setFixed(QDateTime(QDate(2027, 3, 14), QTime(9, 30)));
    }
    void cleanup() { Clock::reset(); }

    void shouldRegisterEachKeyOnce()
    {
        QSet<QString> seen;
        for (const OptionDef &def : Options::registry()) {
            const QString id = def.key.sectionText().toLower() + u'/' + def.key.nameText().toLower();
            QVERIFY2(!seen.contains(id), qPrintable(id));
            seen.insert(id);
            QCOMPARE(Options::find(def.key), &def);
        }
        QVERIFY(!Options::find(OptionKey{"Money", "Account 0"}));
    }

    void shouldReadStoredTextOrFallBackToDefault_data()
    {
        QTest::addColumn<OptionKey>("key");
        QTest::addColumn<QString>("stored"); // a null string: the key is missing
        QTest::addColumn<QVariant>("expected");

        const QString missing;
        QTest::newRow("bool missing") << Opt::ModulesCountdown << missing << QVariant(false);
        QTest::newRow("bool 0") << Opt::ModulesTasks << "0" << QVariant(false);
        QTest::newRow("bool any non-zero") << Opt::ModulesCountdown << "-2" << QVariant(true);
        QTest::newRow("bool non-numeric") << Opt::ModulesTasks << "yes" << QVariant(true);
        QTest::newRow("bool empty") << Opt::ModulesTasks << "" << QVariant(true);
        QTest::newRow("theme missing: newer system") << Opt::GeneralCurrentTheme << missing << QVariant(1);
        QTest::newRow("int") << Opt::FormSizeHeight << "800" << QVariant(800);
        QTest::newRow("int with text after") << Opt::FormSizeHeight << "800px" << QVariant(677);
        QTest::newRow("int too large") << Opt::FormSizeWidth << "99999999999" << QVariant(925);
        QTest::newRow("text missing") << Opt::GeneralStartupTabString << missing << QVariant(QStringLiteral("Tasks"));
        QTest::newRow("text empty") << Opt::GeneralStartupTabString << "" << QVariant(QString());
        QTest::newRow("text verbatim") << Opt::TasksSortDirection << "descending"
                                       << QVariant(QStringLiteral("descending"));
        QTest::newRow("subtask direction is a number") << Opt::SubtasksSortDirection << "1" << QVariant(1);
        QTest::newRow("website default") << Opt::MoneyWebsite << missing
                                         << QVariant(QStringLiteral("https://duckduckgo.com/"));
        QTest::newRow("date") << Opt::MoneyStartDate << "05/01/2027" << QVariant(QDate(2027, 1, 5));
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
        for (double value : {1.25, -0.001, 1234567.5}) {
            const QString written = Options::toText(OptionType::Float, value);
            QCOMPARE(Options::fromText(OptionType::Float, written, QVariant()), QVariant(value));
        }
    }

    void shouldKeepDefaultsBesideTheOnlyStoredKey()
    {
        const IniFile ini = IniFile::parse("[General]\r\nCurrent Theme=0\r\n");
        Options options;
        options.readFrom(ini);

        QCOMPARE(options.intValue(Opt::GeneralCurrentTheme), 0);
        for (const OptionDef &def : Options::registry()) {
            if (def.key == Opt::GeneralCurrentTheme)
                continue;
            QCOMPARE(options.value(def.key), options.defaultValue(def.key));
        }
    }

    void shouldLetStartUpSetMachineDefaultsBeforeOrAfterReading()
    {
        Options options;
        options.readFrom(IniFile::parse("[Form Size]\nTop=40\n"));
        options.setDefault(Opt::FormSizeLeft, 317);
        options.setDefault(Opt::FormSizeTop, 150);

        QCOMPARE(options.intValue(Opt::FormSizeLeft), 317);
        QCOMPARE(options.intValue(Opt::FormSizeTop), 40);
    }

    void shouldWriteAndReadBackEveryKey()
    {
        Options written;
        for (const OptionDef &def : Options::registry()) {
            const QVariant current = written.defaultValue(def.key);
            QVariant other;
            switch (def.type) {
            case OptionType::Bool: other = !current.toBool(); break;
            case OptionType::Int: other = current.toInt() + 7; break;
            case OptionType::Float: other = current.toDouble() + 0.5; break;
            case OptionType::Text: other = QStringLiteral("a=b; [c] ") + def.key.nameText(); break;
            case OptionType::Date: other = QDate(1999, 12, 31); break;
            }
            written.setValue(def.key, other);
        }

        IniFile ini = IniFile::parse("[Money]\r\nAccount 0=Cash\r\n");
        written.writeTo(ini);
        const IniFile reloaded = IniFile::parse(ini.serialize());
        QCOMPARE(reloaded.value(QStringLiteral("Money"), QStringLiteral("Account 0")), QStringLiteral("Cash"));
        QCOMPARE(reloaded.value(QStringLiteral("Money"), QStringLiteral("Start Date")), QStringLiteral("31/12/1999"));

        Options read;
        read.readFrom(reloaded);
        for (const OptionDef &def : Options::registry()) {
            QVERIFY2(reloaded.contains(def.key.sectionText(), def.key.nameText()), qPrintable(def.key.sectionText() + u'/' + def.key.nameText()));
            QVERIFY(read.value(def.key) != read.defaultValue(def.key));
            QCOMPARE(read.value(def.key), written.value(def.key));
        }
    }

    void shouldSignalOnlyRealChanges()
    {
        Options options;
        QSignalSpy spy(&options, &Options::changed);

        options.readFrom(IniFile::parse("[Modules]\nTasks=0\n"));
        options.setValue(Opt::ModulesTasks, false);
        options.setValue(Opt::BackupAutosaveMinutes, 5);
        QCOMPARE(spy.count(), 0);

        options.setValue(Opt::ModulesTasks, true);
        options.setValue(Opt::ModulesTasks, 1);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<OptionKey>(), Opt::ModulesTasks);
    }
};

QTEST_GUILESS_MAIN(TestOptions)
#include "tst_options.moc"
