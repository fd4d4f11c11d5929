/*
 * Translates between Qt's item roles and the grid's rules. Each index is turned into a table row
 * first, then colours, fonts, icons, markers and hints are asked of the grid, while the remaining
 * roles fall to the base model. User edits take the opposite path: they are handed to the grid,
 * which decides whether and how the table changes.
 */
#include "tasks/TaskGridModel.h"

#include "tasks/TaskGrid.h"
#include "tasks/TaskRowStyle.h"

#include "core/GridTable.h"
#include "ui/IconSet.h"

TaskGridModel::TaskGridModel(GridTable &table, TaskGrid &grid, QObject *parent)
    : GridTableModel(table, parent)
    , m_grid(grid)
{
}

QVariant TaskGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    const int row = tableRow(index);
    switch (role) {
    case Qt::ForegroundRole: {
        const TaskGrid::RowState state = m_grid.rowState(row);
        // The arguments run done, delayed, due, which is not the order of the RowState values.
        return TaskRowStyle::foreground(state == TaskGrid::RowState::Done, state == TaskGrid::RowState::Delayed,
                                        state == TaskGrid::RowState::Due);
    }
    case Qt::FontRole:
        return TaskRowStyle::font(m_grid.rowState(row) == TaskGrid::RowState::Done, col == m_grid.sortColumn());
    case Qt::DecorationRole: {
        const int n = m_grid.cellIcon(col, row);
        // An invalid QVariant tells the view there is no decoration, so no space is kept for one.
        return n < 0 ? QVariant() : QVariant(IconSet::image(n));
    }
    case IconNumberRole:
        return m_grid.cellIcon(col, row);
    case MarkerRole:
        return m_grid.marker(col, row);
    case Qt::ToolTipRole: {
        const QString hint = m_grid.hint(col, row);
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    case Qt::TextAlignmentRole: {
        const Qt::Alignment alignment = m_grid.alignment(col);
        // No flags means no opinion: the view then uses its own default alignment.
        return alignment ? QVariant(int(alignment)) : QVariant();
    }
    default:
        return GridTableModel::data(index, role);
    }
}

QVariant TaskGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DecorationRole) {
        const QImage image = m_grid.headerImage(section);
        return image.isNull() ? QVariant() : QVariant(image);
    }
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == m_grid.completionColumn())
        return QString(); // the box column shows only its icon
    return GridTableModel::headerData(section, orientation, role);
}

bool TaskGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    const int col = index.column();
    const int row = tableRow(index);
    // Only the completion column takes a check state; in another column the edit is refused at the
    // end. A partially checked value counts as cleared, since only Qt::Checked means done.
    if (role == Qt::CheckStateRole && col == m_grid.completionColumn()) {
        m_grid.setCompleted(row, value.toInt() == Qt::Checked);
        return true;
    }
    if (role == Qt::EditRole)
        return m_grid.editCell(col, row, value.toString());
    return false;
}
