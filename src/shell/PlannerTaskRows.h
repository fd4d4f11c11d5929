#pragma once

#include "core/GridTable.h"
#include "planner/MonthLayout.h"
#include "tasks/TaskTable.h"

// The dated task rows as the month shows them: the one place that reads the
// task table's columns for the planner.
inline QList<MonthTask> plannerTaskRows(const GridTable &tasks)
{
    QList<MonthTask> rows;
    const int dateCol = TaskTable::columnByTitle(tasks, TaskTable::Date);
    if (dateCol < 0)
        return rows;
    const int textCol = TaskTable::columnByTitle(tasks, TaskTable::Task);
    const int statusCol = TaskTable::columnByTitle(tasks, TaskTable::Status);
    const int doneCol = TaskTable::completionColumn(tasks);
    for (int row = 1; row < tasks.rowCount(); ++row) {
        const QString &date = tasks.cellRef(dateCol, row);
        if (date.isEmpty())
            continue;
        rows.append({row, date, textCol < 0 ? QString() : tasks.cell(textCol, row), statusCol < 0 ? QString() : tasks.cell(statusCol, row),
                     tasks.isChecked(doneCol, row)});
    }
    return rows;
}
