#pragma once

#include "tasks/widgets/TaskGridView.h"

class SubtaskList;

// The subtask grid of the details window: the re-sort whenever the current row
// changes, and the percentage column the options may hide. Columns keep their order.
class SubtaskView final : public TaskGridView
{
    Q_OBJECT
public:
    explicit SubtaskView(SubtaskList &list, QWidget *parent = nullptr);

    // Without the re-sort when `resort` is false (a template just loaded keeps its order).
    void selectRow(int row, bool resort = true);
    // Column widths and the percentage column from the table and the options.
    void showPercent(bool shown);

protected:
    bool keepsHidden(int col) const override;
    void insertPressed() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    SubtaskList &m_list;
    bool m_showPercent = true;
    bool m_resorting = false;
};
