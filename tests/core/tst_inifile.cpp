/*
 * Feeds IniFile raw bytes or edits and checks lookups, the order of entries and the exact bytes
 * written. Most tests go from bytes through parse() to a document, or from edits through
 * serialize() and back, and compare two documents with dump(). Qt Test gives a slot one run for
 * each row of the slot with the same name plus _data. Each test builds its own documents, so none
 * relies on another having run.
 */
#include "core/IniFile.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The whole document as text, in order, so two documents compare in one QCOMPARE.
QString dump(const IniFile &ini)
{
    QString out;
    for (const QString &section : ini.sections()) {
        out += u'[' + section + QStringLiteral("]\n");
        for (const QString &key : ini.keys(section))
            out += key + u'=' + ini.value(section, key) + u'\n';
    }
    return out;
}

} // namespace

class TestIniFile final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pinTestEnvironment("en_GB"); }

    void shouldWriteCrlfInFileOrderAndReadItBack()
    {
        IniFile ini;
        ini.setValue(QStringLiteral("General"), QStringLiteral("Hover"), QStringLiteral("1"));
        ini.setValue(QStringLiteral("Money"), QStringLiteral("Account 0"), QStringLiteral("Café ☕"));
        ini.setValue(QStringLiteral("General"), QStringLiteral("Last Tab"), QStringLiteral("3"));
        // Matching ignores case, so this overwrites Hover in General. The first spelling and place
        // stay: the text below has Hover=0 on top, with neither a HOVER line nor a second section.
        ini.setValue(QStringLiteral("general"), QStringLiteral("HOVER"), QStringLiteral("0"));

        // A blank line separates the sections, with none before the first. The text is UTF-8
        // without a byte order mark: é is C3 A9 and ☕ is E2 98 95.
        const QByteArray expected = "[General]\r\nHover=0\r\nLast Tab=3\r\n"
                                    "\r\n[Money]\r\nAccount 0=Caf\xc3\xa9 \xe2\x98\x95\r\n";
        QCOMPARE(ini.serialize(), expected);
        QCOMPARE(dump(IniFile::parse(expected)), dump(ini));
    }

    void shouldReadLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("value");

        QTest::newRow("case-insensitive") << QByteArray("[Tasks]\nSort Direction=Descending\n")
                                          << "TASKS" << "sort direction" << true << "Descending";
        // While parsing, the first of two equal keys counts; with setValue() the last call does,
        // as the test above shows.
        QTest::newRow("first duplicate wins") << QByteArray("[A]\nk=first\nK=second\n") << "A" << "k" << true << "first";
        QTest::newRow("repeated section joins the first")
            << QByteArray("[A]\nx=1\n[B]\ny=2\n[a]\nx=3\nz=4\n") << "A" << "z" << true << "4";
        QTest::newRow("repeated section keeps first duplicate")
            << QByteArray("[A]\nx=1\n[B]\ny=2\n[a]\nx=3\n") << "A" << "x" << true << "1";
        QTest::newRow("value containing =") << QByteArray("[M]\nWebsite 0=https://x/?a=1&b=2\n") << "M"
                                            << "Website 0" << true << "https://x/?a=1&b=2";
        QTest::newRow("blanks trimmed") << QByteArray("  [ S ]  \n\t key \t=  a b  \n") << "S" << "key" << true << "a b";
        // U+00A0 counts as white space for QString::trimmed(), which would drop it here, so the
        // reader has to strip blanks more narrowly.
        QTest::newRow("no-break space kept") << QByteArray("[S]\nk=\xc2\xa0x\n") << "S" << "k" << true
                                             << QString(QChar(0xA0)) + u'x';
        QTest::newRow("empty value exists") << QByteArray("[S]\nk=\n") << "S" << "k" << true << "";
        QTest::newRow("CRLF") << QByteArray("[S]\r\na=1\r\nb=2\r\n") << "S" << "b" << true << "2";
        QTest::newRow("lone CR") << QByteArray("[S]\ra=1\rb=2") << "S" << "b" << true << "2";
        QTest::newRow("UTF-8 BOM") << QByteArray("\xef\xbb\xbf[S]\nk=v\n") << "S" << "k" << true << "v";
        // E9 followed by a space isn't valid UTF-8, so the bytes are read as Windows-1252, where
        // E9 is é and 80 is €.
        QTest::newRow("Windows-1252") << QByteArray("[S]\nName=Caf\xe9 \x80\n") << "S" << "Name" << true
                                      << QStringLiteral("Café €");
        QTest::newRow("key before any section ignored") << QByteArray("k=v\n[S]\n") << "S" << "k" << false << "";
        QTest::newRow("comment ignored") << QByteArray("[S]\n;k=v\n") << "S" << ";k" << false << "";
        QTest::newRow("line without = ignored") << QByteArray("[S]\njunk\nk=v\n") << "S" << "k" << true << "v";
        QTest::newRow("empty key ignored") << QByteArray("[S]\n =v\n") << "S" << "" << false << "";
        // Without its closing bracket the line opens no section, but y=2 must not fall to section
        // A before it either.
        QTest::newRow("damaged header hides its keys")
            << QByteArray("[A]\nx=1\n[B\ny=2\n") << "A" << "y" << false << "";
        QTest::newRow("bracket inside section name") << QByteArray("[a]b]\nk=v\n") << "a]b" << "k" << true << "v";
        // The explicit lengths carry both texts past the NUL, where a plain C string would end.
        QTest::newRow("NUL byte in value") << QByteArray("[S]\nk=a\0b\n", 11) << "S" << "k" << true
                                           << QString::fromUtf8("a\0b", 3);
    }

    void shouldReadLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(bool, found);
        QFETCH(QString, value);

        const IniFile ini = IniFile::parse(bytes);
        QCOMPARE(ini.contains(section, key), found);
        // The marker tells a missing key from one with an empty value: k= must give an empty
        // string, not the marker.
        QCOMPARE(ini.value(section, key, QStringLiteral("<default>")), found ? value : QStringLiteral("<default>"));
        // Whatever was read survives a save and a reload unchanged.
        QCOMPARE(dump(IniFile::parse(ini.serialize())), dump(ini));
    }

    void shouldKeepLineBreaksInValuesFromInjectingLines()
    {
        IniFile ini;
        // Each CR and each LF becomes one space, so each line end leaves two. Written as they are,
        // they would start a [Passwords] section on reload.
        ini.setValue(QStringLiteral("Money"), QStringLiteral("Comment 0"),
                     QStringLiteral("savings\r\n[Passwords]\r\nEnabled=0"));

        const IniFile reloaded = IniFile::parse(ini.serialize());
        QCOMPARE(reloaded.sections(), QStringList{QStringLiteral("Money")});
        QCOMPARE(reloaded.value(QStringLiteral("Money"), QStringLiteral("Comment 0")),
                 QStringLiteral("savings  [Passwords]  Enabled=0"));
        // Equal dumps mean that ini holds the spaces already, so saving doesn't change what is in
        // memory.
        QCOMPARE(dump(reloaded), dump(ini));
    }

    void shouldFindRemainingKeysAfterRemovals()
    {
        IniFile ini = IniFile::parse("[A]\na=1\nb=2\nc=3\n[B]\nd=4\n[C]\ne=5\n");
        // Takes b=2 out of section A; the next call drops section B with d=4. Both removals move
        // later entries up, c from third to second and section C likewise, so a lookup using old
        // positions would miss them.
        ini.removeKey(QStringLiteral("a"), QStringLiteral("B"));
        ini.removeSection(QStringLiteral("b"));

        QCOMPARE(ini.keys(QStringLiteral("A")), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
        QCOMPARE(ini.value(QStringLiteral("A"), QStringLiteral("c")), QStringLiteral("3"));
        QCOMPARE(ini.value(QStringLiteral("C"), QStringLiteral("e")), QStringLiteral("5"));
        QVERIFY(!ini.contains(QStringLiteral("B"), QStringLiteral("d")));

        // C is a key in section A here, so it overwrites c=3 and leaves section [C] alone; f is
        // new and goes to the end of A.
        ini.setValue(QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("9"));
        ini.setValue(QStringLiteral("A"), QStringLiteral("f"), QStringLiteral("6"));
        QCOMPARE(dump(ini), QStringLiteral("[A]\na=1\nc=9\nf=6\n[C]\ne=5\n"));
    }

    void shouldLoadMissingFileAsEmptyAndSaveThroughTheFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("settings.ini"));

        // Starts with content to show that loading replaces the document: a missing file counts as
        // success and leaves no sections.
        IniFile ini = IniFile::parse("[Stale]\nk=v\n");
        QString error;
        QVERIFY(ini.load(path, &error));
        QVERIFY(ini.sections().isEmpty());

        ini.setValue(QStringLiteral("General"), QStringLiteral("Hover"), QStringLiteral("1"));
        QVERIFY(ini.save(path, &error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[General]\r\nHover=1\r\n"));

        IniFile again;
        QVERIFY(again.load(path, &error));
        QCOMPARE(dump(again), dump(ini));
    }

    void shouldReportAnUnreadableFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("folder.ini"));
        // A folder in the file's place exists but can't be opened as a file, so load() must fail,
        // unlike for a missing path.
        QVERIFY(QDir().mkdir(path));

        IniFile ini;
        QString error;
        QVERIFY(!ini.load(path, &error));
        QCOMPARE(error, QStringLiteral("Cannot open file ") + path);
    }

    void shouldReadAFinanceSizedSection()
    {
        // Comparing every new key with all earlier ones would take about 45 billion comparisons at
        // this size, so a reader with quadratic cost would stand out.
        constexpr int count = 300000;
        QByteArray bytes = "[Values]\r\n";
        // The longest line, Key 299999=2099993 with its CRLF, is 20 bytes, so 24 for each line
        // saves the array from growing in the loop.
        bytes.reserve(count * 24);
        for (int n = 0; n < count; ++n)
            bytes += "Key " + QByteArray::number(n) + '=' + QByteArray::number(n * 7) + "\r\n";

        const IniFile ini = IniFile::parse(bytes);
        QCOMPARE(ini.keys(QStringLiteral("Values")).size(), count);
        for (int n : {0, 1, 149999, count - 1})
            QCOMPARE(ini.value(QStringLiteral("values"), QStringLiteral("KEY %1").arg(n)), QString::number(n * 7));
        QCOMPARE(ini.serialize(), bytes);
    }

    void shouldMatchKeysWhateverTheirCase_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("asked");

        QTest::newRow("ASCII") << "Start Date" << "START date";
        QTest::newRow("accented") << QStringLiteral("Café") << QStringLiteral("CAFÉ");
        // U+212A folds to a plain k, so a non-ASCII stored key has to match an ASCII question, and
        // the next row asks the other way round. Folding only A to Z would miss both.
        QTest::newRow("folds to ASCII") << QStringLiteral("\u212A") << "k"; // the Kelvin sign
        QTest::newRow("ASCII folds from") << "K" << QStringLiteral("\u212A");
    }

    void shouldMatchKeysWhateverTheirCase()
    {
        QFETCH(QString, stored);
        QFETCH(QString, asked);

        const IniFile parsed = IniFile::parse("[S]\n" + stored.toUtf8() + "=1\n");
        QVERIFY(parsed.contains(QStringLiteral("s"), asked));

        IniFile ini = parsed;
        // Updates the entry found under asked, which keeps its stored spelling, and appends other:
        // after asking for CAFÉ the keys are Café and other.
        ini.setValues(QStringLiteral("S"), {{asked, QStringLiteral("2")}, {QStringLiteral("other"), QStringLiteral("3")}});
        QCOMPARE(ini.keys(QStringLiteral("S")), (QStringList{stored, QStringLiteral("other")}));
        QCOMPARE(ini.value(QStringLiteral("S"), stored), QStringLiteral("2"));
        QCOMPARE(parsed.value(QStringLiteral("S"), stored), QStringLiteral("1")); // a copy is a copy
    }

    void shouldListEntriesAndHandOutTextThatOutlivesTheDocument()
    {
        // Declared outside the block, so both are compared after ini is gone; text that still
        // pointed into the document's memory would be dangling by then.
        QString value;
        QStringList keys;
        {
            IniFile ini = IniFile::parse("[A]\r\nx=1\r\n[B]\r\nSecond=two\r\nFirst=\r\n");
            ini.setValue(QStringLiteral("b"), QStringLiteral("first"), QStringLiteral("one"));
            const QList<IniFile::EntryView> entries = ini.entries(QStringLiteral("B"));
            QCOMPARE(entries.size(), 2);
            QCOMPARE(entries[0].key.toString(), QStringLiteral("Second"));
            QCOMPARE(entries[0].value.toString(), QStringLiteral("two"));
            QCOMPARE(entries[1].key.toString(), QStringLiteral("First"));
            QCOMPARE(entries[1].value.toString(), QStringLiteral("one"));
            QVERIFY(ini.entries(QStringLiteral("missing")).isEmpty());
            value = ini.value(QStringLiteral("B"), QStringLiteral("second"));
            keys = ini.keys(QStringLiteral("B"));
        }
        const IniFile other = IniFile::parse(QByteArray(4096, 'x')); // reuses the freed memory
        QCOMPARE(value, QStringLiteral("two"));
        QCOMPARE(keys, (QStringList{QStringLiteral("Second"), QStringLiteral("First")}));
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The .moc include is needed because a
// class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
