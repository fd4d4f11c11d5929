/*
 * Finds the next or previous matching cell of the task table. Both directions share one predicate,
 * and CellSearch does the walking and the text comparison.
 */
#include "tasks/TaskSearch.h"

#include "tasks/TaskTable.h"

#include "core/GridTable.h"

bool TaskSearch::isSearchedColumn(const GridTable &tasks, int col)
{
    const QString title = tasks.cell(col, 0);
    // Compared by title, so the result stays right when columns are moved.
    return title != TaskTable::Comments && title != TaskTable::Id && title != TaskTable::StartDate && title != TaskTable::EndDate;
}

std::optional<TaskSearch::Cell> TaskSearch::findNext(const GridTable &tasks, const RowFilter &searchable)
{
    return find(tasks, searchable, true);
}

std::optional<TaskSearch::Cell> TaskSearch::findPrevious(const GridTable &tasks, const RowFilter &searchable)
{
    return find(tasks, searchable, false);
}

std::optional<TaskSearch::Cell> TaskSearch::find(const GridTable &tasks, const RowFilter &searchable, bool forward)
{
    return CellSearch::find(
        tasks,
        [&](int col, int row) {
            // An empty filter admits all rows, and it must be tested first because calling an
            // empty std::function throws. The text is compared last, only for cells that can
            // count.
            return isSearchedColumn(tasks, col) && (!searchable || searchable(row)) && matchesText(tasks.cellRef(col, row));
        },
        forward);
}
