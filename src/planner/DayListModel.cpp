/*
 * Presents a day's entries as a four-column table that always has at least one row, blank when the
 * list is empty. Replacing the list adds or removes rows only at the end, then refreshes the rest
 * in place.
 */
#include "planner/DayListModel.h"

void DayListModel::setEntries(const QList<DayEntry> &entries)
{
    // Rows change but the columns stay, so the view keeps its column widths.
    const int before = rowCount();
    // Going from three entries to none gives 1, so rows 1 and 2 are removed and row 0 stays.
    const int after = std::max<int>(1, int(entries.size()));
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        m_entries = entries;
        endRemoveRows();
    } else if (after > before) {
        beginInsertRows({}, before, after - 1);
        m_entries = entries;
        endInsertRows();
    } else {
        m_entries = entries;
    }
    // Rows that remain may hold different entries now, which the insert and remove signals do not
    // tell the view.
    emit dataChanged(index(0, 0), index(after - 1, 3));
}

int DayListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max<int>(1, int(m_entries.size()));
}

int DayListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant DayListModel::data(const QModelIndex &index, int role) const
{
    // The row check also covers the placeholder row, which has no entry behind it.
    if (role != Qt::DisplayRole || index.row() >= m_entries.size())
        return {};
    const DayEntry &e = m_entries[index.row()];
    switch (index.column()) {
    case 0:
        return e.kind;
    case 1:
        return e.text;
    case 2:
        return QString::number(e.row);
    default:
        return e.occurrence;
    }
}
