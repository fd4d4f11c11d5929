// The Tasks page as a user drives it in the main window: mouse clicks and keys
// (with the text X11 sends) on the real widgets, modal windows answered as they open.
#include "tasks/TaskOptions.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/GridFile.h"
#include "richtext/SpellDictionary.h"
#include "shell/TmainForm.h"
#include "support/DialogDriver.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "tasks/SubtaskTable.h"
#include "tasks/TaskGridModel.h"
#include "tasks/TaskImages.h"
#include "tasks/TaskTable.h"
#include "tasks/widgets/TaskTableView.h"
#include "tasks/widgets/TcommentsForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QDialog>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include <functional>
#include <optional>

namespace {

// One row of the task list that seed() writes to the file. The members after the task text have
// defaults, so a test names just the leading ones it needs, as in {"A"} or {"Report", false,
// "77"}. The date is text as the cell holds it, not a QDate. The cells are written after the named
// members, so an entry under the Date column's title replaces the date given here.
struct Seed {
    QString task;
    bool done = false;
    QString id = {};
    QString date = {};
    QMap<QString, QString> cells = {}; // by column title
};

// The day the clock is fixed to in init(). Expected start dates such as "10/03/2027" are this date
// in the day-first form, so changing it means changing those texts too.
const QDate kToday(2027, 3, 10);

// The active window stands in when no widget has the focus. With neither, the result is null,
// which type() checks before it sends a character.
QWidget *focused()
{
    return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
}

// Each character as its own key press, sent where the keyboard focus is.
void type(const QString &text)
{
    // The focus is asked for again at each character, because the first one typed on a cell opens
    // an editor that takes the focus: of "Zulu", the table gets the "Z" and the editor gets "ulu".
    // The check returns from this helper alone; the calling test runs on, already marked as
    // failed.
    for (const QChar c : text) {
        QVERIFY(focused());
        QTest::keyClick(focused(), c.toLatin1());
    }
}

// The text is given apart from the key code because a control key has its own: Ctrl+Z comes with
// character 0x1a and Escape with 0x1b. Leaving it out sends the key with no text, as the calls for
// F2, End and Insert do.
void key(Qt::Key code, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
{
    QTest::sendKeyEvent(QTest::Click, focused(), code, text, mods);
}

// Return ends a cell edit; the table takes the text in once the event loop turns.
void enter()
{
    key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::processEvents();
}

void cancelDialog(QDialog *dialog)
{
    dialog->reject();
}

// Finds the action by object name below the given root, then clicks the button a tool bar made for
// it, so the click travels the same way as the user's. The first tool bar holding the action is
// used. An action that exists but sits in no tool bar fails the test rather than being skipped.
void clickAction(QWidget *root, const char *name)
{
    auto *action = root->findChild<QAction *>(QLatin1String(name));
    QVERIFY2(action, name);
    for (QToolBar *bar : root->findChildren<QToolBar *>()) {
        if (QWidget *button = bar->widgetForAction(action)) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    QFAIL(name);
}

} // namespace

// Each test writes its task list with seed(), starts the program with openTasks() and then works
// through the click and key helpers. Seeding has to come first, since the window reads the file as
// it starts. Rows are counted as in the GridTable: row 0 holds the titles and tasks begin at 1,
// while the view's model begins at 0, so the helpers convert by one. A row number is good only
// until the next sort, which is why tests look tasks up again by name with rowOf().
class TestTasksWindow final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test calls init() before each data row as well as before each plain test, so no row
        // sees the settings or the window of the one before it.
        m_fx.emplace();
        Clock::setFixed(QDateTime(kToday, QTime(9, 0)));
    }

    void cleanup() { m_fx.reset(); }

    // The user sorts by a column, changes "Alpha" so that it belongs after "Mike", then
    // clicks "Mike": the table re-sorts under the pointer, and whatever the page does
    // next acts on the task that is highlighted, which is the one clicked.
    void commandsActOnTheHighlightedTaskAfterAReSort_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("alphaValue"); // "Alpha"'s value, then "Mike"'s
        QTest::addColumn<QString>("mikeValue");
        QTest::addColumn<QString>("typed");      // into "Alpha"'s cell; empty ticks its box
        QTest::addColumn<QString>("command");
        struct Column {
            const char *title, *alpha, *mike, *typed;
        };
        const Column columns[] = {
            {"Task", "Alpha", "Mike", "Zulu"},      {"Status", "", "Pending", "S"},   // "Started"
            {"Date", "01/04/2027", "01/05/2027", "01062027"}, {"Category", "", "Personal", "W"}, // "Work"
            {"Priority", "", "Normal", "L"},        {" ", "", "", ""},                 // the box
        };
        // Six columns with four commands each give 24 rows, named like "Date, Delete" or "box,
        // Ctrl+Z". A command added here needs its own branch in the test, because whatever is not
        // matched there is handled as Ctrl+Z.
        for (const Column &c : columns) {
            for (const char *command : {"Delete", "View Details", "Mark as Complete", "Ctrl+Z"})
                QTest::addRow("%s, %s", *c.title == ' ' ? "box" : c.title, command)
                    << QString::fromLatin1(c.title) << QString::fromLatin1(c.alpha) << QString::fromLatin1(c.mike) << QString::fromLatin1(c.typed)
                    << QString::fromLatin1(command);
        }
    }

    void commandsActOnTheHighlightedTaskAfterAReSort()
    {
        QFETCH(QString, column);
        QFETCH(QString, alphaValue);
        QFETCH(QString, mikeValue);
        QFETCH(QString, typed);
        QFETCH(QString, command);
        ScriptedDialogs dialogs;
        const bool box = column == QLatin1String(" ");
        const bool taskColumn = column == QLatin1String(TaskTable::Task);
        Seed alpha{QStringLiteral("Alpha")};
        Seed mike{QStringLiteral("Mike")};
        // The box and the Task column need no extra cells: the first is changed by a click, and
        // the second already differs through the names "Alpha" and "Mike".
        if (!box && !taskColumn) {
            alpha.cells.insert(column, alphaValue);
            mike.cells.insert(column, mikeValue);
        }
        seed({alpha, mike});
        openTasks();
        // The box column is located by completionColumn() rather than by its blank title, and then
        // goes to the clickHeader() overload that takes a column number.
        const int sortColumn = box ? TaskTable::completionColumn(tasks()) : col(column);
        clickHeader(sortColumn);
        QCOMPARE(rowOf(QStringLiteral("Alpha")), 1);

        // "Alpha" now belongs after "Mike"; the table keeps its order while it is the current task.
        const QString edited = taskColumn ? typed : QStringLiteral("Alpha");
        if (box) {
            clickBox(1);
        } else {
            clickCell(1, column);
            type(typed);
            enter();
        }
        QCOMPARE(rowOf(edited), 1);
        // Makes sure the edit really arrived before the re-sort is tried. The typed "S" or "W" is
        // completed to a longer entry, so the check is that the old value has gone, not that the
        // typed text is there.
        if (box)
            QVERIFY(TaskTable::isComplete(tasks(), 1));
        else
            QVERIFY(TaskTable::text(tasks(), column, 1) != alphaValue);

        // The click is aimed at row 2, where "Mike" stands at that moment. Leaving "Alpha"
        // releases the held order, so "Mike" moves to row 1 while the pointer is still over row 2.
        // The current row and the selection both have to follow him to 1; if either stayed at 2,
        // the next command would hit the edited task.
        clickCell(2, TaskTable::Task);
        QCOMPARE(rowOf(QStringLiteral("Mike")), 1);
        QCOMPARE(view()->currentRow(), 1);
        QCOMPARE(highlightedRow(), 1);

        if (command == QLatin1String("Delete")) {
            // The answer is queued before the key is sent, because the question opens and has to
            // be answered while that key is still being handled.
            dialogs.messageAnswers.enqueue(Dialogs::ResultYes);
            key(Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
            QCOMPARE(rowOf(QStringLiteral("Mike")), 0);
            QCOMPARE(rowOf(edited), 1);
        } else if (command == QLatin1String("View Details")) {
            QString subject;
            viewDetails([&](TcommentsForm *window) { subject = window->findChild<QLineEdit *>(QStringLiteral("edit_TaskSubject"))->text(); });
            QCOMPARE(subject, QStringLiteral("Mike"));
        } else if (command == QLatin1String("Mark as Complete")) {
            auto *mark = page()->findChild<QToolButton *>(QStringLiteral("toolbutton_MarkComplete"));
            QVERIFY(mark->isEnabled());
            QTest::mouseClick(mark, Qt::LeftButton, {}, QPoint(4, mark->height() / 2));
            QVERIFY(TaskTable::isComplete(tasks(), rowOf(QStringLiteral("Mike"))));
            // The edited task may be complete only in the box case, where the test ticked it
            // itself. Anywhere else a completed "Alpha" would mean that the command had marked the
            // wrong row.
            QCOMPARE(TaskTable::isComplete(tasks(), rowOf(edited)), box);
        } else {
            // The edit of "Alpha" goes; "Mike" stays the highlighted task the next command takes.
            key(Qt::Key_Z, Qt::ControlModifier, QString(QChar(0x1a)));
            QVERIFY(rowOf(QStringLiteral("Alpha")) > 0);
            // For the Task column nothing more is compared: finding a task called "Alpha" again
            // already shows that the rename to "Zulu" was undone.
            if (box)
                QVERIFY(!TaskTable::isComplete(tasks(), rowOf(QStringLiteral("Alpha"))));
            else if (!taskColumn)
                QCOMPARE(TaskTable::text(tasks(), column, rowOf(QStringLiteral("Alpha"))), alphaValue);
            QCOMPARE(view()->currentRow(), rowOf(QStringLiteral("Mike")));
            QCOMPARE(highlightedRow(), rowOf(QStringLiteral("Mike")));
            // Deleting after the undo shows that commands use the same row the view highlights. A
            // page that had kept an old row number could delete "Alpha" here even though "Mike"
            // looked selected.
            dialogs.messageAnswers.enqueue(Dialogs::ResultYes);
            key(Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
            QCOMPARE(rowOf(QStringLiteral("Mike")), 0);
            QVERIFY(rowOf(QStringLiteral("Alpha")) > 0);
        }
    }

    // A hand moves a pixel or two between press and release; the rows re-sorted at the press.
    void aClickThatMovesKeepsTheClickedTask()
    {
        ScriptedDialogs dialogs;
        seed({{QStringLiteral("Alpha")}, {QStringLiteral("Mike")}});
        openTasks();
        clickHeader(TaskTable::Task);
        clickCell(1, TaskTable::Task);
        type(QStringLiteral("Zulu"));
        enter();
        // The point is worked out while "Mike" is still in row 2. The press sorts him to row 1 and
        // puts "Zulu" under the pointer, so the small move that follows takes place over the wrong
        // task and must not pull the selection to it.
        const QPoint at = view()->visualRect(index(2, TaskTable::Task)).center();
        QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(rowOf(QStringLiteral("Mike")), 1);
        QTest::mouseMove(view()->viewport(), at + QPoint(2, 1));
        QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, at + QPoint(2, 1));
        QCOMPARE(view()->currentRow(), rowOf(QStringLiteral("Mike")));
        QCOMPARE(highlightedRow(), rowOf(QStringLiteral("Mike")));
    }

    // Keys as X11 delivers them, with no time between: "C" is Ctrl, "+" a press, "-" a release.
    void undoAndRedoTakeTheReleaseOfEitherKey_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown"); // the task's text afterwards
        // The test first edits the task from "A" to "one" to "two", so there are two steps to
        // undo. One Ctrl+Z therefore shows "one", two show "A", and an undo followed by a redo
        // ends at "two" again.
        QTest::newRow("Ctrl+Z, Z let go first") << "C+ Z+ Z- C-" << "one";
        QTest::newRow("Ctrl+Z, Ctrl let go first") << "C+ Z+ C- Z-" << "one";
        QTest::newRow("Ctrl+Z twice, Ctrl held") << "C+ Z+ Z- Z+ Z- C-" << "A";
        QTest::newRow("Ctrl+Z twice, Ctrl let go first") << "C+ Z+ C- Z- C+ Z+ C- Z-" << "A";
        QTest::newRow("Ctrl+Z, then Ctrl+Y, Ctrl let go first") << "C+ Z+ Z- C- C+ Y+ C- Y-" << "two";
        QTest::newRow("Z alone does not undo") << "Z+ Z-" << "two";
    }

    // Replays a key script against the table. The order of the releases is what varies: in "C+ Z+
    // C- Z-" the Z is let go when Ctrl is already up, so its release arrives as a plain "z"
    // without a modifier, and the shortcut still has to work once and be ready for the next press.
    void undoAndRedoTakeTheReleaseOfEitherKey()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        ScriptedDialogs dialogs;
        seed({{QStringLiteral("A")}});
        openTasks();
        for (const QString &text : {QStringLiteral("one"), QStringLiteral("two")}) {
            clickCell(1, TaskTable::Task);
            type(text);
            enter();
        }
        QCOMPARE(TaskTable::text(tasks(), TaskTable::Task, 1), QStringLiteral("two"));
        // The script below sends its events straight to the table, so the editor from the last
        // edit must be closed and the focus back before it begins.
        QCOMPARE(focused(), view());

        bool ctrl = false;
        for (const QString &step : keys.split(QLatin1Char(' '))) {
            const bool press = step.endsWith(QLatin1Char('+'));
            // X11 gives each key the modifiers held before it.
            const Qt::KeyboardModifiers held = ctrl ? Qt::ControlModifier : Qt::NoModifier;
            const QTest::KeyAction action = press ? QTest::Press : QTest::Release;
            switch (step.at(0).toLatin1()) {
            case 'C':
                QTest::sendKeyEvent(action, view(), Qt::Key_Control, QString(), held);
                // Updated after the event has gone out, so the press of Ctrl carries no modifier
                // and its release still carries Ctrl. Setting it earlier would turn both round.
                ctrl = press;
                break;
            case 'Z':
                // The text follows the state of Ctrl at this very event: 0x1a while it is down and
                // "z" once it is up. In "Z+ C- Z-" the press and the release of the same key thus
                // carry different texts.
                QTest::sendKeyEvent(action, view(), Qt::Key_Z, ctrl ? QString(QChar(0x1a)) : QStringLiteral("z"), held);
                break;
            default:
                QTest::sendKeyEvent(action, view(), Qt::Key_Y, ctrl ? QString(QChar(0x19)) : QStringLiteral("y"), held);
                break;
            }
        }
        // A lone Z opens the cell for typing: Escape leaves it as it was.
        if (focused() != view())
            key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        QCOMPARE(TaskTable::text(tasks(), TaskTable::Task, 1), shown);
    }

    // What is typed straight after "Add Task" is the new task's text, wherever the sort put it.
    void typingStraightAfterAddTaskFillsTheNewTask()
    {
        ScriptedDialogs dialogs;
        seed({{QStringLiteral("Bravo")}});
        openTasks();
        clickHeader(TaskTable::Task);
        clickCell(1, TaskTable::Task);
        clickAction(page(), "toolbutton_AddTask");
        // An empty name finds the new task because the seeded one has a text. The current row and
        // the selection are both compared with it, since typing goes to the current cell while the
        // user sees the highlighted one.
        const int added = rowOf(QString());
        QCOMPARE(added, 1); // an empty task sorts first
        QCOMPARE(view()->currentRow(), added);
        QCOMPARE(highlightedRow(), added);
        type(QStringLiteral("Zulu"));
        enter();
        // "Zulu" sorts after "Bravo" yet is expected above it: the table holds its order while the
        // edited task is the current one. The count of 3 below is the title row and two tasks, so
        // the typing did not create another.
        QCOMPARE(rowOf(QStringLiteral("Zulu")), 1);
        QCOMPARE(rowOf(QStringLiteral("Bravo")), 2);
        QCOMPARE(tasks().rowCount(), 3);
    }

    // Sorted by category, the new empty subtask goes to the top; it is the one typed into.
    void typingStraightAfterAddSubtaskFillsTheNewSubtask()
    {
        ScriptedDialogs dialogs;
        seed({{QStringLiteral("Report"), false, QStringLiteral("77")}});
        GridTable subtasks = SubtaskTable::newTable();
        // Three rows are the title row and the two subtasks written by the loop. In the cells set
        // there, column 0 is the "N" mark, column 1 the text and column 2 the category that the
        // list is sorted by.
        subtasks.setRowCount(3);
        const QStringList rows[] = {{QStringLiteral("Draft"), QStringLiteral("Work")}, {QStringLiteral("Print"), QStringLiteral("Home")}};
        for (int i = 0; i < 2; ++i) {
            subtasks.setCell(0, i + 1, QStringLiteral("N"));
            subtasks.setCell(1, i + 1, rows[i][0]);
            subtasks.setCell(2, i + 1, rows[i][1]);
        }
        // A task's subtasks live in a file named after its Id, so the Id "77" given to seed() is
        // what ties 77.tbl to "Report". The folder is created first because the fresh settings may
        // not have it.
        QVERIFY(QDir().mkpath(m_fx->settings(QStringLiteral("subtasks"))));
        QVERIFY(GridFile::save(subtasks, m_fx->settings(QStringLiteral("subtasks/77.tbl")), nullptr));
        openTasks();
        clickCell(1, TaskTable::Task);
        QStringList shown;
        // Filled in while the Details window is open and compared once viewDetails() has returned.
        // A failed check inside the callback would leave just the callback, not the test.
        int current = 0;
        int highlighted = 0;
        viewDetails([&](TcommentsForm *window) {
            auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("pagecontrol_Details"));
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
            auto *grid = window->findChild<QTableView *>(QStringLiteral("subtaskGrid"));
            QCOMPARE(grid->horizontalHeader()->sortIndicatorSection(), 2); // by category, as a new list is
            clickAction(window, "toolbutton_AddSubtask");
            current = grid->currentIndex().row() + 1;
            const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
            // Exactly one selected cell gives its row; none or several give -1, which can never
            // pass for a row.
            highlighted = selected.size() == 1 ? selected[0].row() + 1 : -1;
            type(QStringLiteral("Post"));
            enter();
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                shown.append(grid->model()->index(row, 1).data().toString() + QLatin1Char('/') + grid->model()->index(row, 2).data().toString());
            cancelDialog(window);
        });
        QCOMPARE(current, 1);
        QCOMPARE(highlighted, 1);
        // The saved file has "Draft" before "Print". They appear the other way round because the
        // list is sorted by category, "Home" before "Work", and the new subtask with its blank
        // category stands on top.
        QCOMPARE(shown, (QStringList{"Post/", "Print/Home", "Draft/Work"}));
    }

    // A list file holding only its title row loads with one empty entry, as its Delete leaves it.
    void aListFileOfTitlesAloneKeepsOneEntry_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("grid");
        QTest::newRow("categories") << "taskcategories.dat" << QString(TaskTable::Category) << "categoryGrid";
        QTest::newRow("priorities") << "taskpriorities.dat" << QString(TaskTable::Priority) << "prioritiesGrid";
        QTest::newRow("statuses") << "taskstatus.dat" << QString(TaskTable::Status) << "statusGrid";
    }

    void aListFileOfTitlesAloneKeepsOneEntry()
    {
        QFETCH(QString, file);
        QFETCH(QString, column);
        QFETCH(QString, grid);
        ScriptedDialogs dialogs;
        seed({{QStringLiteral("A")}});
        // Two columns and a single row, which is the title row itself, so the file has titles and
        // not one entry. It is saved after seed() and before the start, when the lists are read.
        GridTable titlesOnly(2, 1, false);
        titlesOnly.setCell(0, 0, QStringLiteral("Icon"));
        titlesOnly.setCell(1, 0, QStringLiteral("Description"));
        QVERIFY(GridFile::save(titlesOnly, m_fx->settings(file), nullptr));
        openTasks();

        // The cell's drop-down offers the one entry.
        clickCell(1, column);
        // F2 opens the cell's editor without typing anything into it. The focus then lies on the
        // drop-down, whose entries can be counted, and Escape closes it with the cell unchanged.
        key(Qt::Key_F2);
        auto *box = qobject_cast<QComboBox *>(focused());
        QVERIFY(box);
        QCOMPARE(box->count(), 1);
        key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));

        // The list's Delete clears that entry; the list keeps its row.
        QTest::mouseClick(form().findChild<QToolButton *>(QStringLiteral("button_Tools")), Qt::LeftButton);
        QTest::mouseClick(form().findChild<QPushButton *>(QStringLiteral("SettingsTasks")), Qt::LeftButton);
        auto *list = form().findChild<QTableView *>(grid);
        QVERIFY(list);
        // The grid sits on tabs inside the settings page. A click on a hidden grid would reach
        // nothing, so its tabs are brought forward first and its visibility is waited for.
        showTabsOf(list);
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("0"));
        QCOMPARE(list->model()->index(0, 1).data().toString(), QString());
        // The button's name is built from the grid's name, "button_categoryGridDelete" for
        // example, so the same steps serve the three lists.
        auto *remove = form().findChild<QPushButton *>(QStringLiteral("button_%1Delete").arg(grid));
        QVERIFY(remove && remove->isEnabled());
        dialogs.messageAnswers.enqueue(Dialogs::ResultYes);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 1)).center());
        // Something is typed first so that the delete has an entry to clear. Without it, the blank
        // description expected at the end would prove nothing.
        type(QStringLiteral("Typed"));
        enter();
        QCOMPARE(list->model()->index(0, 1).data().toString(), QStringLiteral("Typed"));
        QTest::mouseClick(remove, Qt::LeftButton);
        // One message in total means that the delete asked once and the edit before it asked
        // nothing. The model still has one row afterwards: the last entry is blanked, not removed.
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->model()->index(0, 1).data().toString(), QString());
    }

    void hidingCompletedTasksNeverTouchesAnotherTask_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("mark button") << "mark";
        QTest::newRow("box clicked") << "box";
        QTest::newRow("details at 100 %") << "details";
    }

    // With completed tasks hidden, "B done" is out of sight but still in the table, and completing
    // "A open" hides that one too. The page then puts in an empty task. The checks look at the
    // whole table, because a mix-up between shown and stored rows would land on "B done", where
    // the user would not see it.
    void hidingCompletedTasksNeverTouchesAnotherTask()
    {
        QFETCH(QString, way);
        ScriptedDialogs dialogs;
        seed({{QStringLiteral("A open")}, {QStringLiteral("B done"), true}});
        openTasks();
        clickHeader(TaskTable::Task);
        clickAction(page(), "toolbutton_HideCompleted");
        QVERIFY(form().options().boolValue(Opt::TasksHideCompleted));

        if (way == QLatin1String("mark")) {
            clickCell(rowOf(QStringLiteral("A open")), TaskTable::Task);
            auto *mark = page()->findChild<QToolButton *>(QStringLiteral("toolbutton_MarkComplete"));
            QTest::mouseClick(mark, Qt::LeftButton, {}, QPoint(4, mark->height() / 2));
        } else if (way == QLatin1String("box")) {
            clickBox(rowOf(QStringLiteral("A open")));
        } else {
            clickCell(rowOf(QStringLiteral("A open")), TaskTable::Task);
            viewDetails([](TcommentsForm *window) {
                auto *percent = window->findChild<QSpinBox *>(QStringLiteral("edit_Complete"));
                percent->setFocus();
                // Ctrl+A selects the old percentage so that the typed digits replace it. Typed
                // next to it, "100" would become part of a longer number.
                key(Qt::Key_A, Qt::ControlModifier, QString(QChar(0x01)));
                type(QStringLiteral("100"));
                clickAction(window, "toolbutton_SaveTask");
            });
        }

        const GridTable &t = tasks();
        const int box = TaskTable::completionColumn(t);
        QVERIFY(t.isChecked(box, rowOf(QStringLiteral("A open"))));
        const int b = rowOf(QStringLiteral("B done"));
        QVERIFY(t.isChecked(box, b));
        // "B done" was seeded without a start date, and a new task is given today's. A date
        // appearing here would mean that the hidden row had been filled in as if it were the new
        // one.
        QCOMPARE(TaskTable::text(t, TaskTable::StartDate, b), QString());
        // The one task left in view is a new empty one with its box.
        const int added = rowOf(QString());
        QVERIFY(added > 0);
        QVERIFY(t.hasCheckBox(box, added));
        QVERIFY(!t.isChecked(box, added));
        QCOMPARE(TaskTable::text(t, TaskTable::StartDate, added), QStringLiteral("10/03/2027"));
        for (int row = 1; row < t.rowCount(); ++row)
            QVERIFY(t.hasCheckBox(box, row));
    }

    // Saving the first subtask gives the task an Id, and the subtask file is named after it. An
    // undo that put back the blank Id would cut the task off from its file, so the Id has to
    // survive both undo and redo.
    void undoAfterSavingDetailsKeepsTheTaskWithItsSubtasks()
    {
        ScriptedDialogs dialogs;
        seed({{QStringLiteral("Plan trip")}, {QStringLiteral("Water plants")}});
        openTasks();
        clickCell(rowOf(QStringLiteral("Plan trip")), TaskTable::Task);
        viewDetails([](TcommentsForm *window) {
            auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("pagecontrol_Details"));
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
            auto *grid = window->findChild<QTableView *>(QStringLiteral("subtaskGrid"));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
            type(QStringLiteral("Book hotel"));
            enter();
            clickAction(window, "toolbutton_SaveTask2");
        });

        const QString id = TaskTable::text(tasks(), TaskTable::Id, rowOf(QStringLiteral("Plan trip")));
        QVERIFY(!id.isEmpty());
        const QString file = m_fx->settings(QStringLiteral("subtasks/") + id + QStringLiteral(".tbl"));
        QVERIFY(QFile::exists(file));

        // Clicking the task again also makes the main window active, which clickCell() takes care
        // of. Without that, Ctrl+Z might not reach the table after the Details window has closed.
        clickCell(rowOf(QStringLiteral("Plan trip")), TaskTable::Task);
        key(Qt::Key_Z, Qt::ControlModifier, QString(QChar(0x1a)));
        QCOMPARE(TaskTable::text(tasks(), TaskTable::Id, rowOf(QStringLiteral("Plan trip"))), id);
        const QModelIndex cell = index(rowOf(QStringLiteral("Plan trip")), TaskTable::Task);
        // The marker shown in the cell is read as well as the Id, so the user still sees after the
        // undo that the task has subtasks.
        QCOMPARE(cell.data(TaskGridModel::MarkerRole).toInt(), int(TaskImages::SubtaskMarker));
        key(Qt::Key_Y, Qt::ControlModifier, QString(QChar(0x19)));
        QCOMPARE(TaskTable::text(tasks(), TaskTable::Id, rowOf(QStringLiteral("Plan trip"))), id);
        QVERIFY(QFile::exists(file));
    }

    void damagedSubtaskFileStillOpensTheDetailsAndStaysUntouched()
    {
        ScriptedDialogs dialogs;
        seed({{QStringLiteral("Tax return"), false, QStringLiteral("4242")}});
        QVERIFY(QDir().mkpath(m_fx->settings(QStringLiteral("subtasks"))));
        const QString file = m_fx->settings(QStringLiteral("subtasks/4242.tbl"));
        // Kept in a variable so that the file can be compared with it byte for byte at the end.
        // Saving the task must not write the subtask file again, or what can still be read in it
        // would be lost.
        const QByteArray damaged("999999999,1\r\n0,1,Gather receipts\r\n");
        writeFile(file, damaged);
        openTasks();
        clickCell(rowOf(QStringLiteral("Tax return")), TaskTable::Task);
        // Both flags start at the value that fails the test, so a window that never opens cannot
        // pass as one that opened with its grid disabled.
        bool opened = false;
        bool gridEnabled = true;
        viewDetails([&](TcommentsForm *window) {
            opened = true;
            gridEnabled = window->findChild<QTableView *>(QStringLiteral("subtaskGrid"))->isEnabled();
            auto *subject = window->findChild<QLineEdit *>(QStringLiteral("edit_TaskSubject"));
            subject->setFocus();
            // End puts the cursor behind the old subject and drops a selection, so the typing adds
            // to "Tax return" and does not replace it.
            key(Qt::Key_End);
            type(QStringLiteral(" 2027"));
            clickAction(window, "toolbutton_SaveTask");
        });
        QVERIFY(opened);
        QVERIFY(!gridEnabled);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages[0].content.contains(file));
        QCOMPARE(TaskTable::text(tasks(), TaskTable::Task, 1), QStringLiteral("Tax return 2027"));
        QFile read(file);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), damaged);
    }

    // The same key is pressed twice with a different place in focus. On the page it adds a task:
    // the title row, two seeded tasks and the new one make 4. In the Details window it adds a
    // subtask: the one blank row of a new list and the new one make 2, as that model does not
    // count a title row.
    void insertKeyBelongsToThePageShown()
    {
        ScriptedDialogs dialogs;
        seed({{QStringLiteral("A")}, {QStringLiteral("B")}});
        openTasks();
        clickCell(1, TaskTable::Task);
        key(Qt::Key_Insert);
        QCOMPARE(tasks().rowCount(), 4);
        const int added = rowOf(QString());
        QVERIFY(tasks().hasCheckBox(TaskTable::completionColumn(tasks()), added));
        QCOMPARE(TaskTable::text(tasks(), TaskTable::StartDate, added), QStringLiteral("10/03/2027"));

        int subtaskRows = 0;
        viewDetails([&](TcommentsForm *window) {
            auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("pagecontrol_Details"));
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
            auto *grid = window->findChild<QTableView *>(QStringLiteral("subtaskGrid"));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
            key(Qt::Key_Insert);
            subtaskRows = grid->model()->rowCount();
            cancelDialog(window);
        });
        QCOMPARE(subtaskRows, 2);
    }

    // The tool button and the action of the same command are checked separately, since one could
    // be updated without the other. The second click takes the tick away again and must bring both
    // back, with no other cell clicked in between.
    void markCommandsFollowTheBoxAtOnce()
    {
        ScriptedDialogs dialogs;
        seed({{QStringLiteral("A")}, {QStringLiteral("B")}});
        openTasks();
        auto *mark = page()->findChild<QToolButton *>(QStringLiteral("toolbutton_MarkComplete"));
        auto *item = page()->findChild<QAction *>(QStringLiteral("item_MarkComplete"));
        clickCell(rowOf(QStringLiteral("A")), TaskTable::Task);
        QVERIFY(mark->isEnabled());
        clickBox(rowOf(QStringLiteral("A")));
        QVERIFY(tasks().isChecked(TaskTable::completionColumn(tasks()), rowOf(QStringLiteral("A"))));
        QVERIFY(!mark->isEnabled());
        QVERIFY(!item->isEnabled());
        clickBox(rowOf(QStringLiteral("A")));
        QVERIFY(mark->isEnabled());
        QVERIFY(item->isEnabled());
    }

    void disabledToolbarButtonsLookDisabled_data()
    {
        QTest::addColumn<bool>("gradient");
        QTest::newRow("plain bars") << false;
        QTest::newRow("gradient bars") << true;
    }

    // "Mark as Complete" on a completed task and "Spelling" with no dictionary are
    // greyed: their captions stand out from the bar far less than an enabled one's.
    void disabledToolbarButtonsLookDisabled()
    {
        QFETCH(bool, gradient);
        ScriptedDialogs dialogs;
        SpellDictionary::setSystemFolder(QString()); // no dictionary: spelling is off
        // The dictionary folder is shared by the whole program, not owned by the window. The guard
        // puts it back even when a failed check returns early, so later tests do not run without
        // spelling.
        const auto restore = qScopeGuard([] { SpellDictionary::setSystemFolder(QStringLiteral("/usr/share/hunspell")); });
        seed({{QStringLiteral("A"), true}, {QStringLiteral("B")}});
        openTasks();
        if (gradient)
            form().findChild<QCheckBox *>(QStringLiteral("option_Hover"))->click();
        // The page is opened again whether or not the option was clicked, so both data rows
        // measure the buttons from the same state.
        openTasksPage();
        clickCell(rowOf(QStringLiteral("A")), TaskTable::Task);
        auto *mark = page()->findChild<QToolButton *>(QStringLiteral("toolbutton_MarkComplete"));
        QWidget *spelling = buttonOf("toolbutton_Spelling");
        QWidget *details = buttonOf("toolbutton_ViewDetails");
        QVERIFY(!mark->isEnabled());
        QVERIFY(!spelling->isEnabled());
        QVERIFY(details->isEnabled());
        // An enabled button on the same bar is the yardstick, so the limits hold for plain and
        // gradient bars alike. With 0.8 measured here, a disabled caption must stay below 0.56 and
        // the one enabled again must exceed 0.68. The lower bound of 0.3 makes sure a caption was
        // really measured; with a value near zero the comparisons would mean little.
        const double enabled = captionContrast(details);
        QVERIFY(enabled > 0.3);
        QVERIFY2(captionContrast(mark) < 0.7 * enabled, qPrintable(QString::number(captionContrast(mark))));
        QVERIFY2(captionContrast(spelling) < 0.7 * enabled, qPrintable(QString::number(captionContrast(spelling))));
        // Enabled again, it is drawn as strongly as the others.
        clickCell(rowOf(QStringLiteral("B")), TaskTable::Task);
        QVERIFY(mark->isEnabled());
        QVERIFY(captionContrast(mark) > 0.85 * enabled);
    }

    // Tab leaves the cells for the tool bar, Shift+Tab comes back; a cell being typed
    // still goes on to the next cell.
    void tabLeavesTheCellsForTheToolBar()
    {
        ScriptedDialogs dialogs;
        seed({{QStringLiteral("A")}, {QStringLiteral("B")}});
        openTasks();
        clickCell(rowOf(QStringLiteral("A")), TaskTable::Task);
        key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        auto *button = qobject_cast<QToolButton *>(QApplication::focusWidget());
        QVERIFY2(button && button->defaultAction(), QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        QCOMPARE(button->defaultAction()->objectName(), QStringLiteral("toolbutton_AddTask"));
        QCOMPARE(button->parentWidget()->objectName(), QStringLiteral("toolbar_Tasks"));
        key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCOMPARE(tasks().rowCount(), 4); // "Add Task" from the keyboard
        clickCell(rowOf(QStringLiteral("A")), TaskTable::Task);
        // Shift+Tab moves to whatever comes before the table, so a Tab from there has to come back
        // to it. The checks ask just whether the table has the focus and do not depend on which
        // widget precedes it.
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(!view()->hasFocus());
        key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QVERIFY(view()->hasFocus());

        type(QStringLiteral("Alpha"));
        // Read while the editor is still open, as the column being typed into. Tab has to do two
        // things then: store "Alpha" and move on to a different column.
        const int col = view()->currentIndex().column();
        key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QCOMPARE(TaskTable::text(tasks(), TaskTable::Task, view()->currentIndex().row() + 1), QStringLiteral("Alpha"));
        QVERIFY(view()->currentIndex().column() != col);
    }

    // An empty list says in one line how to start it; the first task typed hides it.
    void anEmptyListSaysHowToAddATask()
    {
        ScriptedDialogs dialogs;
        // The list has one task row with a blank text. That counts as empty for the hint, although
        // there is a row to type into.
        seed({{QString()}});
        openTasks();
        auto *hint = view()->viewport()->findChild<QLabel *>(QStringLiteral("tasks_EmptyHint"));
        QVERIFY(hint && hint->isVisible());
        // The hint has to start below the first row, or it would cover the cell that it invites
        // the user to fill.
        QVERIFY(hint->geometry().top() >= view()->visualRect(index(1, TaskTable::Task)).bottom());
        clickCell(1, TaskTable::Task);
        type(QStringLiteral("Call"));
        enter();
        QCOMPARE(TaskTable::text(tasks(), TaskTable::Task, 1), QStringLiteral("Call"));
        QVERIFY(!hint->isVisible());
    }

    // The stored sort column after the upgrade is the hidden "Comments": the list keeps its saved order.
    void hiddenSortColumnKeepsTheSavedOrder()
    {
        ScriptedDialogs dialogs;
        seed({{QStringLiteral("B")}, {QStringLiteral("A")}, {QStringLiteral("C")}});
        // Takes the file seed() has just written, adds comments to it and saves it again before
        // the start. A column width of 0 is what makes the column hidden.
        GridTable t;
        QVERIFY(GridFile::load(t, m_fx->settings(QStringLiteral("tasks.dat")), nullptr));
        const int comments = TaskTable::columnByTitle(t, TaskTable::Comments);
        QCOMPARE(t.colWidth(comments), 0);
        for (int row = 1; row <= 3; ++row)
            t.setCell(comments, row, QStringLiteral("comment %1").arg(4 - row));
        QVERIFY(GridFile::save(t, m_fx->settings(QStringLiteral("tasks.dat")), nullptr));
        openTasks();
        QCOMPARE(form().options().intValue(Opt::TasksSortColumn), comments);
        QStringList shown;
        for (int r = 0; r < view()->model()->rowCount(); ++r)
            shown.append(view()->model()->index(r, col(TaskTable::Task)).data().toString());
        QCOMPARE(shown, (QStringList{"B", "A", "C"}));
        // A visible column sorts as before.
        clickHeader(TaskTable::Task);
        QCOMPARE(view()->model()->index(0, col(TaskTable::Task)).data().toString(), QStringLiteral("A"));
    }

    void undoAndRedoKeepTheCurrentTask()
    {
        ScriptedDialogs dialogs;
        seed({{QStringLiteral("A")}, {QStringLiteral("B")}, {QStringLiteral("C")}});
        openTasks();
        clickHeader(TaskTable::Task);
        clickCell(rowOf(QStringLiteral("B")), TaskTable::Task);
        type(QStringLiteral("B2"));
        enter();
        QCOMPARE(rowOf(QStringLiteral("B2")), 2);

        key(Qt::Key_Z, Qt::ControlModifier, QString(QChar(0x1a)));
        QVERIFY(rowOf(QStringLiteral("B")) > 0);
        QCOMPARE(view()->currentRow(), rowOf(QStringLiteral("B")));
        key(Qt::Key_Y, Qt::ControlModifier, QString(QChar(0x19)));
        QCOMPARE(view()->currentRow(), rowOf(QStringLiteral("B2")));

        // The page's commands act on it straight away.
        dialogs.messageAnswers.enqueue(Dialogs::ResultYes);
        // No cell is clicked between the redo and this button. The right task goes only if the
        // redo left "B2" as the current one; the 3 rows that remain are the titles, "A" and "C".
        clickAction(page(), "toolbutton_DeleteTask");
        QCOMPARE(rowOf(QStringLiteral("B2")), 0);
        QCOMPARE(tasks().rowCount(), 3);
    }

    void typingAWholeDateGivesThatDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("with separators") << "05/03/2027";
        QTest::newRow("digits only") << "05032027";
    }

    void typingAWholeDateGivesThatDate()
    {
        QFETCH(QString, typed);
        ScriptedDialogs dialogs;
        // The cell already holds a date, so the typing has to replace it whole. A leftover part of
        // 01/01/2020 would show in the result.
        seed({{QStringLiteral("A"), false, {}, QStringLiteral("01/01/2020")}});
        openTasks();
        clickCell(1, TaskTable::Date);
        type(typed);
        // The first character typed has opened the date editor, so it is the widget in focus by
        // now. Both ways of typing must end as 5 March, day before month.
        auto *edit = qobject_cast<QDateEdit *>(focused());
        QVERIFY(edit);
        // Wide enough to show what is typed.
        QVERIFY2(edit->width() >= edit->sizeHint().width(), qPrintable(QStringLiteral("%1 < %2").arg(edit->width()).arg(edit->sizeHint().width())));
        enter();
        QCOMPARE(TaskTable::text(tasks(), TaskTable::Date, 1), QStringLiteral("05/03/2027"));
    }

    void subtaskPercentageAboveHundredIsRefused()
    {
        ScriptedDialogs dialogs;
        seed({{QStringLiteral("Report"), false, QStringLiteral("77")}});
        GridTable subtasks = SubtaskTable::newTable();
        subtasks.setCell(0, 1, QStringLiteral("N"));
        subtasks.setCell(1, 1, QStringLiteral("Draft"));
        subtasks.setCell(SubtaskTable::PercentColumn, 1, QStringLiteral("40"));
        QVERIFY(QDir().mkpath(m_fx->settings(QStringLiteral("subtasks"))));
        QVERIFY(GridFile::save(subtasks, m_fx->settings(QStringLiteral("subtasks/77.tbl")), nullptr));
        openTasks();
        clickCell(1, TaskTable::Task);
        QStringList seen;
        viewDetails([&](TcommentsForm *window) {
            auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("pagecontrol_Details"));
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
            auto *grid = window->findChild<QTableView *>(QStringLiteral("subtaskGrid"));
            const QModelIndex percent = grid->model()->index(0, SubtaskTable::PercentColumn);
            // 150 is refused and the cell keeps its stored 40. The 75 that follows is accepted,
            // which shows that the refusal did not leave the cell unable to take edits. Hence
            // "40", then "75".
            for (const QString &typed : {QStringLiteral("150"), QStringLiteral("75")}) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(percent).center());
                type(typed);
                enter();
                seen.append(percent.data().toString());
            }
            cancelDialog(window);
        });
        QCOMPARE(seen, QStringList({"40", "75"}));
    }

    void pastedLineBreaksBecomeBlanks()
    {
        ScriptedDialogs dialogs;
        seed({{QStringLiteral("A")}});
        openTasks();
        // Holds both kinds of line break. The "\r\n" has to become one blank, not two, which is
        // why it is tested next to the plain "\n".
        QApplication::clipboard()->setText(QStringLiteral("Call\nthe bank\r\ntoday"));
        clickCell(1, TaskTable::Task);
        key(Qt::Key_F2);
        key(Qt::Key_A, Qt::ControlModifier, QString(QChar(0x01)));
        key(Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
        enter();
        QCOMPARE(TaskTable::text(tasks(), TaskTable::Task, 1), QStringLiteral("Call the bank today"));
    }

    void completingShowsTheStatusIconWithStatusIconsOff_data()
    {
        QTest::addColumn<bool>("viaDetails");
        QTest::newRow("box ticked") << false;
        QTest::newRow("details saved at 100 %") << true;
    }

    void completingShowsTheStatusIconWithStatusIconsOff()
    {
        QFETCH(bool, viaDetails);
        ScriptedDialogs dialogs;
        seed({{QStringLiteral("A")}, {QStringLiteral("B")}});
        openTasks();
        // The click toggles the option, so it turns icons off only if they start switched on. The
        // check after it confirms that.
        form().findChild<QCheckBox *>(QStringLiteral("option_ShowImagesStatus"))->click();
        QVERIFY(!form().options().boolValue(Opt::TasksShowImagesStatus));
        if (viaDetails) {
            clickCell(rowOf(QStringLiteral("A")), TaskTable::Task);
            viewDetails([](TcommentsForm *window) {
                window->findChild<QSpinBox *>(QStringLiteral("edit_Complete"))->setFocus();
                key(Qt::Key_A, Qt::ControlModifier, QString(QChar(0x01)));
                type(QStringLiteral("100"));
                clickAction(window, "toolbutton_SaveTask");
            });
        } else {
            clickBox(rowOf(QStringLiteral("A")));
        }
        QCOMPARE(TaskTable::text(tasks(), TaskTable::Status, rowOf(QStringLiteral("A"))), QStringLiteral("Completed"));
        QVERIFY(index(rowOf(QStringLiteral("A")), TaskTable::Status).data(TaskGridModel::IconNumberRole).toInt() > 0);
        // Turning the option off again takes the icon away.
        form().findChild<QCheckBox *>(QStringLiteral("option_ShowImagesStatus"))->click();
        // The first of the two clicks turns the option on and this one turns it off again. Only
        // then is the icon expected to go, with -1 as the value for no icon; completing the task
        // with the option already off had set one.
        form().findChild<QCheckBox *>(QStringLiteral("option_ShowImagesStatus"))->click();
        QCOMPARE(index(rowOf(QStringLiteral("A")), TaskTable::Status).data(TaskGridModel::IconNumberRole).toInt(), -1);
    }

    void datesAndListNamesShowWholeInTheirColumns_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char *name : {"en_GB", "en_US", "de_DE"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void datesAndListNamesShowWholeInTheirColumns()
    {
        QFETCH(QString, locale);
        // The locale is set before seeding because DateText::format() writes the seeded dates, and
        // before the start because the columns are fitted to those dates.
        pinTestEnvironment(qPrintable(locale));
        ScriptedDialogs dialogs;
        // Overdue, due today and later: the overdue and today styles are red.
        seed({{QStringLiteral("Late"), false, {}, DateText::format(QDate(2026, 12, 28))},
              {QStringLiteral("Today"), false, {}, DateText::format(kToday)},
              {QStringLiteral("Later"), false, {}, DateText::format(QDate(2027, 11, 30))}});
        openTasks();
        for (int row = 1; row <= 3; ++row)
            view()->model()->setData(index(row, TaskTable::Status), QStringLiteral("Not Started"));
        clickHeader(TaskTable::Date); // the sort column is bold
        QVERIFY(index(1, TaskTable::Date).data(Qt::FontRole).value<QFont>().bold());

        for (const QString &title : {QString(TaskTable::Date), QString(TaskTable::Status)}) {
            for (int row = 1; row <= 3; ++row) {
                const QModelIndex cell = index(row, title);
                // The font from the cell carries just the attributes that the model sets, such as
                // bold. Resolving it against the view's font fills in the rest, so the text is
                // measured as it is drawn.
                const QFont font = cell.data(Qt::FontRole).value<QFont>().resolve(view()->font());
                const QString text = cell.data().toString();
                const int room = view()->visualRect(cell).width();
                QVERIFY2(QFontMetrics(font).horizontalAdvance(text) < room, qPrintable(text));
                QStyleOptionViewItem option;
                // Builds the option the view would hand to its delegate. The size hint is the
                // stricter measure, since it can include margins and the icon, where the check
                // above takes the bare text.
                option.initFrom(view());
                option.font = view()->font();
                option.rect = view()->visualRect(cell);
                option.decorationSize = QSize(16, 16);
                // What the delegate needs is what it gets, so nothing is elided.
                QVERIFY2(view()->itemDelegate()->sizeHint(option, cell).width() <= room,
                         qPrintable(QStringLiteral("%1: %2 > %3").arg(text).arg(view()->itemDelegate()->sizeHint(option, cell).width()).arg(room)));
            }
        }
        // The fitted widths are shown, not stored: the file keeps the built-in ones.
        const GridTable form = TaskTable::newTable();
        for (const QString &title : {QString(TaskTable::Date), QString(TaskTable::Status), QString(TaskTable::Category), QString(TaskTable::Priority)})
            QCOMPARE(tasks().colWidth(col(title)), form.colWidth(form.findColumn(title)));
    }

    void userColumnWidthsAreKeptAcrossAStart()
    {
        ScriptedDialogs dialogs;
        seed({{QStringLiteral("A"), false, {}, QStringLiteral("01/01/2020")}});
        openTasks();
        // The user narrows the Date column below what a date needs and widens Status.
        view()->horizontalHeader()->resizeSection(col(TaskTable::Date), 50);
        view()->horizontalHeader()->resizeSection(col(TaskTable::Status), 170);
        // Closing lets the program store its settings. The second start uses the same fixture and
        // so the same files; seed() must not be called again in between, as it would write the
        // built-in widths over the user's.
        QVERIFY(m_fx->close());

        openTasks();
        // Checks the stored width and then the shown one. They could differ, because columns the
        // user has not touched are fitted for display without being stored.
        QCOMPARE(tasks().colWidth(col(TaskTable::Date)), 50);
        QCOMPARE(view()->columnWidth(col(TaskTable::Date)), 50);
        QCOMPARE(view()->columnWidth(col(TaskTable::Status)), 170);
        // A sort re-applies the columns and keeps them too.
        clickHeader(TaskTable::Task);
        QCOMPARE(view()->columnWidth(col(TaskTable::Date)), 50);
    }

    void elidedCellShowsItsWholeTextAsTooltip()
    {
        ScriptedDialogs dialogs;
        const QString subject = QStringLiteral("Renew the passport before the summer holidays");
        seed({{subject}, {QStringLiteral("B")}});
        openTasks();
        // Sends the tooltip request straight to the viewport, at the middle of the task's cell, so
        // the test does not depend on how long the pointer has to rest.
        const auto hover = [this](int row) {
            const QPoint at = view()->visualRect(index(row, TaskTable::Task)).center();
            QHelpEvent event(QEvent::ToolTip, at, view()->viewport()->mapToGlobal(at));
            QApplication::sendEvent(view()->viewport(), &event);
        };
        hover(1);
        QVERIFY(!QToolTip::isVisible()); // shown whole: no tooltip
        view()->horizontalHeader()->resizeSection(col(TaskTable::Task), 60);
        hover(1);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), subject);
        hover(2);
        // Qt takes a tooltip down after a short delay, so its absence is waited for here. "B"
        // still fits in the 60 pixels and has no tooltip to put in its place.
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // Tasks from a calendar file, added from the Tasks settings, go with one Ctrl+Z.
    void tasksImportedFromACalendarFileAreOneUndoStep()
    {
        ScriptedDialogs dialogs;
        seed({{QStringLiteral("Existing")}});
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("todo.ics"));
        // Three entries become two tasks: "Buy paint" names UID b as its parent and so turns into
        // a subtask of "Paint fence". That gives the counts in the question asked later. Priority
        // 1 becomes "Critical", and the due date 20270320 becomes 20/03/2027.
        writeFile(in, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                      "BEGIN:VTODO\r\nUID:a\r\nSUMMARY:Call plumber\r\nPRIORITY:1\r\nDUE;VALUE=DATE:20270320\r\nEND:VTODO\r\n"
                      "BEGIN:VTODO\r\nUID:b\r\nSUMMARY:Paint fence\r\nSTATUS:COMPLETED\r\nEND:VTODO\r\n"
                      "BEGIN:VTODO\r\nUID:c\r\nRELATED-TO:b\r\nSUMMARY:Buy paint\r\nEND:VTODO\r\n"
                      "END:VCALENDAR\r\n");
        openTasks();
        QTest::mouseClick(form().findChild<QToolButton *>(QStringLiteral("button_Tools")), Qt::LeftButton);
        QTest::mouseClick(form().findChild<QPushButton *>(QStringLiteral("SettingsTasks")), Qt::LeftButton);
        auto *import = form().findChild<QPushButton *>(QStringLiteral("button_ImportTasks"));
        QVERIFY(import && import->isVisible());
        // Both answers are queued before the click, because the file choice and the question open
        // one after the other while the click is still being handled.
        dialogs.fileAnswers << in;
        dialogs.messageAnswers << Dialogs::ResultYes;
        QTest::mouseClick(import, Qt::LeftButton);
        QCOMPARE(dialogs.messages.last().content, QStringLiteral("2 tasks with 1 subtask will be added.\n\r\n\rDo you wish to import them?"));
        QVERIFY(rowOf(QStringLiteral("Call plumber")) > 0);
        QCOMPARE(TaskTable::text(tasks(), TaskTable::Priority, rowOf(QStringLiteral("Call plumber"))), QStringLiteral("Critical"));
        QCOMPARE(TaskTable::text(tasks(), TaskTable::Date, rowOf(QStringLiteral("Call plumber"))), QStringLiteral("20/03/2027"));
        QVERIFY(TaskTable::isComplete(tasks(), rowOf(QStringLiteral("Paint fence"))));
        const QString id = TaskTable::text(tasks(), TaskTable::Id, rowOf(QStringLiteral("Paint fence")));
        QVERIFY(QFile::exists(m_fx->settings(QStringLiteral("subtasks/") + id + QStringLiteral(".tbl"))));

        openTasksPage();
        clickCell(rowOf(QStringLiteral("Existing")), TaskTable::Task);
        // One key press has to take both imported tasks away. If each had been its own undo step,
        // one of them would still be in the list.
        key(Qt::Key_Z, Qt::ControlModifier, QString(QChar(0x1a)));
        QCOMPARE(rowOf(QStringLiteral("Call plumber")), 0);
        QCOMPARE(rowOf(QStringLiteral("Paint fence")), 0);
        QVERIFY(rowOf(QStringLiteral("Existing")) > 0);
    }

private:
    void openTasksPage()
    {
        QTest::mouseClick(form().findChild<QToolButton *>(QStringLiteral("button_Tasks")), Qt::LeftButton);
        QCOMPARE(form().currentPage(), TmainForm::PageTasks);
    }

    // Writes the task file the program will read at its next start; calling it with the window
    // open does not change what is shown. Passing one Seed with a blank text gives an empty list
    // with a single row.
    void seed(const QList<Seed> &rows)
    {
        GridTable t = TaskTable::newTable();
        TaskTable::upgrade(t);
        // One more than the number of tasks, for the title row. The first Seed goes to row 1 and
        // the rest follow in the order given.
        t.setRowCount(int(rows.size()) + 1);
        for (int i = 0; i < rows.size(); ++i) {
            // Columns are found by title in the upgraded table, so the tests do not depend on
            // where a column stands.
            const auto set = [&](const QString &title, const QString &text) { t.setCell(TaskTable::columnByTitle(t, title), i + 1, text); };
            set(TaskTable::Task, rows[i].task);
            set(TaskTable::Id, rows[i].id);
            set(TaskTable::Date, rows[i].date);
            for (auto cell = rows[i].cells.cbegin(); cell != rows[i].cells.cend(); ++cell)
                set(cell.key(), cell.value());
            t.setCell(TaskTable::completionColumn(t), i + 1, rows[i].done ? QStringLiteral("Y") : QStringLiteral("N"));
        }
        QString error;
        QVERIFY2(GridFile::save(t, m_fx->settings(QStringLiteral("tasks.dat")), &error), qPrintable(error));
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Starts the program on the files written so far and returns with the Tasks page in front.
    // Waiting for the window to be exposed and active matters, since the key helpers go by the
    // focus and mouse clicks need widgets that are laid out. It can be called again after the
    // fixture's close() for a second start.
    void openTasks()
    {
        TmainForm &form = m_fx->start({}, false);
        QVERIFY(form.startupComplete());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(m_fx->activate());
        openTasksPage();
    }

    // These accessors look the objects up at each call and keep no pointers, so they stay right
    // after a test closes the window and starts another.
    TmainForm &form() const { return m_fx->window(); }
    QWidget *page() const { return form().page(TmainForm::PageTasks); }
    TaskTableView *view() const { return form().findChild<TaskTableView *>(QStringLiteral("taskPad")); }
    // A reference to the live table, not a copy. Read after a click or key, it shows the result of
    // that command, including tasks hidden from view.
    const GridTable &tasks() const { return TaskTable::tables(form().database()).tasks; }
    int col(const QString &title) const { return TaskTable::columnByTitle(tasks(), title); }
    // Turns a table row into a model index. Row 1 here is row 0 of the model, which has no title
    // row. Columns need no such shift.
    QModelIndex index(int row, const QString &title) const { return view()->model()->index(row - 1, col(title)); }

    // The one table row whose cells are selected; 0 for none, -1 when cells of several rows are.
    int highlightedRow() const
    {
        int row = 0;
        for (const QModelIndex &cell : view()->selectionModel()->selectedIndexes()) {
            // Zero can mean "no row yet" because the rows are counted from 1 here. Several cells
            // of one row agree with each other and give that row.
            if (row != 0 && row != cell.row() + 1)
                return -1;
            row = cell.row() + 1;
        }
        return row;
    }

    // Gives the first row with exactly this text, or 0 if there is none. Row 0 holds the titles
    // and is never searched, so 0 cannot be mistaken for a task. An empty string finds the first
    // task without a text, which is how tests locate a newly added one.
    int rowOf(const QString &task) const
    {
        for (int row = 1; row < tasks().rowCount(); ++row) {
            if (TaskTable::text(tasks(), TaskTable::Task, row) == task)
                return row;
        }
        return 0;
    }

    void clickCell(int row, const QString &title)
    {
        // Catches a rowOf() that found nothing before it turns into a click at an invalid index.
        QVERIFY(row > 0);
        activateMain();
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, view()->visualRect(index(row, title)).center());
    }

    // Looks the button up as clickAction() does but returns it for inspection. The result is null
    // when the action or its button is missing.
    QWidget *buttonOf(const char *name) const
    {
        auto *action = page()->findChild<QAction *>(QLatin1String(name));
        for (QToolBar *bar : page()->findChildren<QToolBar *>()) {
            if (QWidget *button = action ? bar->widgetForAction(action) : nullptr)
                return button;
        }
        return nullptr;
    }

    // How far the darkest or lightest stroke of a button's caption lies from its bar,
    // in luminance (0..1), each pixel measured against the bar at its left edge.
    static double captionContrast(QWidget *button)
    {
        const QImage image = button->grab().toImage();
        double most = 0;
        for (int y = 0; y < image.height(); ++y) {
            // The bar's shade is taken anew on each line of pixels because a gradient changes from
            // top to bottom. One value for the whole button would count the gradient itself as
            // contrast. A bar at 0.9 with a stroke at 0.2 gives 0.7.
            const double bar = image.pixelColor(0, y).lightnessF();
            for (int x = 0; x < image.width(); ++x)
                most = std::max(most, std::abs(image.pixelColor(x, y).lightnessF() - bar));
        }
        return most;
    }

    // The offscreen platform does not hand activation back when a modal window closes.
    void activateMain() { QVERIFY(m_fx->activate()); }

    // The page's View Details button opens the Task Details window; `act` plays the
    // user in it once it has the keyboard. A window `act` leaves open is cancelled.
    void viewDetails(const std::function<void(TcommentsForm *)> &act)
    {
        // The handler is registered before the button is clicked: a modal window runs its own
        // event loop, so the click does not return until the window has closed. For the same
        // reason, variables that the callback sets by reference are ready once this function
        // returns.
        DialogDriver user;
        user.on<TcommentsForm>([&](TcommentsForm *window) {
            if (DialogDriver::waitActive(window))
                act(window);
            else
                QTest::qFail("the Task Details window never became active", __FILE__, __LINE__);
            // Covers a callback that returned early on a failed check as well as one that never
            // closes the window. Left open, the modal window would keep the click below from
            // returning.
            if (window->isVisible())
                cancelDialog(window);
        });
        clickAction(page(), "toolbutton_ViewDetails");
        QVERIFY_DRIVEN(user);
    }

    // Clicks the tabs, outermost first, that lead to the widget.
    static void showTabsOf(QWidget *widget)
    {
        QList<QPair<QTabWidget *, int>> path;
        for (QWidget *child = widget; child->parentWidget(); child = child->parentWidget()) {
            // A tab page is not a direct child of its QTabWidget: a stacked widget lies between
            // them, hence the grandparent. Other widgets at that depth, the tab bar's children for
            // instance, are not pages, so indexOf() gives -1 and they are passed over.
            if (auto *tabs = qobject_cast<QTabWidget *>(child->parentWidget()->parentWidget())) {
                const int index = tabs->indexOf(child);
                if (index >= 0)
                    path.prepend({tabs, index});
            }
        }
        // The walk went upwards and put each find in front, so the outer tabs come first. That
        // order is needed, as an inner tab bar cannot be clicked until the page holding it is
        // shown.
        for (const auto &[tabs, index] : path)
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    }

    void clickBox(int row)
    {
        activateMain();
        // Uses the column number directly, because index() would look the column up by title and
        // the box column's title is blank.
        const QModelIndex box = view()->model()->index(row - 1, TaskTable::completionColumn(tasks()));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, view()->visualRect(box).center());
    }

    void clickHeader(const QString &title) { clickHeader(col(title)); }

    void clickHeader(int c)
    {
        QHeaderView *header = view()->horizontalHeader();
        // The middle of the section is clicked because near its edges a press would start resizing
        // the column instead of sorting. The position in the viewport already allows for sideways
        // scrolling.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2));
    }

    // Optional, so that init() can build a new one for each run and cleanup() can end it. Mutable,
    // so that const accessors such as form() can still hand out a window the tests may change.
    mutable std::optional<MainWindowFixture> m_fx;
};

QTEST_MAIN(TestTasksWindow)
#include "tst_taskswindow.moc"
