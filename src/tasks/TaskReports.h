#pragma once

#include "reports/RichTextReport.h"
#include "reports/TaskListReport.h"

#include <memory>

class TaskList;

// The task reports fed from the task table: the list prints the rows shown (not
// those hidden with completed tasks), the selected task one row with its comment.
namespace TaskReports {

QList<TaskListReport::Row> rows(const TaskList &list, const QString &subtaskFolder);
std::unique_ptr<TaskListReport> taskList(const TaskList &list, const QString &subtaskFolder);
std::unique_ptr<RichTextReport> selectedTask(const TaskList &list, int row);

} // namespace TaskReports
