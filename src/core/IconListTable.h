#pragma once

#include "core/GridTable.h"

#include <QList>
#include <QPair>

// The form of every icon-and-description list (task priorities, statuses and
// categories, event categories): icon number in column 0, text in column 1.
namespace IconListTable {

GridTable empty();
GridTable withRows(const QList<QPair<const char *, const char *>> &rows);
// The description column always opens at its built-in width, whatever the file
// says; a narrower file gains the missing column.
void afterLoad(GridTable &list);

} // namespace IconListTable
