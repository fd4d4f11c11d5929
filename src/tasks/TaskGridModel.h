#pragma once

#include "ui/GridTableModel.h"

class TaskGrid;

// A task or subtask table as its grid sees it: state colours, the bold sort
// column, icons, markers and date hints from the grid's rules. Edits by the
// user go to the grid, which applies its own rules and undo.
class TaskGridModel final : public GridTableModel
{
    Q_OBJECT
public:
    enum Role {
        IconNumberRole = Qt::UserRole + 1, // int: the icon set picture before the text, -1 for none
        MarkerRole,                        // int: the task image at the right end of the cell, -1 for none
    };

    TaskGridModel(GridTable &table, TaskGrid &grid, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    TaskGrid &m_grid;
};
