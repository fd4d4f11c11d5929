/*
 * Saves subtask and comment templates to a temporary folder and loads them again, with
 * ScriptedDialogs standing in for the user. Answers are queued before each call: fileAnswers feeds
 * the file dialog, messageAnswers the questions, and the messages shown are recorded for checking
 * afterwards. Subtask templates come back as a grid, comment templates as RTF bytes that the
 * caller still has to read into a document. Both loaders return an empty optional when the user
 * declines.
 */
#include "support/TestMain.h"

#include "core/GridFile.h"
#include "core/GridTable.h"
#include "support/ScriptedDialogs.h"
#include "richtext/RtfReader.h"
#include "tasks/SubtaskTable.h"
#include "richtext/TemplateFiles.h"
#include "tasks/SubtaskTemplates.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// Builds one checked and one unchecked subtask, so that both box states reach the file. Each row
// also leaves a cell empty, column 2 in row 1 and column 4 in row 2, so gaps have to survive the
// round trip too.
GridTable twoSubtasks()
{
    GridTable table = SubtaskTable::newTable();
    table.setRowCount(3);
    table.setCheckBox(0, 1, true);
    table.setCell(1, 1, QStringLiteral("Book hall"));
    table.setCell(3, 1, QStringLiteral("01/04/2024"));
    table.setCell(4, 1, QStringLiteral("100"));
    table.setCheckBox(0, 2, false);
    table.setCell(1, 2, QStringLiteral("Send invitations"));
    table.setCell(2, 2, QStringLiteral("Post"));
    table.setCell(3, 2, QStringLiteral("08/04/2024"));
    return table;
}

} // namespace

class TestTemplates final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pinTestEnvironment(); }

    void shouldRoundTripSubtasksWithTheirBoxesAndOptionallyTheirDates_data()
    {
        QTest::addColumn<bool>("loadDates");
        QTest::newRow("Load Date on") << true;
        QTest::newRow("Load Date off") << false;
    }
    void shouldRoundTripSubtasksWithTheirBoxesAndOptionallyTheirDates()
    {
        QFETCH(bool, loadDates);
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        const GridTable saved = twoSubtasks();
        // A name typed without its extension gets ".mrtg".
        dialogs.fileAnswers << dir.filePath(QStringLiteral("party"));
        QVERIFY(SubtaskTemplates::createSubtaskTemplate(saved, dir.path()));
        const QString file = dir.filePath(QStringLiteral("party.mrtg"));
        QVERIFY(QFile::exists(file));
        QCOMPARE(dialogs.fileTitles, QStringList{"Create Template"});

        QFile raw(file);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        // Cells are stored as column,row,value with CRLF line ends, and a box is written as Y or
        // N: column 0 of row 1 is checked, that of row 2 is not.
        QVERIFY(bytes.contains("0,1,Y\r\n"));
        QVERIFY(bytes.contains("0,2,N\r\n"));

        dialogs.fileAnswers << file;
        dialogs.messageAnswers << Dialogs::ResultYes;
        const std::optional<GridTable> loaded = SubtaskTemplates::chooseSubtaskTemplate(dir.path(), loadDates);
        QVERIFY(loaded);
        QCOMPARE(dialogs.messages.last().title, QStringLiteral("Load Template"));
        QCOMPARE(dialogs.messages.last().content,
                 QStringLiteral("Loading a template will overwrite the existing subtasks. Are you sure you wish to load the template?"));
        GridTable expected = saved;
        // Without dates just column 3 is blanked. The boxes, texts and the remaining columns must
        // still match, as the whole grids are compared.
        if (!loadDates) {
            expected.setCell(3, 1, QString());
            expected.setCell(3, 2, QString());
        }
        QVERIFY(*loaded == expected);
    }

    void shouldLoadASubtaskTemplateOnlyOnYes()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("t.mrtg"));
        QVERIFY(GridFile::save(twoSubtasks(), file, nullptr));
        ScriptedDialogs dialogs;
        dialogs.fileAnswers << file;
        dialogs.messageAnswers << Dialogs::ResultNo;
        QVERIFY(!SubtaskTemplates::chooseSubtaskTemplate(dir.path(), true));
        // Cancelling the file dialog asks nothing.
        QVERIFY(!SubtaskTemplates::chooseSubtaskTemplate(dir.path(), true));
        // The single message is the question answered No in the first call. That call used up the
        // one queued file, and an empty queue counts as a cancelled file dialog, so the second
        // call ends before asking.
        QCOMPARE(dialogs.messages.size(), 1);
    }

    void shouldReportASubtaskTemplateThatIsNoGridFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bad.mrtg"));
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::WriteOnly));
        raw.write("20000,3\r\n");
        // Closing flushes the buffered bytes, so the loader finds them on disk.
        raw.close();
        ScriptedDialogs dialogs;
        dialogs.fileAnswers << file;
        dialogs.messageAnswers << Dialogs::ResultYes;
        QVERIFY(!SubtaskTemplates::chooseSubtaskTemplate(dir.path(), true));
        // last() skips the overwrite question that the queued Yes is meant for and picks the error
        // report, which ends with the full path of the file.
        QCOMPARE(dialogs.messages.last().content, QStringLiteral("File contains no data or corrupt file ") + file);
    }

    void shouldRoundTripACommentAndAskBeforeOverwritingText()
    {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        QTextDocument comment;
        QTextCursor cursor(&comment);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(QStringLiteral("Agenda"), bold);

        dialogs.fileAnswers << dir.filePath(QStringLiteral("meeting"));
        QVERIFY(TemplateFiles::createCommentTemplate(&comment, dir.path()));
        const QString file = dir.filePath(QStringLiteral("meeting.mrt"));

        // An empty comment is replaced at once.
        dialogs.fileAnswers << file;
        // The flag tells whether the present comment has text. With false there is nothing to
        // lose, so no question is asked and no message answer needs to be queued.
        std::optional<QByteArray> bytes = TemplateFiles::chooseCommentTemplate(dir.path(), false);
        QVERIFY(bytes);
        QVERIFY(dialogs.messages.isEmpty());
        QTextDocument loaded;
        RtfReader::read(*bytes, &loaded);
        QCOMPARE(loaded.toPlainText(), QStringLiteral("Agenda"));
        // The first fragment of the first block is the word "Agenda"; plain text alone would not
        // show whether the bold weight survived.
        QCOMPARE(loaded.begin().begin().fragment().charFormat().fontWeight(), int(QFont::Bold));

        // A comment with text is replaced only on Yes.
        dialogs.fileAnswers << file << file;
        // The answers are taken in order: the first call gets the file and No, the second the same
        // file and Yes. A different order would swap the two outcomes.
        dialogs.messageAnswers << Dialogs::ResultNo << Dialogs::ResultYes;
        QVERIFY(!TemplateFiles::chooseCommentTemplate(dir.path(), true));
        QCOMPARE(dialogs.messages.last().title, QStringLiteral("Load Template"));
        QCOMPARE(dialogs.messages.last().content,
                 QStringLiteral("Loading a template will overwrite the existing comment. Are you sure you wish to load the template?"));
        QVERIFY(TemplateFiles::chooseCommentTemplate(dir.path(), true));
    }

    void shouldReportATemplateThatCannotBeWritten()
    {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        // The folders in this path are never created, so opening the file for writing fails. The
        // name already ends in ".mrtg", so nothing is appended and the message must show the path
        // exactly as given.
        const QString target = dir.filePath(QStringLiteral("missing/folder/x.mrtg"));
        dialogs.fileAnswers << target;
        QVERIFY(!SubtaskTemplates::createSubtaskTemplate(twoSubtasks(), dir.path()));
        QCOMPARE(dialogs.messages.last().content, QStringLiteral("Cannot Create ") + target + QStringLiteral("\n\rNo such file or directory"));
    }
};

QTEST_MAIN(TestTemplates)
#include "tst_templates.moc"
