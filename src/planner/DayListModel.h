#pragma once

#include "planner/MonthLayout.h"

#include <QAbstractTableModel>

// The four columns of a day list over its entries; one empty row when there are none.
class DayListModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setEntries(const QList<DayEntry> &entries);
    DayEntry entry(int row) const { return m_entries.value(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<DayEntry> m_entries;
};
