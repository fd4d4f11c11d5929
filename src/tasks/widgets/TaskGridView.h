#pragma once

#include <QTableView>

class QHeaderView;
class TaskGrid;

// What the task table and the subtask grid share: one cell selected at a time,
// header-click sorting, column widths kept in the table, rows dragged by their
// header, no line breaks in a cell, and Insert and Delete outside an editor.
class TaskGridView : public QTableView
{
    Q_OBJECT
public:
    // The table row of the current cell, 0 when there is none.
    int currentRow() const;
    // Column widths, hidden columns and the sort indicator, from the table.
    void applyColumns();

signals:
    // The current row changed, or the rows were re-sorted under it.
    void currentRowChanged(int row);
    void deleteKeyPressed(int row);

protected:
    TaskGridView(TaskGrid &grid, QWidget *parent);

    // The width a column shows: the stored one, a built-in date column widened to fit.
    virtual int shownWidth(int col) const;
    virtual bool keepsHidden(int) const { return false; }
    // The Insert key outside a cell editor.
    virtual void insertPressed() = 0;
    // The table keeps the order, so a dragged header section goes back where it
    // was; returns the logical index the drag ended on, for the table to move.
    int takeBackMove(QHeaderView *header, int oldVisual, int newVisual);

    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;

    bool m_applying = false;

private:
    void onRowMoved(int logical, int oldVisual, int newVisual);

    TaskGrid &m_grid;
};
