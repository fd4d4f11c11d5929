/*
 * Exercises spelling at three levels: the dictionary itself, a check session that steps through a
 * document, and the marks a highlighter keeps while text is shown. The dictionary tests load a
 * fixture pair of files and compare the words reported, the folders searched and the custom words
 * stored. The session tests join a loaded dictionary to a document target and check the current
 * word after every action. The last test gives a dictionary to a highlighter and reads its marks
 * while the document has to stay unmodified. Dictionaries are created inside the tests, so added
 * or ignored words don't carry over.
 */
#include "richtext/DocumentSpellTarget.h"
#include "richtext/RichTextHighlighter.h"
#include "richtext/SpellCheckSession.h"
#include "richtext/SpellDictionary.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

namespace {

// The macro comes from the build and has to expand to a string literal, since QStringLiteral
// accepts nothing else.
const QString Fixtures = QStringLiteral(MORVANE_SPELLING_FIXTURES);

SpellDictionary::Found fixture()
{
    return {QStringLiteral("en_GB"), Fixtures + QStringLiteral("/en_GB.aff"), Fixtures + QStringLiteral("/en_GB.dic")};
}

// Cuts each reported range out of the text, keeping order and repeats, so "colur colour colur"
// gives two entries and not one.
QStringList misspeltWords(const SpellDictionary &dictionary, const QString &text)
{
    QStringList words;
    for (const LiveSpellChecker::Range &range : dictionary.misspelled(text))
        words.append(text.mid(range.start, range.length));
    return words;
}

// Stores the en_GB pair under another base name, so only the file name tells the copies apart.
// QFile::copy refuses to overwrite, so a second copy to the same name returns false.
bool copyFixture(const QString &folder, const QString &language)
{
    QDir().mkpath(folder);
    return QFile::copy(fixture().aff, folder + QLatin1Char('/') + language + QStringLiteral(".aff"))
        && QFile::copy(fixture().dic, folder + QLatin1Char('/') + language + QStringLiteral(".dic"));
}

// A mark covers a half-open span: one at position 4 with length 4 includes 4 to 7 but not 8.
bool marked(RichTextHighlighter &highlighter, int position)
{
    for (const RichTextHighlighter::Mark &mark : highlighter.marks(position, position)) {
        if (position >= mark.position && position < mark.position + mark.length)
            return true;
    }
    return false;
}

} // namespace

class TestSpelling final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before every data row.
    void init() { pinTestEnvironment(); }

    void findsTheWordsTheDictionaryLacks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("misspelt");
        QTest::newRow("plain") << QStringLiteral("The quik brown fox") << QStringList{QStringLiteral("quik")};
        // "dogs" has to pass although a comma follows it, and "teh" has to be reported without the
        // punctuation around it.
        QTest::newRow("affix and punctuation") << QStringLiteral("dogs, teh dog!") << QStringList{QStringLiteral("teh")};
        QTest::newRow("links are no words") << QStringLiteral("buy milk at https://exampel.com/qwx www.zzqx.org") << QStringList();
        QTest::newRow("words with digits") << QStringLiteral("mp3 2nd 10x") << QStringList();
        QTest::newRow("twice") << QStringLiteral("colur colour colur") << QStringList{QStringLiteral("colur"), QStringLiteral("colur")};
        QTest::newRow("empty") << QString() << QStringList();
    }

    void findsTheWordsTheDictionaryLacks()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, misspelt);
        SpellDictionary dictionary;
        QVERIFY(dictionary.load(fixture()));
        QCOMPARE(misspeltWords(dictionary, text), misspelt);
        QVERIFY(dictionary.suggestions(QStringLiteral("quik")).contains(QStringLiteral("quick")));
    }

    // "dictionary" beside the program first, then the data folder, then the system's.
    void searchOrderAndChoiceOfLanguage()
    {
        // Three separate folders stand for the three places searched, each holding a different set
        // of languages, with en_GB present in two of them.
        QTemporaryDir program, data, system;
        SpellDictionary::setSystemFolder(system.path());
        QVERIFY(copyFixture(program.path() + QStringLiteral("/dictionary"), QStringLiteral("en_GB")));
        QVERIFY(copyFixture(data.path(), QStringLiteral("en_US")));
        // A different en_GB in the data folder must lose against the program's.
        QFile other(data.filePath(QStringLiteral("en_GB.dic")));
        // In a .dic file the first line is the word count, so this is a valid list holding the
        // single word "zzqx".
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("1\nzzqx\n");
        other.close();
        QVERIFY(QFile::copy(fixture().aff, data.filePath(QStringLiteral("en_GB.aff"))));
        // The file is named "australian", yet the expected list below shows it as en_AU: the name
        // is mapped to a language code.
        QVERIFY(copyFixture(system.path(), QStringLiteral("australian")));

        const QList<SpellDictionary::Found> found = SpellDictionary::available(SpellDictionary::folders(program.path(), data.path()));
        QStringList languages;
        for (const SpellDictionary::Found &f : found)
            languages.append(f.language);
        // The result is ordered by language code and not by folder, and en_GB appears once
        // although two folders offer it.
        QCOMPARE(languages, (QStringList{QStringLiteral("en_AU"), QStringLiteral("en_GB"), QStringLiteral("en_US")}));
        const int gb = SpellDictionary::choose(found, QString()); // the locale's
        QCOMPARE(found[gb].language, QStringLiteral("en_GB"));
        // Both en_GB files carry the same language code, so only the path shows which one won.
        QVERIFY(found[gb].dic.startsWith(program.path()));
        QCOMPARE(found[SpellDictionary::choose(found, QStringLiteral("en_US"))].language, QStringLiteral("en_US"));
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        // No German dictionary exists here, so the choice falls back to en_US, although en_AU and
        // en_GB come earlier in the list.
        QCOMPARE(found[SpellDictionary::choose(found, QString())].language, QStringLiteral("en_US"));
        // Neither the program nor the data folder exists in this call, so the one entry left is
        // the system folder's. Once that folder is reset below, the same call finds nothing.
        QVERIFY(SpellDictionary::available(SpellDictionary::folders(data.filePath(QStringLiteral("none")), system.filePath(QStringLiteral("none"))))
                    .size() == 1);
        SpellDictionary::setSystemFolder(QString());
        QVERIFY(SpellDictionary::available(SpellDictionary::folders(data.filePath(QStringLiteral("none")), system.filePath(QStringLiteral("none"))))
                    .isEmpty());
    }

    void customWordsAreHonouredAndKept()
    {
        QTemporaryDir data;
        const QString file = data.filePath(QStringLiteral("custom.adu"));
        {
            SpellDictionary dictionary;
            QVERIFY(dictionary.load(fixture()));
            dictionary.setCustomFile(file);
            QSignalSpy changed(&dictionary, &LiveSpellChecker::wordsChanged);
            QString error;
            QVERIFY(dictionary.addWord(QStringLiteral("Morvane"), &error));
            QVERIFY(dictionary.addWord(QStringLiteral("naïve"), &error));
            QCOMPARE(changed.size(), 2);
            // The fixture is small and lacks "is". Reporting it here shows that the text really is
            // checked, so the empty result on the next line means something.
            QVERIFY(misspeltWords(dictionary, QStringLiteral("Morvane is naïve")).contains(QStringLiteral("is")));
            QVERIFY(!misspeltWords(dictionary, QStringLiteral("Morvane naïve")).size());
        }
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The file is UTF-8 with one word per line in the order added, each ended by a line feed;
        // the two bytes c3 af are the "ï".
        QCOMPARE(written.readAll(), QByteArray("Morvane\nna\xc3\xafve\n"));

        SpellDictionary again;
        // Here the custom file is set before loading, while the block above loaded first. Both
        // orders have to work.
        again.setCustomFile(file);
        QVERIFY(again.load(fixture()));
        QVERIFY(again.isCorrect(QStringLiteral("Morvane")));
        // The editor's list replaces the words: one taken out is misspelt again.
        QString error;
        // The three entries shrink to one: spaces are trimmed, the empty entry is dropped, and the
        // second "naïve" is a duplicate.
        QVERIFY(again.setCustomWords({QStringLiteral("  naïve "), QString(), QStringLiteral("naïve")}, &error));
        QVERIFY(!again.isCorrect(QStringLiteral("Morvane")));
        QCOMPARE(again.customWords(), QStringList{QStringLiteral("naïve")});

        // A file that cannot be written: the word is not taken and the reason is told.
        SpellDictionary blocked;
        QVERIFY(blocked.load(fixture()));
        // The folder "missing" is never created, so the file inside it can't be opened for
        // writing.
        blocked.setCustomFile(data.filePath(QStringLiteral("missing/custom.adu")));
        QVERIFY(!blocked.addWord(QStringLiteral("Morvane"), &error));
        QVERIFY(error.startsWith(QStringLiteral("Cannot Create ")));
        QVERIFY(!blocked.isCorrect(QStringLiteral("Morvane")));
    }

    void ignoreAllLastsForTheSessionOnly()
    {
        SpellDictionary dictionary;
        QVERIFY(dictionary.load(fixture()));
        QSignalSpy changed(&dictionary, &LiveSpellChecker::wordsChanged);
        dictionary.ignoreAll(QStringLiteral("quik"));
        QCOMPARE(changed.size(), 1);
        // Both occurrences of "quik" go, while "teh" is still reported, so only the given word is
        // ignored.
        QVERIFY(misspeltWords(dictionary, QStringLiteral("quik quik teh")) == QStringList{QStringLiteral("teh")});
        SpellDictionary next;
        QVERIFY(next.load(fixture()));
        QVERIFY(!next.isCorrect(QStringLiteral("quik")));
    }

    void changeAllAcrossTheDocumentKeepsTheFormat()
    {
        SpellDictionary dictionary;
        QVERIFY(dictionary.load(fixture()));
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(QStringLiteral("quik"), bold);
        // The line feeds start new blocks, giving three: "quik fox", "the quik dog and teh quik"
        // and "quik". Only the first word is bold.
        cursor.insertText(QStringLiteral(" fox\nthe quik dog and teh quik\nquik"), QTextCharFormat());
        QTextCursor selected;
        DocumentSpellTarget target(&document, [&selected](const QTextCursor &c) { selected = c; });
        SpellCheckSession session(dictionary, target);

        QVERIFY(session.next());
        QCOMPARE(session.word(), QStringLiteral("quik"));
        QCOMPARE(selected.selectedText(), QStringLiteral("quik"));
        QVERIFY(session.suggestions().contains(QStringLiteral("quick")));
        session.changeAll(QStringLiteral("quick"));
        QCOMPARE(session.word(), QStringLiteral("teh"));
        QCOMPARE(session.item(), 1);
        // Offsets follow the text after the change: "the quick dog and " is 18 characters, whereas
        // with "quik" it was 17. A session still using the old offsets would select the wrong
        // letters.
        QCOMPARE(selected.selectionStart(), document.findBlockByNumber(1).position() + 18);
        session.ignore();
        // The "quik" after "teh" and the one in the last block were already replaced by changeAll,
        // so ignoring "teh" leaves nothing to visit.
        QVERIFY(session.atEnd());
        QCOMPARE(document.toPlainText(), QStringLiteral("quick fox\nthe quick dog and teh quick\nquick"));
        QCOMPARE(document.begin().begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
        // The bold run must end exactly after "quick"; had the format been lost or spread, the
        // first fragment would differ.
        QCOMPARE(document.begin().begin().fragment().text(), QStringLiteral("quick"));
    }

    void changeAndAddMoveOn()
    {
        QTemporaryDir data;
        SpellDictionary dictionary;
        QVERIFY(dictionary.load(fixture()));
        dictionary.setCustomFile(data.filePath(QStringLiteral("custom.adu")));
        // Four errors in a row, one for each action: change, add, ignoreAll, change. Each must
        // move the session to the next word by itself.
        QTextDocument document(QStringLiteral("teh Morvane teh quik"));
        DocumentSpellTarget target(&document);
        SpellCheckSession session(dictionary, target);
        QVERIFY(session.next());
        session.change(QStringLiteral("the"));
        QCOMPARE(session.word(), QStringLiteral("Morvane"));
        QString error;
        QVERIFY(session.add(&error));
        // Change replaces one occurrence only.
        QCOMPARE(session.word(), QStringLiteral("teh"));
        session.ignoreAll();
        QCOMPARE(session.word(), QStringLiteral("quik"));
        session.change(QStringLiteral("quick"));
        QVERIFY(session.atEnd());
        QCOMPARE(document.toPlainText(), QStringLiteral("the Morvane teh quick"));
        QVERIFY(dictionary.isCorrect(QStringLiteral("teh"))); // ignored for the session
    }

    // Underlines are drawing only: no edit, no undo step, no changed mark; and a long
    // document is checked from the top, the rest when idle.
    void liveUnderlineNeverTouchesTheDocument()
    {
        SpellDictionary dictionary;
        QVERIFY(dictionary.load(fixture()));
        QTextDocument document;
        RichTextHighlighter highlighter(&document);
        QString text;
        // Every line has "quik" at offset 4, right after "the ". The length matters: checking must
        // not finish in one go, or the pending check below would fail.
        for (int i = 0; i < 4000; ++i)
            text += QStringLiteral("the quik brown fox jumps over the lazy dog and teh dogs\n");
        document.setPlainText(text);
        document.setModified(false);
        // Delivers events queued by filling the document before the counter is connected, so that
        // only the spelling work is counted.
        QCoreApplication::processEvents();
        int contentChanges = 0;
        connect(&document, &QTextDocument::contentsChanged, this, [&] { ++contentChanges; });
        highlighter.setSpellChecker(&dictionary);
        QVERIFY(marked(highlighter, 4));
        QVERIFY(!marked(highlighter, 0));
        QVERIFY(highlighter.spellingPending());
        // Runs the event loop for up to 20 seconds, which gives the idle checking its turns.
        QTRY_VERIFY_WITH_TIMEOUT(!highlighter.spellingPending(), 20000);
        // The text ends in a line feed, so the last block is empty and the one before it holds the
        // final sentence.
        QVERIFY(marked(highlighter, document.lastBlock().previous().position() + 4));
        QVERIFY(!document.isModified());
        QVERIFY(!document.isUndoAvailable());
        QCOMPARE(contentChanges, 0);

        // A word added: the underline goes at once on screen.
        dictionary.ignoreAll(QStringLiteral("quik"));
        // No event loop turn lies between this and ignoreAll, so the mark can't wait for idle
        // checking to disappear.
        QVERIFY(!marked(highlighter, 4));
        QVERIFY(!document.isModified());
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
