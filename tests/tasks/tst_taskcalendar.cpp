/*
 * Checks how task lists go out to iCalendar text and come back. A list that is written and read
 * again must match, to-dos as other programs write them must land in the right columns, and a
 * damaged file must give an error and no tasks. The cases build a TaskFixture, pass its three
 * lists to TaskCalendar::read and look at the Import it fills. One case hands that Import on to
 * importTasks, where it reaches the task table and the folder, and then undoes it.
 */
#include "TaskFixture.h"

#include "tasks/SubtaskTable.h"
#include "tasks/TaskCalendar.h"

#include "core/GridFile.h"
#include "richtext/RtfPlainText.h"
#include "support/TestMain.h"

#include <QTest>
#include <QUndoStack>

#include <ctime>

namespace {

// The braces fill Lists by position, so this order has to follow the one in its declaration:
// priorities, statuses, categories.
TaskCalendar::Lists listsOf(const TaskFixture &f)
{
    return {f.priorities, f.statuses, f.categories};
}

} // namespace

// Qt Test runs initTestCase once and then each other slot as a case. Every case builds its own
// fixture, so none relies on what another left behind.
class TestTaskCalendar final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "Europe/London");
        // The C library keeps the zone it has read, so it must be told to read TZ again after the
        // change.
        tzset();
        pinTestEnvironment("en_GB");
    }

    // Every status the format has, each priority, dates, comments and subtasks come back as they were.
    void exportedTasksComeBackAsTheyWere()
    {
        // The fields are task, status, date, category, priority and done. The first title holds a
        // semicolon and a comma, which iCalendar text has to escape, and the second a character
        // that takes three bytes in UTF-8. Empty fields are there to prove that they stay empty.
        TaskFixture f({{"Plan the trip; book, pay", "Not Started", "20/03/2024", "Personal", "Critical"},
                       {"Write report ✓", "Started", "01/04/2024", "Work", "High"},
                       {"Old chore", "Completed", "10/03/2024", "", "Medium", true},
                       {"Dropped idea", "Cancelled", "", "Projects", "Normal", true},
                       {"No status", "", "", "", "Low"}});
        f.list->startup();
        f.set(TaskTable::Comments, 1, RtfPlainText::toCell(QStringLiteral("Line one, with comma; semicolon\nZweite Zeile äöü")));
        f.set(TaskTable::StartDate, 2, QStringLiteral("02/03/2024"));
        f.set(TaskTable::EndDate, 3, QStringLiteral("12/03/2024"));
        // The ID ties a task to its subtasks, because the table file saved below is named from it.
        // The other four tasks get none, so all subtasks counted in the summary belong to this
        // one.
        f.set(TaskTable::Id, 1, QStringLiteral("4711"));
        GridTable subtasks = SubtaskTable::newTable();
        // The subtasks go into rows 1 and 2, and row 0 is not one of them, so two subtasks need
        // three rows.
        subtasks.setRowCount(3);
        subtasks.setCheckBox(0, 1, true);
        subtasks.setCell(1, 1, QStringLiteral("Book flights"));
        subtasks.setCell(3, 1, QStringLiteral("18/03/2024"));
        subtasks.setCell(SubtaskTable::PercentColumn, 1, QStringLiteral("100"));
        subtasks.setCheckBox(0, 2, false);
        subtasks.setCell(1, 2, QStringLiteral("Hotel"));
        subtasks.setCell(2, 2, QStringLiteral("Personal"));
        QString error;
        QVERIFY(GridFile::save(subtasks, SubtaskTable::tableFile(f.folder.path(), QStringLiteral("4711")), &error));

        // The subtasks are not passed in. Only the folder is, so their table has to be on disk
        // before this call.
        const QByteArray file = TaskCalendar::write(f.tasks, listsOf(f), f.folder.path());
        TaskCalendar::Import import;
        QVERIFY2(TaskCalendar::read(file, listsOf(f), &import, &error), qPrintable(error));
        QCOMPARE(TaskCalendar::summary(import), QStringLiteral("5 tasks with 2 subtasks"));
        // Imported tasks count from 0 and table rows from 1: import.tasks[0] is compared with row
        // 1.
        for (int i = 0; i < 5; ++i) {
            const TaskCalendar::Task &task = import.tasks[i];
            for (const QLatin1String title : {TaskTable::Task, TaskTable::Status, TaskTable::Date, TaskTable::Category, TaskTable::Priority,
                                              TaskTable::StartDate, TaskTable::EndDate})
                QCOMPARE(task.cells.value(title), f.cell(title, i + 1));
            QCOMPARE(task.complete, f.done(i + 1));
        }
        // Compared as plain text, so the rich text around it may differ as long as the words and
        // the line break survive.
        QCOMPARE(RtfPlainText::fromCell(import.tasks[0].cells.value(TaskTable::Comments)),
                 QStringLiteral("Line one, with comma; semicolon\nZweite Zeile äöü"));
        const QList<TaskCalendar::Subtask> &read = import.tasks[0].subtasks;
        QCOMPARE(read.size(), 2);
        QCOMPARE(read[0].text, QStringLiteral("Book flights"));
        QCOMPARE(read[0].date, QStringLiteral("18/03/2024"));
        QCOMPARE(read[0].percent, QStringLiteral("100"));
        QVERIFY(read[0].complete);
        QCOMPARE(read[1].category, QStringLiteral("Personal"));
        QVERIFY(!read[1].complete);
    }

    void toDosOfOtherProgramsImport()
    {
        // The doubled backslash in the description puts a single one into the file, which makes
        // the semicolon after it an escaped character of the text.
        const QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Mozilla.org/NONSGML Mozilla Calendar V1.1//EN\r\n"
                                // Thunderbird: in progress, highest priority, due at a time in UTC.
                                "BEGIN:VTODO\r\nUID:tb-1\r\nSUMMARY:Tax return\r\nSTATUS:IN-PROCESS\r\nPRIORITY:1\r\nPERCENT-COMPLETE:40\r\n"
                                "DUE:20240430T233000Z\r\nCATEGORIES:Work\r\nEND:VTODO\r\n"
                                // Evolution: done, with the moment it was.
                                "BEGIN:VTODO\r\nUID:ev-1\r\nSUMMARY:Renew passport\r\nSTATUS:COMPLETED\r\nCOMPLETED:20240301T101500Z\r\n"
                                "DTSTART;VALUE=DATE:20240201\r\nPRIORITY:9\r\nCATEGORIES:Errands\r\nDESCRIPTION:Photo booth\\; form B\r\nEND:VTODO\r\n"
                                // KOrganizer: a task with a child and a grandchild.
                                "BEGIN:VTODO\r\nUID:ko-1\r\nSUMMARY:Move house\r\nEND:VTODO\r\n"
                                "BEGIN:VTODO\r\nUID:ko-2\r\nRELATED-TO:ko-1\r\nSUMMARY:Pack books\r\nPERCENT-COMPLETE:100\r\nEND:VTODO\r\n"
                                "BEGIN:VTODO\r\nUID:ko-3\r\nRELATED-TO;RELTYPE=PARENT:ko-2\r\nSUMMARY:Buy boxes\r\nDUE;VALUE=DATE:20240320\r\nEND:VTODO\r\n"
                                "END:VCALENDAR\r\n";
        TaskFixture f;
        TaskCalendar::Import import;
        QString error;
        QVERIFY2(TaskCalendar::read(file, listsOf(f), &import, &error), qPrintable(error));
        // Five to-dos are read, but ko-2 and ko-3 each name a parent, so they count as subtasks
        // and three tasks remain.
        QCOMPARE(TaskCalendar::summary(import), QStringLiteral("3 tasks with 2 subtasks"));
        const TaskCalendar::Task &tax = import.tasks[0];
        QCOMPARE(tax.cells.value(TaskTable::Status), QStringLiteral("Started"));
        QCOMPARE(tax.cells.value(TaskTable::Priority), QStringLiteral("Critical"));
        QCOMPARE(tax.cells.value(TaskTable::Category), QStringLiteral("Work"));
        // 23:30 UTC on 30 April is 1 May in London.
        QCOMPARE(tax.cells.value(TaskTable::Date), QStringLiteral("01/05/2024"));
        QVERIFY(!tax.complete);
        const TaskCalendar::Task &passport = import.tasks[1];
        QVERIFY(passport.complete);
        QCOMPARE(passport.cells.value(TaskTable::Status), QStringLiteral("Completed"));
        QCOMPARE(passport.cells.value(TaskTable::Priority), QStringLiteral("Low"));
        QCOMPARE(passport.cells.value(TaskTable::StartDate), QStringLiteral("01/02/2024"));
        // The end date comes from the COMPLETED moment. London is on UTC on 1 March, so 10:15
        // stays on the same day.
        QCOMPARE(passport.cells.value(TaskTable::EndDate), QStringLiteral("01/03/2024"));
        QCOMPARE(passport.cells.value(TaskTable::Category), QString());
        // Errands does not become the category. It is kept as a line below the description, so
        // nothing from the file is lost.
        QCOMPARE(RtfPlainText::fromCell(passport.cells.value(TaskTable::Comments)), QStringLiteral("Photo booth; form B\n\nCategories: Errands"));
        const TaskCalendar::Task &move = import.tasks[2];
        // Subtasks have one level only. The grandchild ko-3 hangs from ko-2 in the file but ends
        // up beside it under ko-1, in file order.
        QCOMPARE(move.subtasks.size(), 2);
        QCOMPARE(move.subtasks[0].text, QStringLiteral("Pack books"));
        QVERIFY(move.subtasks[0].complete);
        QCOMPARE(move.subtasks[1].date, QStringLiteral("20/03/2024"));
    }

    // One undo step takes the whole import back; the empty row of an empty list is used first.
    // A task has no repeat: a repeating to-do comes in once, and the question says so by name.
    void aRepeatingToDoIsNamedInTheSummary()
    {
        const QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                "BEGIN:VTODO\r\nUID:r-1\r\nSUMMARY:Water the plants\r\nDUE;VALUE=DATE:20240105\r\nRRULE:FREQ=WEEKLY\r\nEND:VTODO\r\n"
                                "BEGIN:VTODO\r\nUID:r-2\r\nSUMMARY:Buy milk\r\nEND:VTODO\r\n"
                                "END:VCALENDAR\r\n";
        TaskFixture f;
        TaskCalendar::Import import;
        QString error;
        QVERIFY2(TaskCalendar::read(file, listsOf(f), &import, &error), qPrintable(error));
        // The whole text is compared, line breaks included. Both tasks are counted first, and then
        // only the one with the RRULE is listed by title.
        QCOMPARE(TaskCalendar::summary(import), QStringLiteral("2 tasks\n\r\n\rNot kept as the file has them:\n\r"
                                                               "1 task: repeat rule not kept, first date only: \"Water the plants\"."));
    }

    void anImportIsOneUndoStep()
    {
        TaskFixture f;
        const QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                "BEGIN:VTODO\r\nUID:1\r\nSUMMARY:First\r\nEND:VTODO\r\n"
                                "BEGIN:VTODO\r\nUID:2\r\nSUMMARY:Second\r\nEND:VTODO\r\n"
                                "BEGIN:VTODO\r\nUID:3\r\nRELATED-TO:2\r\nSUMMARY:Part\r\nEND:VTODO\r\n"
                                "END:VCALENDAR\r\n";
        TaskCalendar::Import import;
        QString error;
        QVERIFY(TaskCalendar::read(file, listsOf(f), &import, &error));
        const GridTable before = f.tasks;
        QVERIFY(f.list->importTasks(import, &error));
        // Two names and no blank one show that the empty row was filled and not left above the new
        // tasks.
        QCOMPARE(f.column(TaskTable::Task), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
        // The third to-do is related to UID 2, so it is the second task that must have been given
        // an ID to name its subtask file.
        const QString id = f.cell(TaskTable::Id, 2);
        QVERIFY(!id.isEmpty());
        GridTable subtasks;
        QVERIFY(GridFile::load(subtasks, SubtaskTable::tableFile(f.folder.path(), id), &error));
        QCOMPARE(subtasks.cell(1, 1), QStringLiteral("Part"));
        QCOMPARE(f.list->undoStack()->count(), 1);
        f.list->undo();
        // Compares the whole table with the copy taken before the import, not just the titles. The
        // subtask file is not looked at again.
        QVERIFY(f.tasks == before);
    }

    void aDamagedFileReadsNothing()
    {
        TaskFixture f;
        TaskCalendar::Import import;
        QString error;
        QVERIFY(!TaskCalendar::read("BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:A\r\nDUE:2024-05-01\r\nEND:VTODO\r\nEND:VCALENDAR\r\n", listsOf(f), &import, &error));
        QVERIFY2(error.startsWith(QStringLiteral("Line 4: the date")), qPrintable(error));
        // The title was read before the bad date, yet no half-read task may be left in the result.
        QVERIFY(import.tasks.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTaskCalendar)
#include "tst_taskcalendar.moc"
