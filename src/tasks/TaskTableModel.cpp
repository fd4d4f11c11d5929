/*
 * Answers the task view's questions about a cell by asking the task list for the state, icon,
 * marker and hint, and leaves the remaining roles to the base model. Edits go the opposite way:
 * setData() passes them to the list and writes nothing to the table itself. View rows go through
 * tableRow() first, because the list counts in table rows, where row 0 holds the titles.
 */
#include "TaskTableModel.h"

#include "TaskImages.h"
#include "TaskList.h"
#include "TaskRowStyle.h"
#include "TaskTable.h"

#include "core/GridTable.h"
#include "ui/IconSet.h"


TaskTableModel::TaskTableModel(GridTable &tasks, TaskList &list, QObject *parent)
    : GridTableModel(tasks, parent)
    , m_list(list)
{
}

QVariant TaskTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    const int row = tableRow(index);
    switch (role) {
    case Qt::ForegroundRole: {
        const TaskList::RowState state = m_list.rowState(row);
        return TaskRowStyle::foreground(state == TaskList::RowState::Done, state == TaskList::RowState::Delayed,
                                        state == TaskList::RowState::Due);
    }
    case Qt::FontRole:
        return TaskRowStyle::font(m_list.rowState(row) == TaskList::RowState::Done, col == m_list.sortColumn());
    case Qt::DecorationRole: {
        const int n = m_list.cellIcon(col, row);
        // An invalid variant, not an empty picture, tells the view that there is no icon.
        return n < 0 ? QVariant() : QVariant(IconSet::image(n));
    }
    case IconNumberRole:
        return m_list.cellIcon(col, row);
    case MarkerRole:
        return col == TaskTable::columnByTitle(table(), TaskTable::Task) ? m_list.marker(row) : -1;
    case Qt::ToolTipRole: {
        const QString hint = m_list.hint(col, row);
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    default:
        return GridTableModel::data(index, role);
    }
}

QVariant TaskTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DecorationRole) {
        const QString title = table().cell(section, 0);
        if (section == TaskTable::completionColumn(table()))
            return TaskImages::image(TaskImages::Completion);
        // The pictures must stay in the order of these titles: Date, at index 2, gives TaskHeader
        // + 2. A repeated title gets its picture only over its last column.
        const QLatin1String titles[] = {TaskTable::Task, TaskTable::Status, TaskTable::Date, TaskTable::Category, TaskTable::Priority};
        for (int i = 0; i < 5; ++i) {
            if (title == titles[i] && TaskTable::columnByTitle(table(), title) == section)
                return TaskImages::image(TaskImages::TaskHeader + i);
        }
        return {};
    }
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == TaskTable::completionColumn(table()))
        return QString(); // the box column shows only its icon
    return GridTableModel::headerData(section, orientation, role);
}

bool TaskTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    const int col = index.column();
    const int row = tableRow(index);
    if (role == Qt::CheckStateRole && col == TaskTable::completionColumn(table())) {
        // Only Qt::Checked counts as done; a partly checked value is passed on as not completed.
        m_list.setCompleted(row, value.toInt() == Qt::Checked);
        return true;
    }
    if (role == Qt::EditRole) {
        // True means the edit was handed over; whether the list took the text is not reported
        // here.
        m_list.editCell(col, row, value.toString());
        return true;
    }
    return false;
}
