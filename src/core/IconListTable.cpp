/*
 * Builds the grid form shared by the icon lists: empty() sets headings and widths, withRows adds
 * data to it, and afterLoad uses it to refit a loaded list.
 */
#include "core/IconListTable.h"

#include "core/Database.h"

namespace {
const int kDescriptionWidth = 550;
}

GridTable IconListTable::empty()
{
    GridTable table(2, 2, false);
    table.setCell(0, 0, QStringLiteral("Icon"));
    table.setCell(1, 0, QStringLiteral("Description"));
    table.setColWidth(0, 50);
    table.setColWidth(1, kDescriptionWidth);
    return table;
}

GridTable IconListTable::withRows(const QList<QPair<const char *, const char *>> &rows)
{
    GridTable table = empty();
    // One row more than the data: three pairs give 4 rows and fill rows 1 to 3.
    table.setRowCount(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        table.setCell(0, i + 1, QLatin1String(rows[i].first));
        table.setCell(1, i + 1, QLatin1String(rows[i].second));
    }
    return table;
}

void IconListTable::afterLoad(GridTable &list)
{
    list.setColWidth(1, kDescriptionWidth);
    Database::widenTo(list, empty());
}
