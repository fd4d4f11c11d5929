/*
 * Presents the subtask table to Qt views, adding colours, fonts, tooltips and header icons to what
 * GridTableModel supplies. Row state and hints are asked from the SubtaskList on each call and not
 * cached here. Edits take the opposite way: setData passes them to the list, which applies its
 * rules and announces the change. The list is held by reference, so it must stay alive as long as
 * this model is used.
 */
#include "SubtaskTableModel.h"

#include "SubtaskList.h"
#include "SubtaskTable.h"
#include "TaskImages.h"
#include "TaskRowStyle.h"

#include "core/GridTable.h"


SubtaskTableModel::SubtaskTableModel(GridTable &subtasks, SubtaskList &list, QObject *parent)
    : GridTableModel(subtasks, parent)
    , m_list(list)
{
}

QVariant SubtaskTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    // Table rows count the title row, so the view's row is translated before the list or the table
    // is asked.
    const int row = tableRow(index);
    switch (role) {
    case Qt::ForegroundRole: {
        const SubtaskList::RowState state = m_list.rowState(row);
        return TaskRowStyle::foreground(state == SubtaskList::RowState::Done, false, state == SubtaskList::RowState::Due);
    }
    case Qt::FontRole:
        return TaskRowStyle::font(m_list.rowState(row) == SubtaskList::RowState::Done, col == m_list.sortColumn());
    case Qt::ToolTipRole: {
        const QString hint = m_list.hint(col, row);
        // An invalid QVariant tells the view that the cell has no tooltip.
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    case Qt::TextAlignmentRole:
        if (col == SubtaskTable::PercentColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return GridTableModel::data(index, role);
    }
}

QVariant SubtaskTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DecorationRole) {
        const GridTable &t = table();
        if (section == SubtaskTable::completionColumn(t))
            return TaskImages::image(TaskImages::Completion);
        // The percentage column is matched by index because its title is blank. Horizontal
        // sections matching none of these tests get no icon.
        if (section == SubtaskTable::PercentColumn)
            return TaskImages::image(TaskImages::Percent);
        const QString title = t.cell(section, 0);
        if (title == SubtaskTable::Subtask)
            return TaskImages::image(TaskImages::TaskHeader);
        if (title == SubtaskTable::Date)
            return TaskImages::image(TaskImages::DateHeader);
        if (title == SubtaskTable::Category)
            return TaskImages::image(TaskImages::CategoryHeader);
        return {};
    }
    return GridTableModel::headerData(section, orientation, role);
}

bool SubtaskTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    const int col = index.column();
    const int row = tableRow(index);
    if (role == Qt::CheckStateRole && col == SubtaskTable::completionColumn(table())) {
        // Only Qt::Checked counts as done; a partly checked value is treated as not done.
        m_list.setCompleted(row, value.toInt() == Qt::Checked);
        return true;
    }
    // The list's answer is passed on, so a percentage such as "150" returns false and the cell
    // keeps its old text.
    if (role == Qt::EditRole)
        return m_list.editCell(col, row, value.toString());
    return false;
}
