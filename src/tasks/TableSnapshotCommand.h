#pragma once

#include "core/GridTable.h"

#include <QUndoCommand>

class GridTableModel;

// One undoable change of a table, kept as the table before and after it. Both
// copies share every row the change did not touch, so a hundred levels cost
// little more than the rows they changed.
class TableSnapshotCommand final : public QUndoCommand
{
public:
    // The change has already been made when the command is pushed.
    TableSnapshotCommand(GridTableModel *model, GridTable before, GridTable after, const QString &text);

    void undo() override;
    void redo() override;

private:
    GridTableModel *m_model;
    GridTable m_before;
    GridTable m_after;
    bool m_applied = true;
};
