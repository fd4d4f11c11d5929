/*
 * Drives NotesWorkspace and NoteFiles against real files in a temporary folder, with
 * ScriptedDialogs in the user's place. A test queues its answers first, calls a workspace method,
 * then checks three things: what was asked, which tabs are left and what the files hold. A file
 * dialog that finds no queued answer counts as cancelled. Recorded titles and messages pile up
 * during a test, so an unchanged count shows that a call asked nothing. init() gives each test and
 * each data row a new folder, so files do not carry over.
 */
#include "support/ScriptedDialogs.h"
#include "notes/NoteFiles.h"
#include "notes/NotesWorkspace.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

namespace {

// Edits through a cursor so that the document reports a change as it does for real typing. The
// tests rely on this to turn a note into one with unsaved changes.
void type(QTextDocument *doc, const QString &text)
{
    QTextCursor cursor(doc);
    // A new cursor stands at position 0. Without this move, "!" typed into "alpha" would give
    // "!alpha", not the "alpha!" that the Save All test looks for.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

// Identifies the file behind a path, not its content. A save that puts a new file in the old one's
// place changes the number even if the bytes are equal. A result of 0 means that stat failed.
ino_t inode(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// QTest runs the private slots as tests. A slot ending in _data only builds rows, and the slot
// with the same name before that suffix then runs once per row, with init() called before each
// run.
class TestNotesWorkspace final : public QObject
{
    Q_OBJECT

private:
    // Ends in '/', so that names such as "notes/a.mrn" can be appended directly. It is valid only
    // once init() has run, and it changes with every run.
    QString m_data;
    // Owns the folder that m_data points into. Assigning a new one in init() destroys the previous
    // QTemporaryDir, which removes its folder with everything in it.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Writes RTF whatever the extension in the name, replacing a file that is already there, and
    // returns the full path. An empty result means that the file could not be opened for writing.
    QString writeNote(const QString &name, const QString &text)
    {
        QTextDocument doc;
        doc.setPlainText(text);
        const QString path = m_data + QStringLiteral("notes/") + name;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        // Nothing closes the file by hand: its destructor flushes and closes it on return, so the
        // caller finds the complete note on disk.
        file.write(RtfWriter::write(&doc));
        return path;
    }

    // Returns the stored bytes, RTF markup included, not the note's plain text. Latin-1 maps each
    // byte to one character, so two results are equal exactly when the bytes are. The marker for a
    // missing file keeps it distinct from an empty one.
    static QString fileText(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing>");
        return QString::fromLatin1(file.readAll());
    }

private slots:
    void init()
    {
        pinTestEnvironment();
        m_dir = std::make_unique<QTemporaryDir>();
        m_data = m_dir->path() + QLatin1Char('/');
        // QFile does not create folders, so both must exist before a test writes a note or the
        // notes list directly.
        QDir().mkpath(m_data + QStringLiteral("notes"));
        QDir().mkpath(m_data + QStringLiteral("settings"));
    }

    // The caption is the last part of the path less its final four characters, whatever they are:
    // "plan.mrn" gives "plan", but "page.html" gives "page.". Names shorter than four characters
    // stay whole, and "Untitled" is exempt, or it would come out as "Unti".
    void displayName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caption");
        QTest::newRow("untitled") << QStringLiteral("Untitled") << QStringLiteral("Untitled");
        QTest::newRow("note") << QStringLiteral("/x/plan.mrn") << QStringLiteral("plan");
        QTest::newRow("rtf") << QStringLiteral("/x/list.rtf") << QStringLiteral("list");
        QTest::newRow("short") << QStringLiteral("/x/abc") << QStringLiteral("abc");
        // Exactly four characters leave nothing. A null QString compares equal to an empty one, so
        // the row does not care which of the two comes back.
        QTest::newRow("four") << QStringLiteral("/x/abcd") << QString();
        QTest::newRow("long extension") << QStringLiteral("/x/page.html") << QStringLiteral("page.");
    }
    void displayName()
    {
        QFETCH(QString, path);
        QFETCH(QString, caption);
        QCOMPARE(NoteFiles::displayName(path), caption);
    }

    // A valid name is not empty, has no space or dot at either end, and contains no control
    // character and none of the nine characters listed in the loop. Dots and spaces inside the
    // name and characters beyond ASCII are allowed.
    void fileNameRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << QStringLiteral("plan") << true;
        QTest::newRow("inner dot and space") << QStringLiteral("my plan.v2") << true;
        QTest::newRow("high characters") << QStringLiteral("café ✓") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("all spaces") << QStringLiteral("   ") << false;
        QTest::newRow("leading space") << QStringLiteral(" plan") << false;
        QTest::newRow("trailing space") << QStringLiteral("plan ") << false;
        QTest::newRow("leading dot") << QStringLiteral(".plan") << false;
        QTest::newRow("trailing dot") << QStringLiteral("plan.") << false;
        QTest::newRow("control") << QStringLiteral("pl\tan") << false;
        // Puts each character in the middle of a name that is otherwise valid, such as "a:b", so
        // that only the character itself can cause the refusal and not its position.
        for (const char c : QByteArray("\"*/:<>?\\|"))
            QTest::newRow(qPrintable(QStringLiteral("char %1").arg(QLatin1Char(c)))) << QStringLiteral("a%1b").arg(QLatin1Char(c)) << false;
    }
    void fileNameRule()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(NoteFiles::isValidFileName(name), valid);
    }

    void openReusesOnlyAnUnchangedUntitledTab()
    {
        ScriptedDialogs dialogs;
        const QString a = writeNote(QStringLiteral("a.mrn"), QStringLiteral("alpha"));
        const QString b = writeNote(QStringLiteral("b.rtf"), QStringLiteral("beta"));
        NotesWorkspace ws(m_data);
        ws.newNote();

        // The answer has to be queued before openNote(), which shows its dialog and takes the path
        // within the same call.
        dialogs.fileAnswers << a;
        ws.openNote();
        QCOMPARE(dialogs.fileTitles, QStringList{QStringLiteral("Open Note")});
        // Still one tab: the untouched "Untitled" note made above gave its place to the opened
        // file.
        QCOMPARE(ws.count(), 1);
        QCOMPARE(ws.current().path, a);
        QCOMPARE(ws.current().document->toPlainText(), QStringLiteral("alpha"));
        QCOMPARE(ws.caption(0), QStringLiteral("a"));
        // Filling the document from the file must not count as an edit, or each freshly opened
        // note would ask to be saved.
        QVERIFY(!ws.canSave());
        QVERIFY(ws.canRenameOrDelete());

        // A note with a file is never replaced.
        ws.openFile(b);
        QCOMPARE(ws.count(), 2);
        QCOMPARE(ws.currentIndex(), 1);

        // Neither is a changed "Untitled" one.
        ws.newNote();
        type(ws.current().document, QStringLiteral("draft"));
        // The asterisk marks unsaved changes. It comes before the name and is not part of the
        // path.
        QCOMPARE(ws.caption(2), QStringLiteral("*Untitled"));
        QVERIFY(ws.canSave());
        const QString c = writeNote(QStringLiteral("c.mrn"), QStringLiteral("gamma"));
        ws.openFile(c);
        // The tabs are now a at 0, b at 1, the draft at 2 and c at 3. The draft kept both its
        // place and its text.
        QCOMPARE(ws.count(), 4);
        QCOMPARE(ws.note(2).document->toPlainText(), QStringLiteral("draft"));
        QCOMPARE(ws.note(3).path, c);
    }

    void openingAnOpenPathSelectsItsTab()
    {
        ScriptedDialogs dialogs;
        const QString a = writeNote(QStringLiteral("a.mrn"), QStringLiteral("alpha"));
        NotesWorkspace ws(m_data);
        // This empty note is replaced by a at index 0, so the next newNote() lands at index 1.
        ws.newNote();
        ws.openFile(a);
        ws.newNote();
        QCOMPARE(ws.currentIndex(), 1);
        // The current tab is an unchanged "Untitled" that an open could take over. The search for
        // a tab with the same path has to win, or a would be open twice.
        ws.openFile(a);
        QCOMPARE(ws.count(), 2);
        QCOMPARE(ws.currentIndex(), 0);
        // The pending path was taken: the next Open asks again.
        ws.openNote();
        // One title in all: the two openFile() calls showed no dialog and openNote() did. No
        // answer is queued, so it is cancelled and the count stays at 2.
        QCOMPARE(dialogs.fileTitles, QStringList{QStringLiteral("Open Note")});
        QCOMPARE(ws.count(), 2);
    }

    void unreadableFileIsReportedAndAddsNoTab()
    {
        ScriptedDialogs dialogs;
        NotesWorkspace ws(m_data);
        ws.newNote();
        // The text keeps this tab from being reused. With an unchanged note, a count of 1 could
        // also mean that the failed open had taken the tab over.
        type(ws.current().document, QStringLiteral("x"));
        ws.openFile(m_data + QStringLiteral("notes/missing.mrn"));
        QCOMPARE(ws.count(), 1);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].content, QStringLiteral("Cannot open file ") + m_data + QStringLiteral("notes/missing.mrn"));
    }

    // The check works on raw bytes. Text passes in UTF-8 or in a one-byte encoding, and tabs, line
    // ends and form feeds do not count against it. A NUL byte rules out plain text but not RTF,
    // which may carry binary data.
    void whatMayBeANote_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("note");
        QTest::newRow("RTF, binary data inside") << QByteArray("{\\rtf1 a\\bin2 \0\1}", 15) << true;
        // The literal is split before "e" because a hex escape takes as many hex digits as follow
        // it, and "e" is one.
        QTest::newRow("UTF-8 text") << QByteArray("Gr\xc3\xbc\xc3\x9f" "e\r\n\tzwei\f") << true;
        // The byte \xfc followed by \xdf is not valid UTF-8, so this row fails if the check
        // accepts only text that decodes as UTF-8.
        QTest::newRow("Windows-1252 text") << QByteArray("Gr\xfc\xdf" "e \x80") << true;
        QTest::newRow("empty") << QByteArray() << true;
        // The length 9 is 4 + 1 + 4 and is needed: without it the array would end at the NUL and
        // the row would hold only "text".
        QTest::newRow("a NUL byte") << QByteArray("text\0more", 9) << false;
        // Nine of the ten bytes are control characters and none is NUL, so the refusal has to come
        // from their share and not from the NUL rule.
        QTest::newRow("mostly control bytes") << QByteArray("a\x01\x02\x03\x04\x05\x06\x07\x08\x0e") << false;
    }
    void whatMayBeANote()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, note);
        QCOMPARE(NoteFiles::looksLikeNote(bytes), note);
    }

    void binaryFilesAreRefusedAndLargeOnesAskFirst()
    {
        ScriptedDialogs dialogs;
        NotesWorkspace ws(m_data);
        ws.newNote();
        // Text at the start, a binary part further on: refused once read.
        const QString binary = m_data + QStringLiteral("notes/picture.mrn");
        QFile file(binary);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first kSniffBytes bytes are plain letters, so a look at the start alone lets the
        // file pass. The zero bytes come only after that.
        file.write(QByteArray(NoteFiles::kSniffBytes, 'a') + QByteArray(4096, '\0'));
        file.close();
        ws.openFile(binary);
        QCOMPARE(ws.count(), 1);
        QCOMPARE(ws.current().path, NoteFiles::untitled());
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].content,
                 QStringLiteral("The file %1 is neither text nor rich text, so it cannot be opened as a note.").arg(binary));

        const QString large = m_data + QStringLiteral("notes/log.txt");
        QFile big(large);
        QVERIFY(big.open(QIODevice::WriteOnly));
        const QByteArray line(99, 'x');
        // Each pass writes 100 bytes, 99 letters and a line feed. As the test is <=, the loop
        // stops at the first multiple of 100 above kLargeNote, so the file is over the limit by
        // 100 bytes at most.
        for (qint64 written = 0; written <= NotesWorkspace::kLargeNote; written += 100)
            big.write(line + '\n');
        big.close();
        dialogs.messageAnswers << Dialogs::ResultNo;
        ws.openFile(large);
        // Answering No leaves the "Untitled" tab as it was, just as the refusal of the binary file
        // did.
        QCOMPARE(ws.current().path, NoteFiles::untitled());
        QCOMPARE(dialogs.messages.size(), 2);
        QCOMPARE(dialogs.messages[1].buttons, Dialogs::YesNo);
        QCOMPARE(dialogs.messages[1].content,
                 QStringLiteral("The file %1 is 20 MB large. Opening it as a note may take a long time and much memory."
                                "\n\r\n\rDo you wish to open it anyway?").arg(large));
    }

    // Content a note cannot hold is named when the note opens, and saving over the file asks first.
    void contentTheNoteCannotKeepIsNamedAndAsksBeforeSavingOverIt()
    {
        ScriptedDialogs dialogs;
        const QString path = m_data + QStringLiteral("notes/word.mrn");
        const QByteArray original = "{\\rtf1 Report{\\*\\footnote see p. 4}{\\object\\objemb{\\*\\objdata 01}{\\result chart}} end\\par}";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(original);
        file.close();

        NotesWorkspace ws(m_data);
        ws.newNote();
        ws.openFile(path);
        // The footnote's text is dropped, while the object leaves its \result text behind:
        // "Report" + "chart" + " end".
        QCOMPARE(ws.current().document->toPlainText(), QStringLiteral("Reportchart end"));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].icon, Dialogs::Warning);
        QCOMPARE(dialogs.messages[0].content,
                 QStringLiteral("Part of the note %1 could not be shown as it was written. The note does not keep:\n\r\n\r"
                                "\u2022 footnotes\n\u2022 embedded objects\n\r\n\r"
                                "You will be asked before the note is saved over this file.").arg(path));

        type(ws.current().document, QStringLiteral("!"));
        // The answer is for the question that save() asks before it writes. On No, save() returns
        // false and must not have touched the file, which the comparison of the whole content
        // below confirms.
        dialogs.messageAnswers << Dialogs::ResultNo;
        QVERIFY(!ws.save());
        QCOMPARE(dialogs.messages.size(), 2);
        QVERIFY(dialogs.messages[1].content.startsWith(QStringLiteral("The note %1 was not shown whole").arg(path)));
        QCOMPARE(fileText(path), QString::fromLatin1(original));
        // The refusal does not settle the matter: the next save() asks again, and Yes lets it
        // write.
        dialogs.messageAnswers << Dialogs::ResultYes;
        QVERIFY(ws.save());
        QVERIFY(fileText(path).contains(QStringLiteral("chart end!")));
    }

    void noteNestedTooDeeplyIsToldAndAsksBeforeSavingOverIt()
    {
        ScriptedDialogs dialogs;
        const QString path = m_data + QStringLiteral("notes/deep.mrn");
        // The braces balance, with 1201 opened and 1201 closed, so depth is the only thing unusual
        // about this file.
        const QByteArray original = "{\\rtf1 top " + QByteArray(1200, '{') + "\\b inner" + QByteArray(1200, '}') + "}";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(original);
        file.close();

        NotesWorkspace ws(m_data);
        ws.newNote();
        ws.openFile(path);
        // The text comes through whole, yet the warning is still due. Comparing text is therefore
        // not enough to tell whether a note was shown as written.
        QCOMPARE(ws.current().document->toPlainText(), QStringLiteral("top inner"));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].icon, Dialogs::Warning);
        QVERIFY(dialogs.messages[0].content.startsWith(QStringLiteral("Part of the note %1 could not be shown").arg(path)));

        type(ws.current().document, QStringLiteral(" more"));
        dialogs.messageAnswers << Dialogs::ResultNo;
        QVERIFY(!ws.save());
        QCOMPARE(dialogs.messages.size(), 2);
        QCOMPARE(dialogs.messages[1].buttons, Dialogs::YesNo);
        QVERIFY(dialogs.messages[1].content.startsWith(QStringLiteral("The note %1 was not shown whole").arg(path)));
        // A refused save must leave the note marked as changed, or closing it later would drop the
        // typed text without a question.
        QVERIFY(ws.current().changed);
        QCOMPARE(fileText(path), QString::fromLatin1(original));

        // A copy elsewhere leaves the file alone and asks nothing.
        const QString copy = m_data + QStringLiteral("notes/copy.mrn");
        dialogs.fileAnswers << copy;
        QVERIFY(ws.saveAs());
        // Still the two earlier messages, so saveAs() to another path asked nothing. The question
        // protects the file that was read, not the note.
        QCOMPARE(dialogs.messages.size(), 2);
        QCOMPARE(fileText(path), QString::fromLatin1(original));
        QFile saved(copy);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QTextDocument back;
        // Reads the copy back through RtfReader instead of searching its markup, which shows that
        // the saved file is a complete note with the typed text in it.
        QVERIFY(RtfReader::read(saved.readAll(), &back));
        QCOMPARE(back.toPlainText(), QStringLiteral("top inner more"));
    }

    void saveFlows()
    {
        ScriptedDialogs dialogs;
        NotesWorkspace ws(m_data);
        ws.newNote();
        QVERIFY(ws.save()); // nothing to save: no dialog
        QVERIFY(dialogs.fileTitles.isEmpty());

        type(ws.current().document, QStringLiteral("hello"));
        QVERIFY(!ws.save()); // dialog cancelled
        QVERIFY(ws.current().changed);
        QCOMPARE(ws.current().path, QStringLiteral("Untitled"));

        const QString chosen = m_data + QStringLiteral("notes/first");
        // The name has no extension, so the save adds one: "first" becomes "first.mrn". The name
        // "copy.rtf" further down keeps the one it has.
        dialogs.fileAnswers << chosen;
        QVERIFY(ws.save());
        // The two titles are the cancelled dialog and the accepted one. The extra parentheses are
        // needed because the preprocessor would take the comma inside the braces as a separator of
        // macro arguments.
        QCOMPARE(dialogs.fileTitles, (QStringList{QStringLiteral("Save Note"), QStringLiteral("Save Note")}));
        QCOMPARE(ws.current().path, chosen + QStringLiteral(".mrn"));
        QCOMPARE(ws.caption(0), QStringLiteral("first"));
        QVERIFY(!ws.canSave());
        QVERIFY(ws.canRenameOrDelete());
        QVERIFY(fileText(chosen + QStringLiteral(".mrn")).contains(QStringLiteral("hello")));

        // A note with a file saves in place, without a dialog.
        type(ws.current().document, QStringLiteral(" again"));
        QVERIFY(ws.save());
        QCOMPARE(dialogs.fileTitles.size(), 2);
        QVERIFY(fileText(chosen + QStringLiteral(".mrn")).contains(QStringLiteral("hello again")));

        // Save As runs on an unchanged note too.
        dialogs.fileAnswers << m_data + QStringLiteral("notes/copy.rtf");
        QVERIFY(ws.saveAs());
        QCOMPARE(dialogs.fileTitles.last(), QStringLiteral("Save Note As"));
        // After Save As the note belongs to the new file, so later saves go there and no longer to
        // first.mrn.
        QCOMPARE(ws.current().path, m_data + QStringLiteral("notes/copy.rtf"));
    }

    void failedWriteLeavesTheNoteChanged()
    {
        ScriptedDialogs dialogs;
        NotesWorkspace ws(m_data);
        ws.newNote();
        type(ws.current().document, QStringLiteral("x"));
        const QString bad = m_data + QStringLiteral("no/such/folder/x.mrn");
        dialogs.fileAnswers << bad;
        QVERIFY(!ws.save());
        QVERIFY(ws.current().changed);
        QCOMPARE(ws.current().path, QStringLiteral("Untitled"));
        // The message joins the full path and the system's reason for the failure. The expected
        // reason is the English text for a missing folder.
        QCOMPARE(dialogs.messages.last().content, QStringLiteral("Cannot Create ") + bad + QStringLiteral("\n\rNo such file or directory"));
    }

    void saveAllAsksForEachChangedUntitledAndGoesOn()
    {
        ScriptedDialogs dialogs;
        const QString a = writeNote(QStringLiteral("a.mrn"), QStringLiteral("alpha"));
        NotesWorkspace ws(m_data);
        ws.newNote();
        ws.openFile(a);
        type(ws.current().document, QStringLiteral("!"));
        ws.newNote();
        type(ws.current().document, QStringLiteral("u1"));
        ws.newNote();
        type(ws.current().document, QStringLiteral("u2"));
        ws.newNote(); // unchanged: passed over
        // The tabs are a at 0, "u1" at 1, "u2" at 2 and an empty note at 3. Making 2 current lets
        // the test see that saveAll() returns to where it started.
        ws.setCurrentIndex(2);

        // Answers are taken in tab order: the empty string cancels the dialog for "u1", and the
        // path goes to "u2".
        dialogs.fileAnswers << QString() << m_data + QStringLiteral("notes/u2.mrn");
        // False means that at least one note is still unsaved, not that nothing was written: a and
        // "u2" are saved all the same.
        QVERIFY(!ws.saveAll());
        QCOMPARE(dialogs.fileTitles.size(), 2);
        QVERIFY(!ws.note(0).changed);
        QVERIFY(ws.note(1).changed);
        QVERIFY(!ws.note(2).changed);
        QCOMPARE(ws.currentIndex(), 2);
        QVERIFY(ws.hasUnsavedNotes());
        QVERIFY(fileText(a).contains(QStringLiteral("alpha!")));
    }

    void closeFlows()
    {
        ScriptedDialogs dialogs;
        NotesWorkspace ws(m_data);
        ws.newNote();
        QVERIFY(ws.closeNote()); // the only note: a fresh one takes its place
        QCOMPARE(ws.count(), 1);
        QCOMPARE(ws.current().path, QStringLiteral("Untitled"));
        QVERIFY(ws.current().document->isEmpty());
        QVERIFY(dialogs.messages.isEmpty());

        type(ws.current().document, QStringLiteral("keep me"));
        // Yes, then the Save Note dialog is cancelled: the note stays, changed.
        dialogs.messageAnswers << Dialogs::ResultYes;
        // Yes hands over to the save, and closing depends on its result. If the cancelled dialog
        // were ignored here, the text would be lost.
        QVERIFY(!ws.closeNote());
        QCOMPARE(ws.count(), 1);
        QVERIFY(ws.current().changed);
        QCOMPARE(dialogs.messages[0].title, QStringLiteral("Close Note"));
        QCOMPARE(dialogs.messages[0].content,
                 QStringLiteral("The note you are closing has unsaved changes.\n\r\n\rDo you wish to save your changes before closing it?"));
        QCOMPARE(dialogs.messages[0].buttons, Dialogs::YesNoCancel);
        QCOMPARE(dialogs.fileTitles, QStringList{QStringLiteral("Save Note")});

        dialogs.messageAnswers << Dialogs::ResultCancel;
        QVERIFY(!ws.closeNote());
        QCOMPARE(ws.current().document->toPlainText(), QStringLiteral("keep me"));

        dialogs.messageAnswers << Dialogs::ResultNo;
        // No discards "keep me". As this is the only note, the workspace again puts an empty,
        // unchanged one in its place, so the count never drops to 0.
        QVERIFY(ws.closeNote());
        QVERIFY(ws.current().document->isEmpty());
        QVERIFY(!ws.current().changed);
    }

    void closingMovesToTheTabAtTheSameIndexOrTheLast()
    {
        NotesWorkspace ws(m_data);
        // Each note's text is its first index, so the checks can tell which note is current after
        // the others have moved. Being changed, each of them asks when closed.
        for (int i = 0; i < 4; ++i) {
            ws.newNote();
            type(ws.current().document, QString::number(i));
        }
        ScriptedDialogs dialogs;
        dialogs.messageAnswers << Dialogs::ResultNo << Dialogs::ResultNo << Dialogs::ResultNo;
        ws.setCurrentIndex(1);
        QVERIFY(ws.closeNote());
        // Closing index 1 of 0, 1, 2, 3 leaves 0, 2, 3, and index 1 now holds "2".
        QCOMPARE(ws.current().document->toPlainText(), QStringLiteral("2"));
        ws.setCurrentIndex(2);
        QVERIFY(ws.closeNote());
        // Closing "3" at index 2 leaves only 0 and 2. Index 2 is gone, so the selection drops back
        // to the last tab.
        QCOMPARE(ws.currentIndex(), 1);
        QCOMPARE(ws.current().document->toPlainText(), QStringLiteral("2"));

        // Closing another tab keeps the current note current.
        ws.closeNoteAt(0);
        QCOMPARE(ws.count(), 1);
        // The current note moved from index 1 to 0 when the tab before it went. The index has to
        // follow the note, not keep its value.
        QCOMPARE(ws.current().document->toPlainText(), QStringLiteral("2"));
    }

    // The answer gets ".mrn" unless it already ends in exactly that, case included, so "plan.MRN"
    // becomes "plan.MRN.mrn". Both "plan" and "plan.mrn" come out as the note's own name and are
    // refused because that file exists. A slash is refused too, so a rename cannot move a note to
    // another folder.
    void rename_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("newName"); // empty: refused
        QTest::addColumn<QString>("warning");
        QTest::newRow("plain name") << QStringLiteral("plan2") << QStringLiteral("plan2.mrn") << QString();
        QTest::newRow("with extension") << QStringLiteral("other.mrn") << QStringLiteral("other.mrn") << QString();
        QTest::newRow("case differs") << QStringLiteral("plan.MRN") << QStringLiteral("plan.MRN.mrn") << QString();
        QTest::newRow("same name") << QStringLiteral("plan.mrn") << QString() << QStringLiteral("There is already a note with that name.");
        QTest::newRow("without extension onto itself") << QStringLiteral("plan") << QString() << QStringLiteral("There is already a note with that name.");
        QTest::newRow("colon") << QStringLiteral("a:b") << QString() << QStringLiteral("The file name you have entered is not valid.");
        QTest::newRow("slash") << QStringLiteral("../x") << QString() << QStringLiteral("The file name you have entered is not valid.");
    }
    void rename()
    {
        QFETCH(QString, answer);
        QFETCH(QString, newName);
        QFETCH(QString, warning);
        ScriptedDialogs dialogs;
        const QString plan = writeNote(QStringLiteral("plan.mrn"), QStringLiteral("p"));
        NotesWorkspace ws(m_data);
        ws.newNote();
        ws.openFile(plan);
        dialogs.inputAnswers << answer;
        ws.renameNote();
        // Each recorded prompt holds the title and the question, joined by '|'.
        QCOMPARE(dialogs.inputPrompts, QStringList{QStringLiteral("Rename Note|Please enter the new filename:")});
        // A refusal must change nothing: path and file stay and one warning is shown. Otherwise
        // the file has moved, so the old name must be gone as well as the new one present.
        if (newName.isEmpty()) {
            QCOMPARE(ws.current().path, plan);
            QVERIFY(QFile::exists(plan));
            QCOMPARE(dialogs.messages.size(), 1);
            QCOMPARE(dialogs.messages[0].content, warning);
            QCOMPARE(dialogs.messages[0].icon, Dialogs::Warning);
        } else {
            const QString target = m_data + QStringLiteral("notes/") + newName;
            QCOMPARE(ws.current().path, target);
            QVERIFY(QFile::exists(target));
            QVERIFY(!QFile::exists(plan));
            QCOMPARE(ws.caption(0), NoteFiles::displayName(target));
            QVERIFY(dialogs.messages.isEmpty());
        }
    }

    void renameAChangedNote()
    {
        ScriptedDialogs dialogs;
        const QString plan = writeNote(QStringLiteral("plan.mrn"), QStringLiteral("p"));
        NotesWorkspace ws(m_data);
        ws.newNote();
        ws.openFile(plan);
        type(ws.current().document, QStringLiteral("q"));

        dialogs.messageAnswers << Dialogs::ResultNo;
        ws.renameNote();
        // The first message asks whether to save, the second explains why the rename stops. The
        // prompt for a name is never reached.
        QCOMPARE(dialogs.messages.size(), 2);
        QCOMPARE(dialogs.messages[1].content, QStringLiteral("You can only rename a note if it has no unsaved changes."));
        QVERIFY(dialogs.inputPrompts.isEmpty());

        dialogs.messageAnswers << Dialogs::ResultYes;
        dialogs.inputAnswers << QStringLiteral("renamed");
        ws.renameNote();
        const QString target = m_data + QStringLiteral("notes/renamed.mrn");
        QCOMPARE(ws.current().path, target);
        // "p" came from the file and "q" was typed, so finding "pq" under the new name shows that
        // the changes were written as part of the rename.
        QVERIFY(fileText(target).contains(QStringLiteral("pq")));
    }

    void deleteKeepsTheTextAndCanCloseAfter()
    {
        ScriptedDialogs dialogs;
        const QString plan = writeNote(QStringLiteral("plan.mrn"), QStringLiteral("keep"));
        NotesWorkspace ws(m_data);
        ws.newNote();
        ws.openFile(plan);

        dialogs.messageAnswers << Dialogs::ResultNo;
        ws.deleteNote();
        QVERIFY(QFile::exists(plan));

        // Deleting removes the file but not the text. The note loses its path and counts as
        // changed, since the open tab now has the only copy.
        dialogs.messageAnswers << Dialogs::ResultYes;
        ws.deleteNote();
        QVERIFY(!QFile::exists(plan));
        QCOMPARE(ws.current().path, QStringLiteral("Untitled"));
        QCOMPARE(ws.caption(0), QStringLiteral("*Untitled"));
        QVERIFY(ws.canSave());
        QVERIFY(!ws.canRenameOrDelete());
        QCOMPARE(ws.current().document->toPlainText(), QStringLiteral("keep"));

        // With "Close on Delete", closing follows and asks about the now unsaved text.
        const QString other = writeNote(QStringLiteral("other.mrn"), QStringLiteral("o"));
        ws.openFile(other);
        ws.setCloseOnDelete(true);
        // Clears the earlier messages so that the indexes below start at 0 with the delete
        // question.
        dialogs.messages.clear();
        // Yes confirms the deletion, Cancel stops the closing that follows. The tab therefore
        // stays although its file is gone, which gives the count of 2.
        dialogs.messageAnswers << Dialogs::ResultYes << Dialogs::ResultCancel;
        ws.deleteNote();
        QCOMPARE(dialogs.messages.size(), 2);
        QCOMPARE(dialogs.messages[0].title, QStringLiteral("Delete Note"));
        QCOMPARE(dialogs.messages[1].title, QStringLiteral("Close Note"));
        QCOMPARE(ws.count(), 2);
    }

    void notesListRoundTrip()
    {
        ScriptedDialogs dialogs;
        const QString a = writeNote(QStringLiteral("a.mrn"), QStringLiteral("alpha"));
        const QString b = writeNote(QStringLiteral("b.mrn"), QStringLiteral("beta"));
        {
            // The inner scope ends this workspace before the list is rewritten, so the second one
            // can only know what the file tells it.
            NotesWorkspace ws(m_data);
            ws.newNote();
            ws.openFile(a);
            ws.newNote();
            type(ws.current().document, QStringLiteral("unsaved"));
            ws.openFile(b);
            QString error;
            QVERIFY(ws.writeNotesList(&error));
        }
        QFile list(m_data + QStringLiteral("settings/noteslist.dat"));
        QVERIFY(list.open(QIODevice::ReadOnly));
        // One path per line in tab order, each ended by CR LF, in UTF-8. A note without a file is
        // listed by its name, "Untitled".
        QCOMPARE(list.readAll(), (a + QStringLiteral("\r\nUntitled\r\n") + b + QStringLiteral("\r\n")).toUtf8());
        list.close();

        // A vanished file is skipped; a path met twice selects the open tab.
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write(NoteFiles::encodeList({QStringLiteral("Untitled"), m_data + QStringLiteral("notes/gone.mrn"), b, a, b}));
        list.close();
        NotesWorkspace ws(m_data);
        ws.reopenFromList();
        // Tabs follow the order of first mention in the list. "Untitled" has no file to read from
        // and gets no tab.
        QCOMPARE(ws.paths(), (QStringList{b, a}));
        QCOMPARE(ws.currentIndex(), 0);
        QVERIFY(!ws.hasUnsavedNotes());
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Start-up makes the tabs without reading the files: each is read when first needed.
    void reopenedNotesAreReadWhenFirstNeeded()
    {
        ScriptedDialogs dialogs;
        const QString a = writeNote(QStringLiteral("a.mrn"), QStringLiteral("alpha"));
        const QString b = writeNote(QStringLiteral("b.mrn"), QStringLiteral("beta"));
        const QString c = writeNote(QStringLiteral("c.mrn"), QStringLiteral("gamma"));
        QFile list(m_data + QStringLiteral("settings/noteslist.dat"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write(NoteFiles::encodeList({a, b, c}));
        list.close();

        NotesWorkspace ws(m_data);
        ws.reopenFromList();
        QCOMPARE(ws.paths(), (QStringList{a, b, c}));
        QCOMPARE(ws.currentIndex(), 0);
        for (int i = 0; i < 3; ++i)
            QVERIFY(!ws.note(i).document);
        // What the file holds when the note is first shown is what it shows.
        QVERIFY(!writeNote(QStringLiteral("b.mrn"), QStringLiteral("beta, later")).isEmpty());
        // Switching to a tab is followed by ensureLoaded() before the document is used. Until a
        // reopened note has been read, its document pointer is null.
        ws.setCurrentIndex(1);
        QVERIFY(ws.ensureLoaded(1));
        QCOMPARE(ws.current().document->toPlainText(), QStringLiteral("beta, later"));
        QCOMPARE(ws.caption(1), QStringLiteral("b"));
        // Reading late must not count as a change any more than opening does. Only the typing
        // below sets the asterisk.
        QVERIFY(!ws.canSave());
        type(ws.current().document, QStringLiteral("!"));
        QCOMPARE(ws.caption(1), QStringLiteral("*b"));
        QVERIFY(ws.canSave());

        // Save All and Close pass over a note never shown: not read, not written, nothing asked.
        const ino_t cInode = inode(c);
        QVERIFY(ws.saveAll());
        QVERIFY(fileText(b).contains(QStringLiteral("beta, later!")));
        QVERIFY(!ws.note(2).document);
        // A write that replaced the file with identical content would escape a comparison of
        // bytes, but not this one.
        QCOMPARE(inode(c), cInode);
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(dialogs.fileTitles.isEmpty());

        // Delete keeps the text, so a note never shown is read before its file goes.
        ws.setCurrentIndex(0);
        dialogs.messageAnswers << Dialogs::ResultYes;
        // The test never calls ensureLoaded() for index 0, so deleteNote() itself has to read the
        // file before removing it.
        ws.deleteNote();
        QVERIFY(!QFile::exists(a));
        QCOMPARE(ws.current().document->toPlainText(), QStringLiteral("alpha"));
        QVERIFY(ws.current().changed);

        // The list keeps a note never shown in its place.
        QString error;
        QVERIFY(ws.writeNotesList(&error));
        // toLatin1() exactly undoes the conversion in fileText(), so decodeList() gets the bytes
        // as they are on disk.
        QCOMPARE(NoteFiles::decodeList(fileText(list.fileName()).toLatin1()), (QStringList{QStringLiteral("Untitled"), b, c}));
        ws.closeNoteAt(2);
        QCOMPARE(ws.paths(), (QStringList{QStringLiteral("Untitled"), b}));
        QCOMPARE(ws.currentIndex(), 0);
        // The one message is the delete question. Closing c, which was never read, asked nothing
        // and left its file alone.
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(inode(c), cInode);
    }

    // A file that went or changed between start and first show: told as an open would tell, and no tab.
    void reopenedNoteThatCannotBeReadIsToldAtFirstShow_data()
    {
        QTest::addColumn<bool>("removed");
        // The text keeps %1 open for the path, because QTest builds the rows before init() makes
        // the folder that they run in.
        QTest::addColumn<QString>("told");
        QTest::newRow("removed") << true << QStringLiteral("Cannot open file %1");
        QTest::newRow("no longer a note") << false << QStringLiteral("The file %1 is neither text nor rich text, so it cannot be opened as a note.");
    }

    void reopenedNoteThatCannotBeReadIsToldAtFirstShow()
    {
        QFETCH(bool, removed);
        QFETCH(QString, told);
        ScriptedDialogs dialogs;
        const QString a = writeNote(QStringLiteral("a.mrn"), QStringLiteral("alpha"));
        const QString b = writeNote(QStringLiteral("b.mrn"), QStringLiteral("beta"));
        const QString c = writeNote(QStringLiteral("c.mrn"), QStringLiteral("gamma"));
        QFile list(m_data + QStringLiteral("settings/noteslist.dat"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write(NoteFiles::encodeList({a, b, c}));
        list.close();
        NotesWorkspace ws(m_data);
        ws.reopenFromList();
        // Reads a now, while b and c stay unread. The change to b has to come after
        // reopenFromList(), which skips files that are already gone.
        QVERIFY(ws.ensureLoaded(0));
        QFile file(b);
        if (removed) {
            QVERIFY(file.remove());
        } else {
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The length is 4 + 4 + 4 + 4 = 16 and has to be given, since the array contains NUL
            // bytes.
            file.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
            file.close();
        }
        QVERIFY(dialogs.messages.isEmpty());

        ws.setCurrentIndex(1);
        QVERIFY(!ws.ensureLoaded(1));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].content, told.arg(b));
        QCOMPARE(ws.paths(), (QStringList{a, c}));
        // With b's tab closed, c moves up to index 1. The selection stays at that index, as it
        // does after an ordinary close.
        QCOMPARE(ws.currentIndex(), 1);
        // Only the first row removed b. In the second row the file must still be there: the
        // workspace drops the tab, not the file.
        QCOMPARE(removed, !QFile::exists(b));
        // The same closes a tab behind the current one and leaves the current note current.
        QVERIFY(QFile::remove(c));
        ws.setCurrentIndex(0);
        QVERIFY(!ws.ensureLoaded(1));
        QCOMPARE(ws.paths(), QStringList{a});
        QCOMPARE(ws.currentIndex(), 0);
        QCOMPARE(ws.current().document->toPlainText(), QStringLiteral("alpha"));
    }

    void listReadsLineFeedsAndLegacyBytes()
    {
        // Both kinds of line end are accepted, even in one list, and the last one does not add an
        // empty entry.
        QCOMPARE(NoteFiles::decodeList("a\nb\r\n"), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        // A lone \xe9 is not valid UTF-8, so the bytes are read in a one-byte encoding instead,
        // where it stands for é.
        QCOMPARE(NoteFiles::decodeList("/n/caf\xe9.mrn\r\n"), QStringList{QStringLiteral("/n/café.mrn")});
        // Empty input has to give a list without entries, not a list with one empty path.
        QCOMPARE(NoteFiles::decodeList(QByteArray()), QStringList());
    }
};

// Supplies main() and runs the class above. The .moc include after it is needed because a class
// with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(TestNotesWorkspace)
#include "tst_notesworkspace.moc"
