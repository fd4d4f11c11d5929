/*
 * Checks how the task list behaves when tasks are added, deleted, marked, hidden, edited,
 * coloured, undone and when columns move. A case fills a TaskFixture with rows, sets the options
 * it needs, calls startup and then acts, either on the list itself or through its grid model as a
 * view would. Results are mostly read back from the fixture's tables, which the list changes in
 * place, and otherwise from the model's roles or the undo stack. Options are set before startup
 * throughout.
 */
#include "tasks/TaskOptions.h"
#include "TaskFixture.h"
#include "support/TestMain.h"

#include "support/ScriptedDialogs.h"
#include "tasks/TaskGridModel.h"
#include "tasks/TaskImages.h"

#include <QDir>
#include <QFile>
#include <QUndoStack>
#include <QtTest>

namespace {

// The day the tests take as today. The clock has to be held at this date, or the cases that expect
// a stamped date and those that tell due from future tasks would fail.
const QString kToday = QStringLiteral("15/03/2024");

// Gives the table rows the list hides, in rising order. Row 0 holds the column titles and is
// skipped, so the first task is row 1.
QList<int> hiddenRows(const TaskFixture &f)
{
    QList<int> rows;
    for (int row = 1; row < f.tasks.rowCount(); ++row) {
        if (f.list->isHidden(row))
            rows.append(row);
    }
    return rows;
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once for
// each row with a fresh fixture.
class TestTaskList final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pinTestEnvironment(); }

    void shouldAddAnEmptyTaskStartedTodayAndSortItIn()
    {
        TaskFixture f({{"b"}, {"c"}});
        // Sorting by Task makes the place of the new row predictable: it has to go above "b" and
        // "c" instead of staying at the end.
        f.option(Opt::TasksSortColumn, f.col(TaskTable::Task));
        f.list->startup();
        f.list->addTask();
        // Three tasks and the title row.
        QCOMPARE(f.tasks.rowCount(), 4);
        // An empty Task sorts first.
        QCOMPARE(f.column(TaskTable::Task), (QStringList{"", "b", "c"}));
        QCOMPARE(f.cell(TaskTable::StartDate, 1), kToday);
        // The column with the tick boxes has a single space as its title. A new row needs a real
        // box there, unticked, and not just an empty cell.
        QVERIFY(f.tasks.hasCheckBox(f.col(QStringLiteral(" ")), 1));
        QVERIFY(!f.done(1));
        for (const QString &title : {QStringLiteral("Comments"), QStringLiteral("ID"), QStringLiteral("Date"), QStringLiteral("Status")})
            QVERIFY(f.cell(title, 1).isEmpty());
    }

    void shouldDeleteOnlyOnYes_data()
    {
        QTest::addColumn<bool>("prompt");
        QTest::addColumn<Dialogs::Result>("answer");
        QTest::addColumn<bool>("fromKey");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("yes") << true << Dialogs::ResultYes << false << true;
        QTest::newRow("no") << true << Dialogs::ResultNo << false << false;
        QTest::newRow("closed") << true << Dialogs::ResultCancel << false << false;
        QTest::newRow("key, yes") << true << Dialogs::ResultYes << true << true;
        // With the prompt off no dialog may appear, so the queued ResultNone must stay unused.
        // That is checked by counting the messages.
        QTest::newRow("no prompt") << false << Dialogs::ResultNone << false << true;
    }
    void shouldDeleteOnlyOnYes()
    {
        QFETCH(bool, prompt);
        QFETCH(Dialogs::Result, answer);
        QFETCH(bool, fromKey);
        QFETCH(bool, deleted);
        ScriptedDialogs dialogs;
        dialogs.messageAnswers.enqueue(answer);
        TaskFixture f({{"a"}, {"b"}});
        f.option(Opt::TasksDeletePrompt, prompt);
        f.list->startup();
        // The return value has to agree with what happened to the table, so a caller can tell a
        // refused deletion from a real one.
        QCOMPARE(f.list->deleteTask(1, fromKey ? TaskList::DeleteFrom::Key : TaskList::DeleteFrom::Command), deleted);
        QCOMPARE(f.column(TaskTable::Task), deleted ? QStringList({"b"}) : QStringList({"a", "b"}));
        QCOMPARE(dialogs.messages.size(), prompt ? 1 : 0);
        if (prompt) {
            const ScriptedDialogs::Message &m = dialogs.messages.first();
            QCOMPARE(m.title, QStringLiteral("Delete Task"));
            // The key and the command ask the same question and differ only in this instruction
            // line.
            QCOMPARE(m.instruction, fromKey ? QStringLiteral("Delete Selected Task") : QStringLiteral("Delete Task"));
            QCOMPARE(m.content, QStringLiteral("Are you sure you wish to delete the selected task?"));
            QCOMPARE(m.icon, Dialogs::Question);
            QCOMPARE(m.buttons, Dialogs::YesNo);
        }
    }

    // The list must keep at least one row to type in, so deleting the last task empties the row
    // and sets it up like a new one.
    void shouldClearTheOnlyTaskInsteadOfRemovingIt()
    {
        TaskFixture f({{"only", "Started", "01/03/2024", "Work", "High", true}});
        f.set(TaskTable::Comments, 1, QStringLiteral("{\\rtf1 note}"));
        f.set(TaskTable::Id, 1, QStringLiteral("77"));
        f.set(TaskTable::StartDate, 1, QStringLiteral("01/01/2024"));
        f.set(TaskTable::EndDate, 1, QStringLiteral("02/01/2024"));
        f.option(Opt::TasksDeletePrompt, false);
        f.list->startup();
        QVERIFY(f.list->deleteTask(1));
        // The title row and the cleared task.
        QCOMPARE(f.tasks.rowCount(), 2);
        for (int col = 0; col < f.tasks.colCount(); ++col) {
            // Every column but the start date must be empty. That covers the ID as well, so the
            // cleared row no longer points to the old task's subtasks.
            if (col != f.col(TaskTable::StartDate))
                QVERIFY2(f.tasks.cell(col, 1).isEmpty(), qPrintable(f.tasks.cell(col, 0)));
        }
        // The old start date, 01/01/2024, is replaced by today, just as for an added task.
        QCOMPARE(f.cell(TaskTable::StartDate, 1), kToday);
        QVERIFY(f.tasks.hasCheckBox(f.col(QStringLiteral(" ")), 1));
        QVERIFY(!f.done(1));
    }

    // What counts is the last visible task, not the last one in the table. Two rows exist here,
    // but the completed one is hidden, so removing "open" would leave the user with nothing on
    // screen.
    void shouldClearTheOnlyVisibleTaskWhenTheOthersAreHidden()
    {
        TaskFixture f({{"done", "", "", "", "", true}, {"open"}});
        f.option(Opt::TasksDeletePrompt, false);
        f.option(Opt::TasksHideCompleted, true);
        f.list->startup();
        QVERIFY(f.list->deleteTask(2));
        // The hidden task keeps its row and its text, and the row being deleted stays as an empty
        // one.
        QCOMPARE(f.column(TaskTable::Task), (QStringList{"done", ""}));
        QCOMPARE(hiddenRows(f), QList<int>{1});
    }

    // Change Date decides whether marking stamps today over the task's date. The date starts as
    // 20/03/2024, so a kept date and a stamped one can't be confused.
    void shouldMarkCompleteOrCancelled_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("changeDate");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("date");
        QTest::newRow("complete, date to today") << false << true << "Completed" << kToday;
        QTest::newRow("cancelled, date to today") << true << true << "Cancelled" << kToday;
        QTest::newRow("complete, date kept") << false << false << "Completed" << "20/03/2024";
    }
    void shouldMarkCompleteOrCancelled()
    {
        QFETCH(bool, cancelled);
        QFETCH(bool, changeDate);
        QFETCH(QString, status);
        QFETCH(QString, date);
        TaskFixture f({{"a", "Started", "20/03/2024"}});
        f.option(Opt::TasksChangeDate, changeDate);
        f.list->startup();
        // Marking is offered only while the task is open. It is checked again after markComplete,
        // when it must be off.
        QVERIFY(f.list->markEnabled(1));
        f.list->markComplete(1, cancelled);
        QVERIFY(f.done(1));
        QCOMPARE(f.cell(TaskTable::Status, 1), status);
        QCOMPARE(f.cell(TaskTable::Date, 1), date);
        QVERIFY(!f.list->markEnabled(1));
    }

    void shouldTickAndClearTheBox_data()
    {
        QTest::addColumn<bool>("changeDate");
        QTest::newRow("Change Date on") << true;
        QTest::newRow("Change Date off") << false;
    }
    void shouldTickAndClearTheBox()
    {
        QFETCH(bool, changeDate);
        TaskFixture f({{"a", "Started", "20/03/2024"}});
        f.option(Opt::TasksChangeDate, changeDate);
        f.list->startup();
        // Goes through the model with the check state role, the way a click in the view does, so
        // the box must have the same effects as the command.
        const QModelIndex box = f.list->model()->cellIndex(f.col(QStringLiteral(" ")), 1);
        QVERIFY(f.list->model()->setData(box, Qt::Checked, Qt::CheckStateRole));
        QVERIFY(f.done(1));
        QCOMPARE(f.cell(TaskTable::Status, 1), QStringLiteral("Completed"));
        QCOMPARE(f.cell(TaskTable::Date, 1), changeDate ? kToday : QStringLiteral("20/03/2024"));

        // Ticking may already have stamped today. Putting the old date back shows whether clearing
        // the box stamps it too.
        f.set(TaskTable::Date, 1, QStringLiteral("20/03/2024"));
        QVERIFY(f.list->model()->setData(box, Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(!f.done(1));
        // Clearing the box empties the status. It does not bring back "Started", which the task
        // had before it was ticked.
        QVERIFY(f.cell(TaskTable::Status, 1).isEmpty());
        QCOMPARE(f.cell(TaskTable::Date, 1), changeDate ? kToday : QStringLiteral("20/03/2024"));
        QVERIFY(f.list->markEnabled(1));
    }

    void shouldMarkDelayedWithoutTouchingTheBox()
    {
        TaskFixture f({{"a", "", "", "", "", true}, {"b"}});
        f.list->startup();
        f.list->markDelayed(1);
        f.list->markDelayed(2);
        QCOMPARE(f.column(TaskTable::Status), (QStringList{"Delayed", "Delayed"}));
        QVERIFY(f.done(1));
        QVERIFY(!f.done(2));
        // Both rows now say Delayed, but a ticked box outweighs the status when the row state is
        // worked out.
        QCOMPARE(f.list->rowState(1), TaskList::RowState::Done);
        QCOMPARE(f.list->rowState(2), TaskList::RowState::Delayed);
    }

    void shouldKeepOneTaskInViewWhenHidingAllCompleted()
    {
        TaskFixture f({{"a", "", "", "", "", true}, {"b", "", "", "", "", true}});
        f.list->startup();
        QSignalSpy hidden(f.list.get(), &TaskList::hideCompletedChanged);
        // Both tasks are complete, so hiding them would leave an empty view. The list adds a blank
        // task to keep one row visible.
        f.list->setHideCompleted(true);
        QCOMPARE(hidden.size(), 1);
        // The title row, the two hidden tasks and the added one.
        QCOMPARE(f.tasks.rowCount(), 4);
        QCOMPARE(f.list->visibleTaskCount(), 1);
        QCOMPARE(hiddenRows(f).size(), 2);
        // The blank task is looked for by its visibility, so the check does not depend on where it
        // was sorted in.
        for (int row = 1; row < f.tasks.rowCount(); ++row) {
            if (!f.list->isHidden(row)) {
                QVERIFY(f.cell(TaskTable::Task, row).isEmpty());
                QCOMPARE(f.cell(TaskTable::StartDate, row), kToday);
            }
        }
        f.list->setHideCompleted(false);
        QVERIFY(hiddenRows(f).isEmpty());
        // The added task is an ordinary row and stays when the others are shown again.
        QCOMPARE(f.tasks.rowCount(), 4);
    }

    void shouldHideATaskMarkedCompleteWhileHiding()
    {
        TaskFixture f({{"a"}, {"b"}});
        f.option(Opt::TasksHideCompleted, true);
        f.list->startup();
        QVERIFY(hiddenRows(f).isEmpty());
        // The row has to vanish at once, without the hide option being set again.
        f.list->markComplete(1);
        QCOMPARE(hiddenRows(f), QList<int>{1});
        QCOMPARE(f.tasks.rowCount(), 3); // hidden, never removed: it is saved like every other task
    }

    // Typed text is looked up without regard to case. A match stores the list's own spelling, and
    // anything else is stored as typed and added to the list. Empty text follows the same rule, so
    // the outcome depends on whether the list already has an empty entry: the categories do, the
    // priorities don't.
    void shouldTakeTheListsSpellingOrGrowTheList_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("appended");
        QTest::newRow("priority in lower case") << "Priority" << "high" << "High" << false;
        QTest::newRow("new priority") << "Priority" << "Urgent" << "Urgent" << true;
        QTest::newRow("status in upper case") << "Status" << "STARTED" << "Started" << false;
        QTest::newRow("empty category matches the empty entry") << "Category" << "" << "" << false;
        QTest::newRow("empty priority adds an empty entry") << "Priority" << "" << "" << true;
        QTest::newRow("new category") << "Category" << "Garden" << "Garden" << true;
    }
    void shouldTakeTheListsSpellingOrGrowTheList()
    {
        QFETCH(QString, title);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, appended);
        // Status, category and priority all start as "x", so every typed value is a real change,
        // even the empty one.
        TaskFixture f({{"a", "x", "", "x", "x"}});
        f.list->startup();
        TaskCustomList *list = f.list->listFor(f.col(title));
        QVERIFY(list);
        const int before = list->entryCount();
        QVERIFY(f.list->model()->setData(f.list->model()->cellIndex(f.col(title), 1), typed));
        QCOMPARE(f.cell(title, 1), stored);
        QCOMPARE(list->entryCount(), before + (appended ? 1 : 0));
        if (appended) {
            // Entries count from 1, so the entry count is also the number of the last one, where
            // the new name must be. It starts with icon 0.
            QCOMPARE(list->name(list->entryCount()), typed);
            QCOMPARE(list->iconText(list->entryCount()), QStringLiteral("0"));
        }
    }

    // The rows fix the order in which the rules apply: done comes before due, and due before
    // delayed. A task dated today is already due, and a date that can't be read counts as no date,
    // so "2024.03.01" is neither due nor overdue.
    void shouldColourRowsByState_data()
    {
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("state");
        QTest::newRow("due today") << false << kToday << "" << int(TaskList::RowState::Due);
        QTest::newRow("overdue") << false << "01/01/2024" << "" << int(TaskList::RowState::Due);
        QTest::newRow("overdue but done") << true << "01/01/2024" << "" << int(TaskList::RowState::Done);
        QTest::newRow("delayed, future") << false << "20/03/2024" << "Delayed" << int(TaskList::RowState::Delayed);
        QTest::newRow("delayed and due") << false << "01/03/2024" << "Delayed" << int(TaskList::RowState::Due);
        QTest::newRow("date not readable") << false << "2024.03.01" << "" << int(TaskList::RowState::Normal);
        QTest::newRow("future") << false << "16/03/2024" << "" << int(TaskList::RowState::Normal);
    }
    void shouldColourRowsByState()
    {
        QFETCH(bool, done);
        QFETCH(QString, date);
        QFETCH(QString, status);
        QFETCH(int, state);
        TaskFixture f({{"a", status, date, "", "", done}});
        f.list->startup();
        QCOMPARE(int(f.list->rowState(1)), state);
        const QModelIndex cell = f.list->model()->cellIndex(f.col(TaskTable::Task), 1);
        const QColor colour = cell.data(Qt::ForegroundRole).value<QColor>();
        switch (TaskList::RowState(state)) {
        // Done and delayed rows share the same grey, so the italic font is all that tells them
        // apart.
        case TaskList::RowState::Done:
            QCOMPARE(colour, QColor(0xC0, 0xC0, 0xC0));
            QVERIFY(cell.data(Qt::FontRole).value<QFont>().italic());
            break;
        case TaskList::RowState::Due:
            QCOMPARE(colour, QColor(0xFF, 0, 0));
            break;
        case TaskList::RowState::Delayed:
            QCOMPARE(colour, QColor(0xC0, 0xC0, 0xC0));
            QVERIFY(!cell.data(Qt::FontRole).value<QFont>().italic());
            break;
        case TaskList::RowState::Normal:
            // An invalid colour means the model gives none, which leaves the view to use its
            // normal text colour.
            QVERIFY(!colour.isValid());
            break;
        }
    }

    // The last column is the expected icon number, with -1 for none. A delayed task shows the
    // greyed copy, which is the next number: High is 24 and becomes 25. Icon 0 counts as an icon
    // only with Blank Icon on. An unknown entry, a field that is not a number, empty text or a
    // switched-off column all give -1.
    void shouldApplyTheIconRule_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("blankIcon");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("icon");
        QTest::newRow("priority") << "Priority" << "high" << "" << true << true << 24;
        QTest::newRow("priority, delayed: greyed copy") << "Priority" << "High" << "Delayed" << true << true << 25;
        QTest::newRow("category, delayed") << "Category" << "Work" << "Delayed" << true << true << 83;
        QTest::newRow("status delayed itself") << "Status" << "Delayed" << "Delayed" << true << true << 37;
        QTest::newRow("icon 0 with Blank Icon") << "Category" << "Zero" << "" << true << true << 0;
        QTest::newRow("icon 0 without Blank Icon") << "Category" << "Zero" << "" << false << true << -1;
        QTest::newRow("no such entry") << "Priority" << "Whenever" << "" << true << true << -1;
        QTest::newRow("icon field not a number") << "Category" << "Odd" << "" << true << true << -1;
        QTest::newRow("icons switched off") << "Priority" << "High" << "" << true << false << -1;
        QTest::newRow("empty text") << "Priority" << "" << "" << true << true << -1;
    }
    void shouldApplyTheIconRule()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, status);
        QFETCH(bool, blankIcon);
        QFETCH(bool, shown);
        QFETCH(int, icon);
        TaskFixture f({{"a", status}});
        // Two categories are added for the special cases, one with icon 0 and one whose icon field
        // is no number. Column 0 holds the icon and column 1 the name. Both rows are counted from
        // the end, so the fixture's own entries can change freely.
        f.categories.setRowCount(f.categories.rowCount() + 2);
        f.categories.setCell(0, f.categories.rowCount() - 2, QStringLiteral("0"));
        f.categories.setCell(1, f.categories.rowCount() - 2, QStringLiteral("Zero"));
        f.categories.setCell(0, f.categories.rowCount() - 1, QStringLiteral("abc"));
        f.categories.setCell(1, f.categories.rowCount() - 1, QStringLiteral("Odd"));
        f.set(title, 1, text);
        f.option(Opt::TasksBlankIcon, blankIcon);
        // Each of the three columns has its own switch for icons, so the option has to be picked
        // to suit the column under test.
        const OptionKey option = title == QLatin1String("Priority") ? Opt::TasksShowImages
            : title == QLatin1String("Status")                     ? Opt::TasksShowImagesStatus
                                                                    : Opt::TasksShowImagesCategory;
        f.option(option, shown);
        f.list->startup();
        const QModelIndex cell = f.list->model()->cellIndex(f.col(title), 1);
        QCOMPARE(cell.data(TaskGridModel::IconNumberRole).toInt(), icon);
        // The picture must follow the number: icon 0 still gives a decoration, while -1 gives
        // none.
        QCOMPARE(cell.data(Qt::DecorationRole).isValid(), icon >= 0);
    }

    void shouldBringNormalIconsBackWhenNoLongerDelayed()
    {
        TaskFixture f({{"a", "Delayed", "", "Work", "High"}});
        f.list->startup();
        const QModelIndex priority = f.list->model()->cellIndex(f.col(TaskTable::Priority), 1);
        QCOMPARE(priority.data(TaskGridModel::IconNumberRole).toInt(), 25);
        // Set up only now, so that the signals it records come from the edit below and not from
        // startup.
        QSignalSpy changed(f.list->model(), &QAbstractItemModel::dataChanged);
        // The edit is to Status, but the icon that has to change is in Priority, because the
        // greyed copy depends on the row's status.
        f.list->editCell(f.col(TaskTable::Status), 1, QStringLiteral("started"));
        QCOMPARE(f.cell(TaskTable::Status, 1), QStringLiteral("Started"));
        QCOMPARE(priority.data(TaskGridModel::IconNumberRole).toInt(), 24);
        // The whole row is repainted, not just the edited cell.
        QVERIFY(std::any_of(changed.begin(), changed.end(), [&](const QList<QVariant> &args) {
            return args.at(0).toModelIndex().column() == 0 && args.at(1).toModelIndex().column() == f.tasks.colCount() - 1;
        }));
    }

    // The marker combines two facts about a row, whether it has a comment and whether it has a
    // subtask file, and -1 stands for no marker.
    void shouldMarkCommentsAndSubtasks()
    {
        TaskFixture f({{"with comment"}, {""}, {"with subtasks"}, {"with both"}, {"plain"}});
        f.set(TaskTable::Comments, 1, QStringLiteral("{\\rtf1 x}"));
        f.set(TaskTable::Comments, 2, QStringLiteral("{\\rtf1 x}"));
        f.set(TaskTable::Id, 3, QStringLiteral("12"));
        f.set(TaskTable::Id, 4, QStringLiteral("13"));
        f.set(TaskTable::Comments, 4, QStringLiteral("{\\rtf1 x}"));
        f.set(TaskTable::Id, 5, QStringLiteral("14")); // an ID without a file
        // Opening the files for writing creates them, and they stay empty. It is enough that a
        // file named after the ID exists; its content plays no part in the marker.
        for (const char *name : {"12.tbl", "13.tbl"}) {
            QFile file(f.folder.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        f.list->startup();
        QCOMPARE(f.list->marker(1), int(TaskImages::CommentMarker));
        QCOMPARE(f.list->marker(2), -1); // a comment needs a subject to show its marker
        QCOMPARE(f.list->marker(3), int(TaskImages::SubtaskMarker));
        QCOMPARE(f.list->marker(4), int(TaskImages::BothMarker));
        QCOMPARE(f.list->marker(5), -1);
    }

    void shouldHintTheLongDateOnDateCellsOnly()
    {
        TaskFixture f({{"a", "", "15/03/2024"}, {"b", "", "soon"}});
        f.list->startup();
        QCOMPARE(f.list->hint(f.col(TaskTable::Date), 1), QStringLiteral("Friday, 15 March 2024"));
        // Text that is no date gives no hint, even in the date column.
        QVERIFY(f.list->hint(f.col(TaskTable::Date), 2).isEmpty());
        QVERIFY(f.list->hint(f.col(TaskTable::Task), 1).isEmpty());
    }

    void shouldUndoAndRedoAnEdit()
    {
        TaskFixture f({{"a", "", "", "", "Low"}, {"b"}});
        f.list->startup();
        f.list->editCell(f.col(TaskTable::Task), 1, QStringLiteral("renamed"));
        f.list->markComplete(2);
        // Marking a task changes the box and the status together, yet it must count as a single
        // step.
        QCOMPARE(f.list->undoStack()->count(), 2);
        // The latest change goes back first, so the first undo touches row 2 and leaves the new
        // name in row 1 alone.
        f.list->undo();
        QVERIFY(!f.done(2));
        f.list->undo();
        QCOMPARE(f.cell(TaskTable::Task, 1), QStringLiteral("a"));
        // Undo has to bring back the box along with the text, or the row could no longer be
        // ticked.
        QVERIFY(f.tasks.hasCheckBox(f.col(QStringLiteral(" ")), 1));
        f.list->redo();
        QCOMPARE(f.cell(TaskTable::Task, 1), QStringLiteral("renamed"));
        f.list->redo();
        QVERIFY(f.done(2));
    }

    // Makes more edits than the stack holds, to show that the oldest steps are dropped and the
    // newest kept.
    void shouldKeepAHundredLevelsOfUndo()
    {
        TaskFixture f({{"0"}});
        f.list->startup();
        for (int i = 1; i <= 120; ++i)
            f.list->editCell(f.col(TaskTable::Task), 1, QString::number(i));
        QCOMPARE(f.list->undoStack()->count(), 100);
        while (f.list->undoStack()->canUndo())
            f.list->undo();
        // Of 120 edits the last 100 can be undone, those that wrote 21 to 120. Undoing the one
        // that wrote 21 leaves "20", and the original "0" is out of reach.
        QCOMPARE(f.cell(TaskTable::Task, 1), QStringLiteral("20"));
    }

    void shouldMoveVisibleColumnsOnlyAndKeepTheSortColumn()
    {
        TaskFixture f({{"a"}});
        const int task = f.col(TaskTable::Task);
        f.option(Opt::TasksSortColumn, task);
        f.list->startup();
        QVERIFY(!f.list->moveColumn(task, 2)); // into the fixed columns
        // The other direction is refused as well: a fixed column can't be moved out among the
        // visible ones.
        QVERIFY(!f.list->moveColumn(1, task));
        QVERIFY(f.list->moveColumn(task, 9));
        QCOMPARE(f.col(TaskTable::Task), 9);
        // The sort column is stored as a position, so it has to follow the column it means.
        // Otherwise the list would go on sorting by whatever column took the old place.
        QCOMPARE(f.list->sortColumn(), 9);
        // The saved option must move along too, or the next start would sort by the wrong column.
        QCOMPARE(f.options.intValue(Opt::TasksSortColumn), 9);
        // The width belongs to the column and travels with it to the new position.
        QCOMPARE(f.tasks.colWidth(9), 360);
    }
};

QTEST_GUILESS_MAIN(TestTaskList)
#include "tst_tasklist.moc"
