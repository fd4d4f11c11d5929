/*
 * Carries out the task page's commands on the task table, mostly by way of its table model. Each
 * command wraps its edits in recorded(), which turns whatever they changed into one undo step,
 * however many cells, sorts or nested refreshes were involved. Since a write or a sort may move
 * rows, commands remember a task by its row key and ask for its row number again before they go
 * on. The hide switch and the sort state live in the options, and a change to an option comes back
 * through onOptionChanged().
 */
#include "tasks/TaskList.h"

#include "tasks/SubtaskTable.h"
#include "tasks/TableSnapshotCommand.h"
#include "tasks/TaskCalendar.h"
#include "tasks/TaskCustomList.h"
#include "tasks/TaskGridModel.h"
#include "tasks/TaskImages.h"
#include "tasks/TaskTable.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/GridFile.h"
#include "core/GridTable.h"
#include "core/Options.h"
#include "tasks/TaskOptions.h"

#include <QFile>
#include <QUndoStack>

namespace {

const QString kCompleted = QStringLiteral("Completed");
const QString kCancelled = QStringLiteral("Cancelled");
// Compared as exact text by isDelayed() and cellIcon() as well as written by markDelayed(), so
// another wording here would stop tasks already stored as delayed from being recognised.
const QString kDelayed = QStringLiteral("Delayed");

} // namespace

TaskList::TaskList(GridTable &tasks, TaskCustomList &priorities, TaskCustomList &statuses, TaskCustomList &categories, Options &options,
                   const QString &subtaskFolder, QObject *parent)
    : TaskGrid({&TaskTable::newTable, &TaskTable::completionColumn, &TaskTable::sortKind, &TaskTable::headerPicture}, options, QStringLiteral("Task"),
               0, parent)
    , m_tasks(tasks)
    , m_priorities(priorities)
    , m_statuses(statuses)
    , m_categories(categories)
    , m_subtaskFolder(subtaskFolder)
    , m_undo(new QUndoStack(this))
{
    attach(tasks);
    // QUndoStack accepts a limit only while it is empty, so this comes before any push. Each step
    // holds two table snapshots, and the 101st pushes out the oldest.
    m_undo->setUndoLimit(100);
    connect(&m_options, &Options::changed, this, &TaskList::onOptionChanged);
    // A renamed or re-iconed list entry changes the icons of the cells that name it.
    for (TaskCustomList *list : {&m_priorities, &m_statuses, &m_categories}) {
        GridTableModel *listModel = list->model();
        connect(listModel, &QAbstractItemModel::modelReset, model(), &GridTableModel::allChanged);
        connect(listModel, &QAbstractItemModel::dataChanged, model(), &GridTableModel::allChanged);
        connect(listModel, &QAbstractItemModel::rowsRemoved, model(), &GridTableModel::allChanged);
        connect(listModel, &QAbstractItemModel::rowsMoved, model(), &GridTableModel::allChanged);
    }
}

TaskList::~TaskList() = default;

int TaskList::column(const QString &title) const
{
    // Negative when no column has the title; setText() relies on that.
    return TaskTable::columnByTitle(m_tasks, title);
}

TaskCustomList *TaskList::listFor(int col) const
{
    // Row 0 holds the column titles. Going by title rather than by number keeps the right list
    // behind a column after moveColumn().
    const QString title = m_tasks.cell(col, 0);
    if (title == TaskTable::Status)
        return &m_statuses;
    if (title == TaskTable::Category)
        return &m_categories;
    if (title == TaskTable::Priority)
        return &m_priorities;
    return nullptr;
}

void TaskList::startup()
{
    TaskTable::convertCompletionCells(m_tasks);
    // The sort state has to be in place before hideRefresh() re-sorts below.
    m_sortColumn = m_options.intValue(Opt::TasksSortColumn);
    m_descending = m_options.textValue(Opt::TasksSortDirection) == QLatin1String("Descending");
    m_undo->clear();
    model()->reload();
    for (TaskCustomList *list : {&m_priorities, &m_statuses, &m_categories})
        list->model()->reload();
    if (hideCompleted()) {
        hideRefresh();
        m_undo->clear(); // the empty task hiding may add is no user action
    }
}

// Only the outermost call takes snapshots and names the step. A call made while another is running
// just applies its change, so hideRefresh() inside markComplete() becomes part of "Mark as
// Complete" and one undo takes back both.
template <typename Change>
void TaskList::recorded(const QString &text, Change change)
{
    if (m_recording > 0) {
        change();
        return;
    }
    ++m_recording;
    TableSnapshotCommand::Snapshot before = TableSnapshotCommand::take(model());
    change();
    --m_recording;
    // A change that leaves the table equal adds no step, so a refresh that moves nothing does not
    // fill the undo list. push() calls the command's redo() at once, at a moment when the table
    // already matches the second snapshot.
    if (!(before.table == m_tasks))
        m_undo->push(new TableSnapshotCommand(model(), std::move(before), TableSnapshotCommand::take(model()), text));
}

void TaskList::setText(const QString &title, int row, const QString &text)
{
    // A table without that column is left as it is, with no error.
    const int col = column(title);
    if (col >= 0)
        model()->setCellText(col, row, text);
}

void TaskList::fillNewTask(GridTable &tasks, int row)
{
    // Works on the table it is handed and tells no view, so it can serve as the fill step of
    // insertTableRow().
    tasks.setCheckBox(TaskTable::completionColumn(tasks), row, false);
    const int start = TaskTable::columnByTitle(tasks, TaskTable::StartDate);
    if (start >= 0)
        tasks.setCell(start, row, DateText::format(Clock::today()));
}

int TaskList::addTask()
{
    quint64 task = 0;
    recorded(QStringLiteral("Add Task"), [this, &task] {
        // Views hear of the row only once it is a whole task: hearing of it may re-sort.
        task = model()->insertTableRow(m_tasks.rowCount(), &TaskList::fillNewTask);
        resort();
    });
    // The sort may have moved the new row away from the end, so its key is turned back into a row
    // number only now.
    return model()->rowOfKey(task);
}

// Works in two stages: first IDs are given out and the subtask files saved, then the rows are
// added. The task table is not touched until every file is written, so a failed save has only
// files to take back.
bool TaskList::importTasks(const TaskCalendar::Import &import, QString *error)
{
    // Subtasks need an ID to name their file: those tasks get one now.
    QStringList ids;
    QStringList written;
    // A scratch copy that collects the new IDs. Each one is entered here so that the next
    // newTaskId() call sees it, although the real table does not have it yet.
    GridTable taken = m_tasks;
    for (const TaskCalendar::Task &task : import.tasks) {
        if (task.subtasks.isEmpty()) {
            // Keeps ids in step with import.tasks: entry i belongs to task i, and an empty one
            // means no subtask file.
            ids.append(QString());
            continue;
        }
        const QString id = TaskTable::newTaskId(taken);
        ids.append(id);
        const int row = taken.rowCount();
        taken.appendRow();
        taken.setCell(TaskTable::columnByTitle(taken, TaskTable::Id), row, id);
        GridTable subtasks = SubtaskTable::newTable();
        // One row more than there are subtasks, for the titles in row 0: three subtasks make four
        // rows and fill rows 1 to 3.
        subtasks.setRowCount(int(task.subtasks.size()) + 1);
        for (int i = 0; i < task.subtasks.size(); ++i) {
            const TaskCalendar::Subtask &subtask = task.subtasks[i];
            subtasks.setCheckBox(0, i + 1, subtask.complete);
            subtasks.setCell(1, i + 1, subtask.text);
            subtasks.setCell(2, i + 1, subtask.category);
            subtasks.setCell(3, i + 1, subtask.date);
            subtasks.setCell(SubtaskTable::PercentColumn, i + 1, subtask.percent);
        }
        const QString path = SubtaskTable::tableFile(m_subtaskFolder, id);
        if (!GridFile::save(subtasks, path, error)) {
            // Files saved for earlier tasks of this import would belong to no task, so they go
            // too.
            for (const QString &file : std::as_const(written))
                QFile::remove(file);
            return false;
        }
        written.append(path);
    }
    // The start date is not looked at, because fillNewTask() puts one into an otherwise empty row.
    const auto isBlank = [this](int row) {
        for (const QLatin1String title : {TaskTable::Task, TaskTable::Comments, TaskTable::Status, TaskTable::Date, TaskTable::Category, TaskTable::Priority}) {
            if (!TaskTable::text(m_tasks, title, row).isEmpty())
                return false;
        }
        return true;
    };
    recorded(QStringLiteral("Import Tasks"), [&] {
        for (int i = 0; i < import.tasks.size(); ++i) {
            const TaskCalendar::Task &task = import.tasks[i];
            // The order matters: the new-task defaults go in first, so that imported cells, the ID
            // and the completion state can replace them.
            const auto fill = [&](GridTable &tasks, int row) {
                fillNewTask(tasks, row);
                for (auto cell = task.cells.cbegin(); cell != task.cells.cend(); ++cell) {
                    const int col = TaskTable::columnByTitle(tasks, cell.key());
                    // Titles the table does not know are dropped. Empty values are skipped, so a
                    // task without a start date keeps today's.
                    if (col >= 0 && !cell.value().isEmpty())
                        tasks.setCell(col, row, cell.value());
                }
                // Must be the same ID that named the subtask file above, or the task would not
                // find its subtasks.
                if (!ids[i].isEmpty())
                    tasks.setCell(TaskTable::columnByTitle(tasks, TaskTable::Id), row, ids[i]);
                tasks.setCheckBox(TaskTable::completionColumn(tasks), row, task.complete);
            };
            // The empty row an empty list keeps is filled first.
            if (m_tasks.rowCount() == 2 && isBlank(1)) {
                fill(m_tasks, 1);
                // fill() wrote straight into the table here, so the views have to be told.
                model()->rowChanged(1);
            } else {
                model()->insertTableRow(m_tasks.rowCount(), fill);
            }
        }
        // Sorting once at the end keeps row 1 and the append position steady while the tasks go
        // in.
        resort();
    });
    return true;
}

void TaskList::insertTask(int afterRow)
{
    // Keeps the new row below the titles and at most one past the end. In a table of 5 rows,
    // afterRow 0 gives 1, 2 gives 3 and 9 gives 5, which appends.
    const int at = std::clamp(afterRow + 1, 1, m_tasks.rowCount());
    recorded(QStringLiteral("Insert Task"), [this, at] {
        model()->insertTableRow(at, &TaskList::fillNewTask);
        resort();
    });
}

bool TaskList::deleteTask(int row, DeleteFrom from)
{
    if (row < 1 || row >= m_tasks.rowCount())
        return false;
    // Taken before the question is asked, while the row number is still known to be right.
    const quint64 task = model()->rowKey(row);
    if (!confirmDelete(from))
        return false;
    // The question may have given other code its turn: the task is found again by its key.
    row = model()->rowOfKey(task);
    // Row 0 is the title row, so it stands for a key that no longer has a task.
    if (row == 0)
        return false;
    recorded(QStringLiteral("Delete Task"), [this, row] {
        // Counts the tasks in view, not all of them: with hiding on, one open task among five
        // completed ones is emptied rather than removed, so the page still has a row to show.
        if (visibleTaskCount() < 2) {
            // The table never loses its last task: it becomes a new empty one.
            // Written straight into the table: no view hears of a half-cleared row.
            for (int col = 0; col < m_tasks.colCount(); ++col) {
                // The ID goes with the other cells, so the new empty task does not take over the
                // old one's subtask file.
                m_tasks.setCell(col, row, QString());
                m_tasks.removeCheckBox(col, row);
            }
            fillNewTask(m_tasks, row);
            model()->rowChanged(row);
        } else {
            model()->removeTableRow(row);
        }
        resort();
    });
    // Sent after the step is recorded, when the table has its final rows.
    emit hiddenRowsChanged();
    return true;
}

void TaskList::markComplete(int row, bool cancelled)
{
    if (row < 1 || row >= m_tasks.rowCount())
        return;
    // Every write may re-sort the table under us: the task is found again by its key.
    const quint64 task = model()->rowKey(row);
    const auto at = [this, task] { return model()->rowOfKey(task); };
    recorded(cancelled ? QStringLiteral("Mark as Cancelled") : QStringLiteral("Mark as Complete"), [&] {
        model()->setChecked(TaskTable::completionColumn(m_tasks), at(), true);
        setText(TaskTable::Status, at(), cancelled ? kCancelled : kCompleted);
        if (m_options.boolValue(Opt::TasksChangeDate))
            setText(TaskTable::Date, at(), DateText::format(Clock::today()));
        model()->rowChanged(at());
        // Runs inside the same step: the finished task drops out of view, and if it was the last
        // open one, the empty task added in its place is undone together with it.
        if (hideCompleted())
            hideRefresh();
    });
}

void TaskList::markDelayed(int row)
{
    if (row < 1 || row >= m_tasks.rowCount())
        return;
    // The key is taken before the status is written, since that write may move the row that
    // rowChanged() has to name.
    const quint64 task = model()->rowKey(row);
    recorded(QStringLiteral("Mark as Delayed"), [&] {
        setText(TaskTable::Status, row, kDelayed);
        model()->rowChanged(model()->rowOfKey(task));
    });
}

void TaskList::setCompleted(int row, bool done)
{
    if (row < 1 || row >= m_tasks.rowCount())
        return;
    const quint64 task = model()->rowKey(row);
    const auto at = [this, task] { return model()->rowOfKey(task); };
    recorded(done ? QStringLiteral("Complete Task") : QStringLiteral("Reopen Task"), [&] {
        model()->setChecked(TaskTable::completionColumn(m_tasks), at(), done);
        // Reopening empties the status whatever it was, not only when it says Completed.
        setText(TaskTable::Status, at(), done ? kCompleted : QString());
        if (m_options.boolValue(Opt::TasksChangeDate))
            setText(TaskTable::Date, at(), DateText::format(Clock::today()));
        // Unlike markComplete(), ticking the box shows the status icon even with status icons
        // switched off.
        if (done)
            forceStatusIcon(at());
        model()->rowChanged(at());
        if (hideCompleted())
            hideRefresh();
    });
}

bool TaskList::editCell(int col, int row, const QString &text)
{
    // Refuses the title row and the completion column; the box is changed through setCompleted(),
    // which also keeps status and date in step.
    if (row < 1 || row >= m_tasks.rowCount() || col < 0 || col >= m_tasks.colCount()
        || col == TaskTable::completionColumn(m_tasks))
        return false;
    QString value = text;
    // Only Status, Category and Priority texts pass through their list; other columns are stored
    // as typed.
    if (TaskCustomList *list = listFor(col))
        value = list->normalise(value);
    const quint64 task = model()->rowKey(row);
    // Typing the same text again adds no undo step, though the call still returns true.
    recorded(QStringLiteral("Edit"), [&] { model()->setCellText(col, row, value); });
    // The state colours and the Priority and Category icons follow Date and Status.
    model()->rowChanged(model()->rowOfKey(task));
    return true;
}

bool TaskList::hideCompleted() const
{
    return m_options.boolValue(Opt::TasksHideCompleted);
}

void TaskList::setHideCompleted(bool on)
{
    // With the option already at this value there is no change for onOptionChanged() to react to,
    // so the refresh is run directly.
    if (hideCompleted() == on)
        hideRefresh();
    else
        m_options.setValue(Opt::TasksHideCompleted, on); // onOptionChanged runs the refresh
}

void TaskList::hideRefresh()
{
    recorded(QStringLiteral("Hide Completed Tasks"), [this] {
        // Checked before the sort, so that an added task is sorted in with the rest.
        if (hideCompleted() && visibleTaskCount() == 0) {
            // One task always stays in view.
            model()->insertTableRow(m_tasks.rowCount(), &TaskList::fillNewTask);
        }
        resort();
    });
    emit hiddenRowsChanged();
}

bool TaskList::isHidden(int row) const
{
    return hideCompleted() && TaskTable::isComplete(m_tasks, row);
}

int TaskList::visibleTaskCount() const
{
    // Row 0 is the titles. With 6 rows of which 2 are ticked, the count is 5 without hiding and 3
    // with it.
    if (!hideCompleted())
        return m_tasks.rowCount() - 1;
    const int box = TaskTable::completionColumn(m_tasks);
    int count = 0;
    for (int row = 1; row < m_tasks.rowCount(); ++row)
        count += m_tasks.isChecked(box, row) ? 0 : 1;
    return count;
}

void TaskList::moveRow(int from, int to)
{
    // No sort follows, so the row stays where it was put until something else sorts the table.
    recorded(QStringLiteral("Move Task"), [&] { model()->moveTableRow(from, to); });
}

bool TaskList::moveColumn(int from, int to)
{
    const int fixed = m_tasks.fixedCols();
    const int cols = m_tasks.colCount();
    // Fixed columns can neither be moved nor be displaced by another column.
    if (from < fixed || to < fixed || from >= cols || to >= cols || from == to)
        return false;
    recorded(QStringLiteral("Move Column"), [&] { model()->moveTableColumn(from, to); });
    // The sort stays on the same column wherever it went.
    int sort = m_sortColumn;
    // Columns between the two places shift by one. With the sort on column 5, moving 2 to 6 makes
    // it 4, moving 6 to 3 makes it 6, and moving 5 to 2 makes it 2.
    if (sort == from)
        sort = to;
    else if (from < sort && sort <= to)
        --sort;
    else if (to <= sort && sort < from)
        ++sort;
    if (sort != m_sortColumn) {
        m_sortColumn = sort;
        m_options.setValue(Opt::TasksSortColumn, sort);
    }
    return true;
}

void TaskList::undo()
{
    m_undo->undo();
    // A restored snapshot can bring back or take away completed tasks, so the number of hidden
    // rows may differ.
    emit hiddenRowsChanged();
}

void TaskList::redo()
{
    m_undo->redo();
    emit hiddenRowsChanged();
}

const GridTable *TaskList::ranking() const
{
    // The order of the rows in the priority list is what ranks the priorities.
    return &m_priorities.table();
}

void TaskList::sortChanged()
{
    // These are the two values startup() reads back.
    m_options.setValue(Opt::TasksSortColumn, m_sortColumn);
    m_options.setValue(Opt::TasksSortDirection, m_descending ? QStringLiteral("Descending") : QStringLiteral("Ascending"));
}

bool TaskList::isDelayed(int row) const
{
    return TaskTable::text(m_tasks, TaskTable::Status, row) == kDelayed;
}

int TaskList::cellIcon(int col, int row) const
{
    const TaskCustomList *list = listFor(col);
    if (!list || row < 1 || row >= m_tasks.rowCount())
        return -1;
    // Indexed by list->kind(), so the entries must stay in the order of that enumeration.
    static constexpr OptionKey optionOf[] = {Opt::TasksShowImages, Opt::TasksShowImagesStatus, Opt::TasksShowImagesCategory};
    // The exception for a task just completed holds for the Status column alone.
    if (!m_options.boolValue(optionOf[list->kind()]) && !(list == &m_statuses && m_forcedStatusIcons.contains(model()->rowKey(row))))
        return -1;
    int n = list->iconFor(m_tasks.cell(col, row));
    // Icon 0 is shown only while the blank icon option is on; a negative number means no icon at
    // all.
    if (n < 0 || (n == 0 && !m_options.boolValue(Opt::TasksBlankIcon)))
        return -1;
    // Pictures come in pairs, the plain one even and the greyed one odd: 6 becomes 7, and 7 stays
    // 7. The task's status decides this for all three list columns.
    if (TaskTable::text(m_tasks, TaskTable::Status, row) == kDelayed)
        n |= 1; // the greyed copy follows its picture
    return n;
}

void TaskList::forceStatusIcon(int row)
{
    // Key 0 means there is no such row. Keeping the key rather than the row number lets the icon
    // follow its task through sorting.
    if (const quint64 task = model()->rowKey(row)) {
        m_forcedStatusIcons.insert(task);
        model()->rowChanged(row);
    }
}

bool TaskList::hasComment(int row) const
{
    return !TaskTable::text(m_tasks, TaskTable::Comments, row).isEmpty();
}

int TaskList::marker(int col, int row) const
{
    return col == column(TaskTable::Task) ? marker(row) : -1;
}

int TaskList::marker(int row) const
{
    // A comment is marked only on a task that has a name; subtasks are marked either way.
    const bool comment = hasComment(row) && !TaskTable::text(m_tasks, TaskTable::Task, row).isEmpty();
    const QString file = TaskTable::subtaskFile(m_subtaskFolder, TaskTable::text(m_tasks, TaskTable::Id, row));
    // Looks on disk at every call, so the marker follows the file itself and not a stored flag.
    const bool subtasks = !file.isEmpty() && QFile::exists(file);
    if (comment && subtasks)
        return TaskImages::BothMarker;
    if (comment)
        return TaskImages::CommentMarker;
    if (subtasks)
        return TaskImages::SubtaskMarker;
    return -1;
}

void TaskList::onOptionChanged(const OptionKey &key)
{
    // The table is refreshed before the signal goes out, so listeners find the rows already
    // settled.
    if (key == Opt::TasksHideCompleted) {
        hideRefresh();
        emit hideCompletedChanged(hideCompleted());
    } else if (key == Opt::TasksBlankIcon || key == Opt::TasksShowImages || key == Opt::TasksShowImagesStatus
               || key == Opt::TasksShowImagesCategory) {
        // Turning status icons off takes away the ones a completed task brought along too.
        if (key == Opt::TasksShowImagesStatus && !m_options.boolValue(key))
            m_forcedStatusIcons.clear();
        // Icons are worked out when asked for, so the views only need to ask again; the table is
        // not changed and no undo step arises.
        model()->allChanged();
    }
}
