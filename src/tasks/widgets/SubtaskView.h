#pragma once

#include <QTableView>

class SubtaskList;

// The subtask grid of the details window: header-click sorting, rows dragged
// by their header, Insert and Delete, and the re-sort whenever the current row
// changes. Columns keep their order.
class SubtaskView final : public QTableView
{
    Q_OBJECT
public:
    explicit SubtaskView(SubtaskList &list, QWidget *parent = nullptr);

    // The subtask row of the current cell, 0 when there is none.
    int currentRow() const;
    // Without the re-sort when `resort` is false (a template just loaded keeps its order).
    void selectRow(int row, bool resort = true);
    // Column widths and the percentage column from the table and the options.
    void applyColumns(bool showPercent);

signals:
    // The current row changed, or the rows were re-sorted under it.
    void currentSubtaskChanged(int row);
    void deleteKeyPressed(int row);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    SubtaskList &m_list;
    bool m_showPercent = true;
    bool m_applying = false;
    bool m_resorting = false;
};
