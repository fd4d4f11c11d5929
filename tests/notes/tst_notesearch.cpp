/*
 * Checks the search through a note's text, then the files and the Exec line of the note
 * association. NoteSearch keeps the search text, its options and whether a search is going on; the
 * caller keeps the cursor and hands the last match back in to get the next one. The association
 * test walks through apply, registerType and removeType in a temporary data folder and reads the
 * written files back.
 */
#include "notes/NoteAssociation.h"
#include "notes/NoteSearch.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

class TestNoteSearch final : public QObject
{
    Q_OBJECT

private slots:
    void init() { pinTestEnvironment(); }

    void findNextAndPrevious_data()
    {
        QTest::addColumn<QString>("needle");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<QList<int>>("forward");  // match starts, then -1 when the end is reached
        QTest::addColumn<QList<int>>("backward");
        // The text searched is "cat and Cat in concat", with "cat" at 0, 8 and 18. Matching case
        // drops the capital one at 8, whole words the one inside "concat" at 18.
        const QList<int> none{-1};
        QTest::newRow("any case") << QStringLiteral("cat") << false << false << QList<int>{0, 8, 18, -1} << QList<int>{18, 8, 0, -1};
        QTest::newRow("match case") << QStringLiteral("cat") << true << false << QList<int>{0, 18, -1} << QList<int>{18, 0, -1};
        QTest::newRow("whole words") << QStringLiteral("cat") << false << true << QList<int>{0, 8, -1} << QList<int>{8, 0, -1};
        QTest::newRow("absent") << QStringLiteral("dog") << false << false << none << none;
    }
    void findNextAndPrevious()
    {
        QFETCH(QString, needle);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWords);
        QFETCH(QList<int>, forward);
        QFETCH(QList<int>, backward);
        QTextDocument doc(QStringLiteral("cat and Cat in concat"));
        NoteSearch search;
        search.setText(needle);
        search.setMatchCase(matchCase);
        search.setWholeWords(wholeWords);
        for (const auto &[expected, backwards] : {std::pair{forward, false}, std::pair{backward, true}}) {
            QTextCursor selection(&doc);
            // With no search going on, the first find starts from the document's edge and not from
            // the cursor: the cursor is at 0 here, yet findPrevious must give 18 first.
            search.stop();
            for (const int start : expected) {
                const QTextCursor match = backwards ? search.findPrevious(selection) : search.findNext(selection);
                QCOMPARE(match.isNull() ? -1 : match.selectionStart(), start);
                // A hit keeps the search going and a miss ends it, so a further find would start
                // over.
                QCOMPARE(search.continuing(), start >= 0);
                if (start >= 0) {
                    QCOMPARE(match.selectedText().size(), needle.size());
                    selection = match;
                }
            }
        }
    }

    void changingTheSearchStartsOver()
    {
        QTextDocument doc(QStringLiteral("ab ab ab"));
        NoteSearch search;
        search.setText(QStringLiteral("ab"));
        QTextCursor match = search.findNext(QTextCursor(&doc));
        match = search.findNext(match);
        QCOMPARE(match.selectionStart(), 3);
        // The matches are at 0, 3 and 6. "ab" matches the same places with or without case, so a
        // find going on from 3 would give 6; 0 shows that the change alone restarted the search.
        search.setMatchCase(true);
        QVERIFY(!search.continuing());
        QCOMPARE(search.findNext(match).selectionStart(), 0);
    }

    void associationFilesAppearAndVanish()
    {
        QTemporaryDir home;
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        const QString mime = home.path() + QStringLiteral("/mime/packages/morvane-note.xml");
        const QString desktop = home.path() + QStringLiteral("/applications/morvane-note.desktop");
        QCOMPARE(NoteAssociation::mimeFilePath(), mime);

        NoteAssociation::apply(true, true, false, QStringLiteral("/opt/Morvane $1/morvane"));
        QFile xml(mime);
        QVERIFY(xml.open(QIODevice::ReadOnly));
        const QByteArray types = xml.readAll();
        QVERIFY(types.contains("<mime-type type=\"application/x-morvane-note\">"));
        QVERIFY(types.contains("<glob pattern=\"*.mrn\"/>"));
        QFile entry(desktop);
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray lines = entry.readAll();
        // The dollar sign is escaped twice. Quoting in an Exec line makes it \$, and the escaping
        // of strings in desktop files doubles the backslash, which gives \\$ in the file.
        QVERIFY(lines.contains("\nExec=\"/opt/Morvane \\\\$1/morvane\" %f\n"));
        QVERIFY(lines.contains("\nMimeType=application/x-morvane-note;\n"));

        // A new program path is written again.
        QVERIFY(NoteAssociation::registerType(QStringLiteral("/usr/bin/morvane")));
        // Closed and opened again, so that reading starts at the beginning of what was just
        // written.
        entry.close();
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QVERIFY(entry.readAll().contains("\nExec=\"/usr/bin/morvane\" %f\n"));
        entry.close();

        // Each round has one condition against registering: the option off, notes off, or a
        // portable program. Any one of them must remove what registerType has just written.
        for (const auto &[option, notes, portable] : {std::tuple{false, true, false}, std::tuple{true, false, false}, std::tuple{true, true, true}}) {
            NoteAssociation::registerType(QStringLiteral("/usr/bin/morvane"));
            QVERIFY(QFile::exists(desktop));
            NoteAssociation::apply(option, notes, portable, QStringLiteral("/usr/bin/morvane"));
            QVERIFY(!QFile::exists(mime));
            QVERIFY(!QFile::exists(desktop));
        }
        NoteAssociation::removeType(); // nothing registered: nothing happens
        // The folder is deleted when this test returns, so the variable must not go on naming it.
        qunsetenv("XDG_DATA_HOME");
    }

    void execLineQuotesEverySpecialCharacter()
    {
        // The same two layers: a quote or backtick gets two backslashes before it, and a single
        // backslash becomes four. The percent sign is doubled because a single one starts a field
        // code such as the %f at the end.
        QCOMPARE(NoteAssociation::execLine(QStringLiteral("/a b/\"q\"`x`\\100%")),
                 QStringLiteral("\"/a b/\\\\\"q\\\\\"\\\\`x\\\\`\\\\\\\\100%%\" %f"));
    }
};

// QTextDocument works with fonts, which need a GUI application object, so the guiless main will
// not do here.
QTEST_MAIN(TestNoteSearch)
#include "tst_notesearch.moc"
