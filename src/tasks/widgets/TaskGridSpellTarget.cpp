/*
 * Presents one grid column to a spelling check as items numbered from 0. The constructor turns the
 * shown order into a fixed list of table rows, and text, replace and show look an item up there
 * through tableRow. Table row 0 holds the titles, so a table row is the model row plus 1.
 */
#include "tasks/widgets/TaskGridSpellTarget.h"

#include "core/GridTable.h"
#include "tasks/TaskGrid.h"

#include <QHeaderView>
#include <QTableView>

TaskGridSpellTarget::TaskGridSpellTarget(TaskGrid &grid, QTableView &view, int column)
    : m_grid(grid)
    , m_view(view)
    , m_column(column)
{
    const int rows = grid.table().rowCount();
    // The title row is not in the view: with rowCount() 5, visual positions 0 to 3 are visited.
    for (int visual = 0; visual < rows - 1; ++visual) {
        const int modelRow = view.verticalHeader()->logicalIndex(visual);
        if (modelRow >= 0 && !view.isRowHidden(modelRow))
            m_rows.append(modelRow + 1);
    }
}

int TaskGridSpellTarget::count() const
{
    return m_column < 0 ? 0 : int(m_rows.size());
}

int TaskGridSpellTarget::tableRow(int item) const
{
    // An item outside the list gives -1, which the callers' row < 1 test turns away.
    return m_rows.value(item, -1);
}

QString TaskGridSpellTarget::text(int item) const
{
    const int row = tableRow(item);
    if (row < 1 || row >= m_grid.table().rowCount())
        return {};
    return m_grid.table().cell(m_column, row);
}

void TaskGridSpellTarget::replace(int item, int start, int length, const QString &with)
{
    const int row = tableRow(item);
    if (row < 1 || row >= m_grid.table().rowCount())
        return;
    QString text = m_grid.table().cell(m_column, row);
    text.replace(start, length, with);
    m_grid.editCell(m_column, row, text);
}

void TaskGridSpellTarget::show(int item, int, int)
{
    const int row = tableRow(item);
    if (row < 1)
        return;
    const QModelIndex index = m_view.model()->index(row - 1, m_column);
    m_view.setCurrentIndex(index);
    m_view.scrollTo(index);
}
