#include "tasks/TaskReports.h"

#include "tasks/TaskList.h"
#include "tasks/TaskTable.h"

#include "core/GridTable.h"
#include "richtext/RtfReader.h"

#include <QFileInfo>
#include <QTextDocument>

namespace TaskReports {

QList<TaskListReport::Row> rows(const TaskList &list, const QString &subtaskFolder)
{
    const GridTable &tasks = list.table();
    const auto text = [&tasks](const QString &title, int row) { return TaskTable::text(tasks, title, row); };
    QList<TaskListReport::Row> rows;
    for (int row = 1; row < tasks.rowCount(); ++row) {
        if (list.isHidden(row))
            continue;
        const QString subtasks = TaskTable::subtaskFile(subtaskFolder, text(TaskTable::Id, row));
        rows.append({TaskTable::isComplete(tasks, row), text(TaskTable::Task, row), text(TaskTable::Status, row),
                     text(TaskTable::Date, row), text(TaskTable::Category, row), text(TaskTable::Priority, row),
                     list.hasComment(row), !subtasks.isEmpty() && QFileInfo::exists(subtasks)});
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
    const auto text = [&tasks, row](const QString &title) { return TaskTable::text(tasks, title, row); };
    QTextDocument comment;
    if (list.hasComment(row))
        RtfReader::read(text(TaskTable::Comments).toUtf8(), &comment);
    return RichTextReport::task({TaskTable::isComplete(tasks, row), text(TaskTable::Task), text(TaskTable::Status), text(TaskTable::Date),
                                 text(TaskTable::Category), text(TaskTable::Priority)},
                                comment);
}

} // namespace TaskReports
