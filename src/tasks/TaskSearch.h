#pragma once

#include "core/CellSearch.h"

#include <functional>
#include <optional>

// The find operation of the task search bar over the cells of the task table's
// searched columns.
class TaskSearch final : public CellSearch
{
public:
    // Rows the predicate rejects (tasks hidden from view) are passed over.
    using RowFilter = std::function<bool(int row)>;
    std::optional<Cell> findNext(const GridTable &tasks, const RowFilter &searchable = {});
    std::optional<Cell> findPrevious(const GridTable &tasks, const RowFilter &searchable = {});

    // The four hidden columns are never searched.
    static bool isSearchedColumn(const GridTable &tasks, int col);

private:
    std::optional<Cell> find(const GridTable &tasks, const RowFilter &searchable, bool forward);
};
