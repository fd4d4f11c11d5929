#include "TableSnapshotCommand.h"

#include "ui/GridTableModel.h"

TableSnapshotCommand::TableSnapshotCommand(GridTableModel *model, GridTable before, GridTable after, const QString &text)
    : QUndoCommand(text)
    , m_model(model)
    , m_before(std::move(before))
    , m_after(std::move(after))
{
}

void TableSnapshotCommand::undo()
{
    m_model->replaceTable(m_before);
}

void TableSnapshotCommand::redo()
{
    // QUndoStack::push runs redo() at once; the change is already in the table then.
    if (m_applied) {
        m_applied = false;
        return;
    }
    m_model->replaceTable(m_after);
}
