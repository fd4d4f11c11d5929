#pragma once

#include "core/DateCache.h"

#include <QList>
#include <QString>

class GridTable;

// The order of the rows of a task or subtask table by one column, as the re-sort
// on every row change wants it: a stable sort (rows that compare equal keep their
// order) in which an empty cell comes before every non-empty one in both
// directions. Day cells compare as days, rank cells by their place in a list,
// the completion boxes by state, text ignoring case.
class TaskSorter final
{
public:
    enum class Kind { Text, Day, Rank, Box };

    // order[i] is the table row that belongs at row i + 1. A column outside the
    // table keeps the rows as they are. Rank places a cell at the last row of
    // `ranking` whose name (column 1) it equals; texts it does not list come last.
    QList<int> order(const GridTable &table, int col, bool descending, Kind kind, const GridTable *ranking = nullptr);
    // The task table, its kinds taken from the column titles.
    QList<int> order(const GridTable &tasks, int col, bool descending, const GridTable &priorities);

private:
    // Parsing dates dominates the sort; the same texts come back on every row change.
    DateCache m_dates;
};
