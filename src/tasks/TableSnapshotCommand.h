#pragma once

#include "core/GridTable.h"

#include <QList>
#include <QUndoCommand>

class GridTableModel;

// One undoable change of the task table, kept as the table before and after it,
// with the rows' identity keys. Both copies share every row the change did not
// touch, so a hundred levels cost little more than the rows they changed.
class TableSnapshotCommand final : public QUndoCommand
{
public:
    struct Snapshot {
        GridTable table;
        QList<quint64> keys;
    };
    static Snapshot take(const GridTableModel *model);

    // The change has already been made when the command is pushed.
    TableSnapshotCommand(GridTableModel *model, Snapshot before, Snapshot after, const QString &text);

    void undo() override;
    void redo() override;

private:
    void restore(const Snapshot &snapshot);

    GridTableModel *m_model;
    Snapshot m_before;
    Snapshot m_after;
    bool m_applied = true;
};
