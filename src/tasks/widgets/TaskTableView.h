#pragma once

#include "tasks/widgets/TaskGridView.h"

class TaskList;

// The task table on the Tasks page (`taskPad`): the table's mouse and keyboard
// conventions, dragging columns, the wheel, and the hidden rows of "Hide
// Completed Tasks", which exist in this view only.
class TaskTableView final : public TaskGridView
{
    Q_OBJECT
public:
    explicit TaskTableView(TaskList &list, QWidget *parent = nullptr);

    void selectTaskRow(int row);
    // The details window (a later part of the page) opens on these gestures once it exists.
    void setDetailsAvailable(bool available) { m_detailsAvailable = available; }
    // Writes an edit still open in a cell into the table.
    void commitEditing();

signals:
    void detailsRequested(int row);
    void contextMenuRequested(const QPoint &globalPos);
    void headerContextMenu();

protected:
    int shownWidth(int col) const override;
    void insertPressed() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void applyHiddenRows();
    void onSectionMoved(int logical, int oldVisual, int newVisual);
    void moveCurrent(int steps);
    void restoreCurrent();

    TaskList &m_list;
    bool m_wheelScrolls = false;
    bool m_detailsAvailable = false;
    int m_lastRow = 0;
    int m_keptRow = 0;
    quint64 m_keptTask = 0;
    int m_keptColumn = 0;
    int m_pendingKey = 0; // Z or Y pressed with Ctrl alone: undo or redo at the next release of either key
};
