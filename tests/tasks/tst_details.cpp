/*
 * Exercises the details of a single task, first through TaskDetails alone and then through the
 * TcommentsForm window on top of it. Opening gathers the task's row, its subtask table file and
 * its ini file into editable state; closing with save writes that state back, and closing without
 * save drops the edits. The table file and the ini file are both named after the task's id, so a
 * test sets the id before it writes or reads either one. The list is started before details are
 * opened on it. Results are checked in the task table, in the list's markers and on disk.
 */
#include "tasks/TaskOptions.h"
#include "TaskFixture.h"
#include "support/TestMain.h"

#include "core/GridFile.h"
#include "core/IniFile.h"
#include "support/ScriptedDialogs.h"
#include "richtext/widgets/RichEditor.h"
#include "tasks/SubtaskList.h"
#include "tasks/SubtaskTable.h"
#include "tasks/widgets/SubtaskView.h"
#include "tasks/TaskDetails.h"
#include "tasks/TaskImages.h"
#include "tasks/widgets/TcommentsForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoStack>
#include <QtTest>

namespace {

const QString kToday = QStringLiteral("15/03/2024");

// IDs drawn in order from a script.
std::function<int()> drawFrom(QList<int> ids)
{
    // The lambda is mutable because each draw removes an id from its own captured list. The list
    // must hold at least as many ids as will be drawn, since takeFirst needs a non-empty list.
    return [ids]() mutable { return ids.takeFirst(); };
}

// A new table already has one empty subtask in row 1; this fills in its text, which is enough for
// the table to be saved to a file.
GridTable oneSubtask(const QString &text)
{
    GridTable table = SubtaskTable::newTable();
    table.setCell(1, 1, text);
    return table;
}

// Asks the production code for the path, so the tests follow its naming rule and do not repeat it.
QString tbl(const TaskFixture &f, const QString &id)
{
    return SubtaskTable::tableFile(f.folder.path(), id);
}

// Task 1 gets the id and a subtask file of these bytes.
void writeSubtaskFile(TaskFixture &f, const QString &id, const QByteArray &bytes)
{
    // The id goes into the task first because it also names the file; with a different id the task
    // would not find these bytes.
    f.set(TaskTable::Id, 1, id);
    // The file is closed and flushed when this local goes out of scope, so the caller can load it
    // as soon as the helper returns.
    QFile file(tbl(f, id));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Reads the file from disk each time, so a check sees what closing has written and not what is
// still held in memory.
IniFile readIni(const TaskFixture &f, const QString &id)
{
    IniFile ini;
    ini.load(SubtaskTable::detailFile(f.folder.path(), id));
    return ini;
}

} // namespace

class TestDetails final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pinTestEnvironment(); }

    // Changes the subject, the percentage, the subtasks and the comment, then cancels. The task
    // table must compare equal and the subtask file must match byte for byte.
    void shouldLeaveTheTaskAndItsSubtaskFileAloneOnCancel()
    {
        TaskFixture f({{"Paint", "Started", "20/03/2024"}});
        f.set(TaskTable::Id, 1, QStringLiteral("42"));
        f.set(TaskTable::Comments, 1, QStringLiteral("old comment"));
        QVERIFY(GridFile::save(oneSubtask(QStringLiteral("Buy paint")), tbl(f, "42"), nullptr));
        QFile file(tbl(f, "42"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        // Closed here so that the same QFile can be opened again after the cancel and read from
        // its beginning.
        file.close();
        f.list->startup();
        // Taken after startup, so that only changes made by the details window can make the
        // comparison fail.
        const GridTable before = f.tasks;

        TaskDetails details(*f.list, 1, f.folder.path());
        QString error;
        details.open();
        QCOMPARE(details.subtasks().table().cell(1, 1), QStringLiteral("Buy paint"));
        details.subject = QStringLiteral("Changed");
        // On a save this value would complete the task; on a cancel it reaches the ini file only.
        details.percent = 100;
        details.page = TaskDetails::SubtasksPage;
        details.subtasks().addSubtask();
        QTextDocument comment(QStringLiteral("new comment"));
        // The first argument says whether to save. A cancel also returns true, because the result
        // reports success and not whether anything was saved.
        QVERIFY(details.close(false, &comment, &error));

        QVERIFY(f.tasks == before);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), stored);
        // The window's own state is kept all the same.
        const IniFile ini = readIni(f, "42");
        QCOMPARE(ini.value("Details", "Current Page"), QStringLiteral("1"));
        QCOMPARE(ini.value("Details", "Complete"), QStringLiteral("100"));
        // A stored direction of "1" means ascending.
        QCOMPARE(ini.value("Subtasks", "Sort Direction"), QStringLiteral("1"));
    }

    // Opens a task with an unreadable due date and a valid start date, edits it and saves. A
    // date's checked flag decides whether it is written or its cell is left empty.
    void shouldWriteTheFieldsBackOnSave()
    {
        TaskFixture f({{"Paint", "Started", "not a date"}});
        f.set(TaskTable::Id, 1, QStringLiteral("42"));
        f.set(TaskTable::StartDate, 1, QStringLiteral("01/03/2024"));
        f.list->startup();

        TaskDetails details(*f.list, 1, f.folder.path());
        QString error;
        details.open();
        // A date that does not parse opens as today, unchecked.
        QCOMPARE(details.due.date, QDate(2024, 3, 15));
        QVERIFY(!details.due.checked);
        QVERIFY(details.start.checked);
        QVERIFY(!details.end.checked);
        details.subject = QStringLiteral("Paint the shed");
        // Checked, so it is stored in day/month/year form: 2 April 2024 becomes "02/04/2024".
        details.end = {QDate(2024, 4, 2), true};
        details.subtasks().replaceTable(oneSubtask(QStringLiteral("Buy paint")));
        QTextDocument comment(QStringLiteral("Two coats"));
        QVERIFY(details.close(true, &comment, &error));

        QCOMPARE(f.cell(TaskTable::Task, 1), QStringLiteral("Paint the shed"));
        // The due date was opened unchecked, so saving empties the cell and the text "not a date"
        // is not kept.
        QCOMPARE(f.cell(TaskTable::Date, 1), QString());
        QCOMPARE(f.cell(TaskTable::StartDate, 1), QStringLiteral("01/03/2024"));
        QCOMPARE(f.cell(TaskTable::EndDate, 1), QStringLiteral("02/04/2024"));
        // The comment is stored as RTF, even though the document held plain text only.
        QVERIFY(f.cell(TaskTable::Comments, 1).startsWith(QStringLiteral("{\\rtf1")));
        QVERIFY(f.cell(TaskTable::Comments, 1).contains(QStringLiteral("Two coats")));
        // The percentage was never raised to 100, so the status is left as it was.
        QCOMPARE(f.cell(TaskTable::Status, 1), QStringLiteral("Started"));
        QVERIFY(QFile::exists(tbl(f, "42")));
        // The task now has a comment and a subtask file, so its marker stands for both.
        QCOMPARE(f.list->marker(1), int(TaskImages::BothMarker));
        // One undo step takes the whole change back.
        f.list->undo();
        QCOMPARE(f.cell(TaskTable::Task, 1), QStringLiteral("Paint"));
    }

    // A comment counts as empty when it has no text, whatever formatting it carries. If the
    // formatting alone were stored, the cell would not be empty and the task would keep its
    // comment marker.
    void shouldStoreACommentOfOnlyFormattingAsAnEmptyCell()
    {
        TaskFixture f({{"Paint"}});
        f.set(TaskTable::Id, 1, QStringLiteral("7"));
        f.set(TaskTable::Comments, 1, QStringLiteral("{\\rtf1 old}"));
        f.list->startup();
        // The old comment gives the task a marker at first, so the -1 at the end shows that saving
        // removed it.
        QCOMPARE(f.list->marker(1), int(TaskImages::CommentMarker));
        TaskDetails details(*f.list, 1, f.folder.path());
        QString error;
        details.open();
        QTextDocument comment;
        // Formats set through a cursor on an empty document change its character and block format
        // without adding any text.
        QTextCursor cursor(&comment);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.setCharFormat(bold);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignCenter);
        cursor.setBlockFormat(centred);
        QVERIFY(details.close(true, &comment, &error));
        QCOMPARE(f.cell(TaskTable::Comments, 1), QString());
        // A marker of -1 means that the task has neither a comment nor subtasks to show.
        QCOMPARE(f.list->marker(1), -1);
    }

    // Completion follows the percentage both ways: reaching 100 completes an open task, and
    // dropping below it reopens a completed one with the status "Started".
    void shouldCompleteTheTaskExactlyAtOneHundredPercent_data()
    {
        QTest::addColumn<bool>("wasDone");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("status");
        QTest::newRow("raised to 100") << false << 100 << true << "Completed";
        QTest::newRow("completed lowered to 50") << true << 50 << false << "Started";
        QTest::newRow("completed kept") << true << 100 << true << "Completed";
    }
    void shouldCompleteTheTaskExactlyAtOneHundredPercent()
    {
        QFETCH(bool, wasDone);
        QFETCH(int, percent);
        QFETCH(bool, done);
        QFETCH(QString, status);
        TaskFixture f({{"Paint", "Started", {}, {}, {}, wasDone}});
        f.set(TaskTable::Id, 1, QStringLiteral("7"));
        f.option(Opt::TasksShowImagesStatus, false);
        f.list->startup();
        TaskDetails details(*f.list, 1, f.folder.path());
        QString error;
        details.open();
        // No ini file exists yet, so the starting value comes from the task itself: 100 if it is
        // done and 0 if not.
        QCOMPARE(details.percent, wasDone ? 100 : 0);
        details.percent = percent;
        // No comment document is passed here, as this test looks only at completion and status.
        QVERIFY(details.close(true, nullptr, &error));
        QCOMPARE(f.done(1), done);
        QCOMPARE(f.cell(TaskTable::Status, 1), status);
        // The percentage itself is kept in the ini file; the task table holds only the done state
        // and the status.
        QCOMPARE(readIni(f, "7").value("Details", "Complete"), QString::number(percent));
    }

    void shouldReadThePercentageOfAnOpenTaskFromItsIniFile()
    {
        TaskFixture f({{"Paint"}});
        f.set(TaskTable::Id, 1, QStringLiteral("7"));
        f.list->startup();
        IniFile ini;
        ini.setValue("Details", "Complete", "35");
        ini.setValue("Details", "Current Page", "1");
        // Saved before open, because that is when the percentage and the page are read. The stored
        // "35" becomes 35, and page "1" is the subtasks page.
        QVERIFY(ini.save(SubtaskTable::detailFile(f.folder.path(), "7")));
        TaskDetails details(*f.list, 1, f.folder.path());
        QString error;
        details.open();
        QCOMPARE(details.percent, 35);
        QCOMPARE(details.page, int(TaskDetails::SubtasksPage));
    }

    // A task without a usable id is given a drawn one when its details open. Until a save that id
    // lives only in the details object, so a cancel leaves neither the id nor any file behind.
    void shouldMakeANewIdPermanentOnlyOnSave_data()
    {
        QTest::addColumn<QString>("storedId");
        QTest::newRow("no ID") << QString();
        // The id becomes part of a file name, so text that is not a plain number is treated like a
        // missing id and replaced.
        QTest::newRow("an ID that is no number") << "../../settings/tasks";
    }
    void shouldMakeANewIdPermanentOnlyOnSave()
    {
        QFETCH(QString, storedId);
        TaskFixture f({{"Paint"}, {"Sand"}});
        f.set(TaskTable::Id, 1, storedId);
        // Occupies 500, which makes the first number drawn below a duplicate that has to be
        // skipped.
        f.set(TaskTable::Id, 2, QStringLiteral("500"));
        f.list->startup();
        QString error;
        {
            // The inner block ends this object's life before the second one is opened on the same
            // task.
            TaskDetails details(*f.list, 1, f.folder.path(), nullptr, drawFrom({500, 321}));
            details.open();
            QCOMPARE(details.id(), QStringLiteral("321")); // 500 is taken
            details.subtasks().replaceTable(oneSubtask(QStringLiteral("x")));
            QVERIFY(details.close(false, nullptr, &error));
        }
        // The old cell text returns unchanged, even when it was the unusable one.
        QCOMPARE(f.cell(TaskTable::Id, 1), storedId);
        // Not even an ini file may remain. A task with an id of its own does get its window state
        // written on a cancel, but here no permanent id exists to name the file.
        QVERIFY(QDir(f.folder.path()).entryList(QDir::Files).isEmpty());

        // A fresh draw: the cancelled 321 is not remembered, and 654 becomes permanent because
        // this time the details are saved.
        TaskDetails details(*f.list, 1, f.folder.path(), nullptr, drawFrom({654}));
        details.open();
        details.subtasks().replaceTable(oneSubtask(QStringLiteral("x")));
        QVERIFY(details.close(true, nullptr, &error));
        QCOMPARE(f.cell(TaskTable::Id, 1), QStringLiteral("654"));
        QVERIFY(QFile::exists(tbl(f, "654")));
    }

    // Clearing changes only the table in memory; the save then finds nothing worth keeping and
    // deletes the file, and the marker goes with it.
    void shouldDeleteTheSubtaskFileOfAClearedList()
    {
        TaskFixture f({{"Paint"}});
        f.set(TaskTable::Id, 1, QStringLiteral("9"));
        QVERIFY(GridFile::save(oneSubtask(QStringLiteral("Buy paint")), tbl(f, "9"), nullptr));
        f.list->startup();
        QCOMPARE(f.list->marker(1), int(TaskImages::SubtaskMarker));
        ScriptedDialogs dialogs;
        // Queued in advance because clearAll asks for confirmation.
        dialogs.messageAnswers << Dialogs::ResultYes;
        TaskDetails details(*f.list, 1, f.folder.path());
        QString error;
        details.open();
        QVERIFY(details.subtasks().clearAll());
        QVERIFY(details.close(true, nullptr, &error));
        QVERIFY(!QFile::exists(tbl(f, "9")));
        QCOMPARE(f.list->marker(1), -1);
    }

    void shouldOpenBesideASubtaskFileItCannotReadAndLeaveItAlone()
    {
        TaskFixture f({{"Paint"}});
        // The first line gives the column and row counts, here 50000 and 2, with no cells after
        // it. The load refuses this file, so there are no partial contents to show.
        writeSubtaskFile(f, QStringLiteral("9"), "50000,2\r\n");
        QFile file(tbl(f, "9"));
        f.list->startup();
        ScriptedDialogs dialogs;
        // The last argument is the folder for templates. This test uses none, so the subtask
        // folder serves for both.
        TcommentsForm form(*f.list, 1, f.folder.path(), f.folder.path());
        form.loadTask();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().icon, Dialogs::Warning);
        QVERIFY(dialogs.messages.first().content.startsWith(QStringLiteral("File contains no data or corrupt file ")));
        // With the view disabled, nothing can be typed into a list that does not reflect the file.
        QVERIFY(!form.subtaskView()->isEnabled());
        form.saveTask();
        // The bytes written above number nine: seven characters plus the line end. The same size
        // after saving shows that the empty list in memory neither replaced nor deleted the file.
        QCOMPARE(QFileInfo(file).size(), 9);
    }

    // A subtask file cut short: what it holds is shown, the user told, the original kept aside.
    void shouldReportADamagedSubtaskFileAndKeepItsOriginal()
    {
        TaskFixture f({{"Paint"}});
        GridTable subtasks = SubtaskTable::newTable();
        // Row 0 holds the headings, so two subtasks need three rows.
        subtasks.setRowCount(3);
        subtasks.setCell(TaskTable::columnByTitle(subtasks, SubtaskTable::Subtask), 1, QStringLiteral("Sand the door"));
        subtasks.setCell(TaskTable::columnByTitle(subtasks, SubtaskTable::Subtask), 2, QStringLiteral("Prime it"));
        QByteArray bytes = GridFile::serialize(subtasks);
        // Dropping the last five bytes ends the file early while its start stays readable, so this
        // counts as damage and not as a file that must be refused.
        bytes.chop(5);
        writeSubtaskFile(f, QStringLiteral("9"), bytes);
        f.list->startup();
        ScriptedDialogs dialogs;
        TcommentsForm form(*f.list, 1, f.folder.path(), f.folder.path());
        form.loadTask();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().title, QStringLiteral("Damaged Files"));
        QVERIFY2(dialogs.messages.first().content.contains(tbl(f, "9") + QStringLiteral(" was damaged")), qPrintable(dialogs.messages.first().content));
        // The copy lies beside the original, under the same name with a suffix that varies, so it
        // is found by pattern.
        const QStringList copies = QDir(QFileInfo(tbl(f, "9")).path()).entryList({QStringLiteral("9.tbl.damaged-*")});
        QCOMPARE(copies.size(), 1);
        QFile copy(QFileInfo(tbl(f, "9")).path() + QLatin1Char('/') + copies.first());
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // The copy must equal the cut-off bytes exactly, so that nothing is lost if the table is
        // later saved over the original.
        QCOMPARE(copy.readAll(), bytes);
        // Unlike a refused file, a damaged one stays editable with the rows that could be read.
        QVERIFY(form.subtaskView()->isEnabled());
        // Model row 0 is table row 1, because the heading row is not a row of the model.
        QCOMPARE(form.subtaskView()->model()->index(0, TaskTable::columnByTitle(subtasks, SubtaskTable::Subtask)).data().toString(),
                 QStringLiteral("Sand the door"));
    }

    void shouldCloseWithoutSavingOnEscapeAndSaveWithTheCloseBox_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape while typing") << true;
        QTest::newRow("close box") << false;
    }
    // The two ways out differ: Escape drops the typed comment, while closing the window saves it.
    void shouldCloseWithoutSavingOnEscapeAndSaveWithTheCloseBox()
    {
        QFETCH(bool, escape);
        TaskFixture f({{"Paint"}});
        f.set(TaskTable::Id, 1, QStringLiteral("3"));
        f.list->startup();
        TcommentsForm form(*f.list, 1, f.folder.path(), f.folder.path());
        form.loadTask();
        form.show();
        // Focus and key presses depend on an active window, so the test waits for it before
        // typing.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.commentEdit()->setFocus();
        QTest::keyClicks(form.commentEdit(), QStringLiteral("Note"));
        if (escape)
            QTest::keyClick(form.commentEdit(), Qt::Key_Escape);
        else
            form.close();
        // Keeps processing events until the window has gone, so the test does not rely on it being
        // hidden at once.
        QTRY_VERIFY(!form.isVisible());
        QCOMPARE(f.cell(TaskTable::Comments, 1).contains(QStringLiteral("Note")), !escape);
    }

    // Turning off the info bar and the percentage hides their fields, but the values behind them
    // must still go through a save unchanged.
    void shouldRememberTheSizeAndWriteHiddenFieldsBackUnchanged()
    {
        TaskFixture f({{"Paint", "Started", "20/03/2024"}});
        f.set(TaskTable::Id, 1, QStringLiteral("3"));
        f.set(TaskTable::EndDate, 1, QStringLiteral("22/03/2024"));
        f.option(Opt::TasksInfoBar, false);
        f.option(Opt::TasksPercentComplete, false);
        f.option(Opt::TasksShowDescription, true);
        // Only the width is stored, so the height of 313 checked below is the default.
        f.options.setValue(Opt::CommentsTasksWidth, 900);
        f.list->startup();
        QTemporaryDir templates;
        TcommentsForm form(*f.list, 1, f.folder.path(), templates.path());
        form.loadTask();
        QCOMPARE(form.windowTitle(), QStringLiteral("Paint"));
        QCOMPARE(form.width(), 900);
        QCOMPARE(form.height(), 313);
        // Uses isHidden because the form is never shown: isVisible would be false for any child,
        // while isHidden is true only for one hidden explicitly.
        QVERIFY(form.findChild<QWidget *>(QStringLiteral("panel_InfoBar"))->isHidden());
        QVERIFY(form.subtaskView()->isColumnHidden(SubtaskTable::PercentColumn));
        form.resize(1000, 400);
        form.saveTask();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // Saving stores the new size in the options, so the next window can open with it.
        QCOMPARE(f.options.intValue(Opt::CommentsTasksWidth), 1000);
        QCOMPARE(f.options.intValue(Opt::CommentsTasksHeight), 400);
        QCOMPARE(f.cell(TaskTable::Date, 1), QStringLiteral("20/03/2024"));
        QCOMPARE(f.cell(TaskTable::EndDate, 1), QStringLiteral("22/03/2024"));
        // A date that was empty stays empty, and is not filled with today's date.
        QCOMPARE(f.cell(TaskTable::StartDate, 1), QString());
        QCOMPARE(f.cell(TaskTable::Task, 1), QStringLiteral("Paint"));
    }

    // Follows a session through the window's own actions: add, tick, save as a template, clear,
    // load the template back, save.
    void shouldDriveSubtasksAndTemplatesFromTheWindow()
    {
        TaskFixture f({{""}});
        f.set(TaskTable::Id, 1, QStringLiteral("3"));
        f.list->startup();
        QTemporaryDir templates;
        ScriptedDialogs dialogs;
        TcommentsForm form(*f.list, 1, f.folder.path(), templates.path());
        form.loadTask();
        // With an empty subject there is no name to show, so the title falls back to this general
        // one.
        QCOMPARE(form.windowTitle(), QStringLiteral("Task Details"));
        form.showPage(TaskDetails::SubtasksPage);
        // The two toolbars swap with the page, so one is hidden while the other is not.
        QVERIFY(form.findChild<QWidget *>(QStringLiteral("toolbar"))->isHidden());
        QVERIFY(!form.findChild<QWidget *>(QStringLiteral("toolbar2"))->isHidden());

        SubtaskList &subtasks = form.details().subtasks();
        subtasks.table().setCell(1, 1, QStringLiteral("Sand"));
        form.addSubtask();
        subtasks.table().setCell(1, 2, QStringLiteral("Prime"));
        form.subtaskView()->selectRow(1);
        form.markSubtaskComplete();
        QVERIFY(subtasks.table().isChecked(0, 1));
        // The name is given without an extension. The template is loaded further down as
        // "shed.mrtg", so creating it must add the ending.
        dialogs.fileAnswers << templates.filePath(QStringLiteral("shed"));
        form.createSubtaskTemplate();

        dialogs.messageAnswers << Dialogs::ResultYes;
        // Clears whatever the current page shows, which here is the subtasks and not the comment.
        form.clearPage();
        QCOMPARE(dialogs.messages.last().title, QStringLiteral("Clear Subtasks"));
        // The heading row plus one empty subtask, which is as short as the table gets.
        QCOMPARE(subtasks.table().rowCount(), 2);

        // With this option off, loading a template keeps the ticked box but leaves the date cell
        // empty.
        f.option(Opt::TasksLoadDate, false);
        dialogs.fileAnswers << templates.filePath(QStringLiteral("shed.mrtg"));
        dialogs.messageAnswers << Dialogs::ResultYes;
        form.loadSubtaskTemplate();
        QCOMPARE(subtasks.table().rowCount(), 3);
        QVERIFY(subtasks.table().isChecked(0, 1));
        QCOMPARE(subtasks.table().cell(3, 1), QString());

        form.saveTask();
        const IniFile ini = readIni(f, "3");
        QCOMPARE(ini.value("Details", "Current Page"), QStringLiteral("1"));
        QVERIFY(QFile::exists(tbl(f, "3")));
    }

    void shouldClearTheCommentOnlyOnYes()
    {
        TaskFixture f({{"Paint"}});
        f.set(TaskTable::Id, 1, QStringLiteral("3"));
        f.set(TaskTable::Comments, 1, QStringLiteral("{\\rtf1 Keep me}"));
        f.list->startup();
        ScriptedDialogs dialogs;
        TcommentsForm form(*f.list, 1, f.folder.path(), f.folder.path());
        form.loadTask();
        QCOMPARE(form.commentEdit()->toPlainText(), QStringLiteral("Keep me"));
        // The first clear gets No and must keep the comment; the second gets Yes.
        dialogs.messageAnswers << Dialogs::ResultNo << Dialogs::ResultYes;
        form.clearPage();
        QCOMPARE(form.commentEdit()->toPlainText(), QStringLiteral("Keep me"));
        QCOMPARE(dialogs.messages.last().content, QStringLiteral("Are you sure you wish to clear the current comment?"));
        form.clearPage();
        QVERIFY(form.commentEdit()->document()->isEmpty());
    }
};

// The window tests need a full application with widgets, not just an event loop.
QTEST_MAIN(TestDetails)
#include "tst_details.moc"
