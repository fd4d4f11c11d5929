/*
 * Collects what the two task reports print from the task table. Both take a task's fields from
 * fieldsOf(); the list report walks the rows in table order and leaves out hidden ones, while the
 * single-task report adds the comment as a rich text document.
 */
#include "tasks/TaskReports.h"

#include "tasks/TaskList.h"
#include "tasks/TaskTable.h"

#include "core/GridTable.h"
#include "richtext/RtfReader.h"

#include <QFileInfo>
#include <QTextDocument>

namespace TaskReports {

namespace {

TaskFields fieldsOf(const GridTable &tasks, int row)
{
    const auto text = [&tasks, row](const QString &title) { return TaskTable::text(tasks, title, row); };
    // Filled by position, so the order here must match the members of TaskFields.
    return {TaskTable::isComplete(tasks, row), text(TaskTable::Task), text(TaskTable::Status), text(TaskTable::Date),
            text(TaskTable::Category), text(TaskTable::Priority)};
}

} // namespace

QList<TaskListReport::Row> rows(const TaskList &list, const QString &subtaskFolder)
{
    const GridTable &tasks = list.table();
    QList<TaskListReport::Row> rows;
    // Starts at 1 because row 0 holds the column titles.
    for (int row = 1; row < tasks.rowCount(); ++row) {
        if (list.isHidden(row))
            continue;
        const QString subtasks = TaskTable::subtaskFile(subtaskFolder, TaskTable::text(tasks, TaskTable::Id, row));
        // The subtask flag needs a file that exists, the same test that TaskList::marker() makes.
        rows.append({fieldsOf(tasks, row), list.hasComment(row), !subtasks.isEmpty() && QFileInfo::exists(subtasks)});
    }
    return rows;
}

std::unique_ptr<TaskListReport> taskList(const TaskList &list, const QString &subtaskFolder)
{
    return std::make_unique<TaskListReport>(rows(list, subtaskFolder));
}

std::unique_ptr<RichTextReport> selectedTask(const TaskList &list, int row)
{
    const GridTable &tasks = list.table();
    QTextDocument comment;
    // Comments are stored in their cell as RTF source; without one the document stays empty.
    if (list.hasComment(row))
        RtfReader::read(TaskTable::text(tasks, TaskTable::Comments, row).toUtf8(), &comment);
    return RichTextReport::task(fieldsOf(tasks, row), comment);
}

} // namespace TaskReports
