#pragma once

#include "core/DateCache.h"

#include <QList>
#include <QString>

class GridTable;

// The order of the task rows by one column, as the re-sort on every row change
// wants it: a stable sort (rows that compare equal keep their order) in which an
// empty cell comes before every non-empty one in both directions. "Date" cells
// compare as days, "Priority" cells by their place in the priority list, the
// completion boxes by state, every other column as text ignoring case.
class TaskSorter final
{
public:
    // order[i] is the table row that belongs at row i + 1. A column outside the
    // table keeps the rows as they are.
    QList<int> order(const GridTable &tasks, int col, bool descending, const GridTable &priorities);

private:
    // Parsing dates dominates the sort; the same texts come back on every row change.
    DateCache m_dates;
};
