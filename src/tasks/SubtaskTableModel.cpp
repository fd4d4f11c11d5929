#include "SubtaskTableModel.h"

#include "SubtaskList.h"
#include "SubtaskTable.h"
#include "TaskImages.h"

#include "core/GridTable.h"

#include <QColor>
#include <QFont>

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
    const int row = tableRow(index);
    switch (role) {
    case Qt::ForegroundRole:
        switch (m_list.rowState(row)) {
        case SubtaskList::RowState::Done:
            return QColor(0xC0, 0xC0, 0xC0);
        case SubtaskList::RowState::Due:
            return QColor(0xFF, 0x00, 0x00);
        case SubtaskList::RowState::Normal:
            return {};
        }
        return {};
    case Qt::FontRole: {
        const bool italic = m_list.rowState(row) == SubtaskList::RowState::Done;
        const bool bold = col == m_list.sortColumn();
        if (!italic && !bold)
            return {};
        QFont font;
        font.setItalic(italic);
        font.setBold(bold);
        return font;
    }
    case Qt::ToolTipRole: {
        const QString hint = m_list.hint(col, row);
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
        m_list.setCompleted(row, value.toInt() == Qt::Checked);
        return true;
    }
    if (role == Qt::EditRole)
        return m_list.editCell(col, row, value.toString());
    return false;
}
