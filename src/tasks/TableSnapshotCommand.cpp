#include "tasks/TableSnapshotCommand.h"

#include "tasks/TaskTable.h"

#include "ui/GridTableModel.h"

#include <QHash>

TableSnapshotCommand::Snapshot TableSnapshotCommand::take(const GridTableModel *model)
{
    return {model->table(), model->rowKeys()};
}

TableSnapshotCommand::TableSnapshotCommand(GridTableModel *model, Snapshot before, Snapshot after, const QString &text)
    : QUndoCommand(text)
    , m_model(model)
    , m_before(std::move(before))
    , m_after(std::move(after))
{
}

void TableSnapshotCommand::undo()
{
    restore(m_before);
}

void TableSnapshotCommand::redo()
{
    // QUndoStack::push runs redo() at once; the change is already in the table then.
    if (m_applied) {
        m_applied = false;
        return;
    }
    restore(m_after);
}

void TableSnapshotCommand::restore(const Snapshot &snapshot)
{
    // An ID names the task's subtask files: going back in time never cuts a
    // task that still exists from them.
    QHash<quint64, QString> ids;
    const GridTable &now = m_model->table();
    const int nowCol = TaskTable::columnByTitle(now, TaskTable::Id);
    for (int row = 1; nowCol >= 0 && row < now.rowCount(); ++row) {
        if (!now.cellRef(nowCol, row).isEmpty())
            ids.insert(m_model->rowKey(row), now.cell(nowCol, row));
    }
    m_model->replaceTable(snapshot.table, snapshot.keys);
    const int col = TaskTable::columnByTitle(m_model->table(), TaskTable::Id);
    if (col < 0 || ids.isEmpty())
        return;
    for (int row = 1; row < m_model->table().rowCount(); ++row) {
        const auto id = ids.constFind(m_model->rowKey(row));
        if (id != ids.constEnd())
            m_model->setCellText(col, row, *id);
    }
}
