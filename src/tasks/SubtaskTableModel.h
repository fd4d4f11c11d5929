#pragma once

#include "ui/GridTableModel.h"

class SubtaskList;

// The subtask list as its grid shows it: state colours, the bold sort column,
// header icons and date hints. User edits go through the list's rules.
class SubtaskTableModel final : public GridTableModel
{
    Q_OBJECT
public:
    SubtaskTableModel(GridTable &subtasks, SubtaskList &list, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    SubtaskList &m_list;
};
