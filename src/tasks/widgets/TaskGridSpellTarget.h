#pragma once

#include "richtext/SpellTarget.h"

#include <QList>

class QTableView;
class TaskGrid;

// One column of a task grid (the task table's "Task", a subtask list's text) for
// the spelling check: the rows in the order shown, skipping hidden ones; each
// word found moves the selection to its cell; corrections are cell edits.
class TaskGridSpellTarget final : public SpellTarget
{
public:
    TaskGridSpellTarget(TaskGrid &grid, QTableView &view, int column);

    int count() const override;
    QString text(int item) const override;
    void replace(int item, int start, int length, const QString &with) override;
    void show(int item, int start, int length) override;

private:
    int tableRow(int item) const;

    TaskGrid &m_grid;
    QTableView &m_view;
    int m_column;
    QList<int> m_rows; // table rows, taken once: corrections may re-sort the table
};
