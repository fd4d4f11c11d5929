#pragma once

#include "ui/GridTableModel.h"

class TaskList;

// The task table as the view sees it: state colours, the bold sort column, list
// icons, the comment/subtask marker and date hints. Edits by the user go to the
// task list, which applies the list lookup, the completion rules and undo.
class TaskTableModel final : public GridTableModel
{
    Q_OBJECT
public:
    enum Role {
        IconNumberRole = Qt::UserRole + 1, // int: the icon set picture before the text, -1 for none
        MarkerRole,                        // int: the task image at the right end of a Task cell, -1 for none
    };

    TaskTableModel(GridTable &tasks, TaskList &list, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    TaskList &m_list;
};
