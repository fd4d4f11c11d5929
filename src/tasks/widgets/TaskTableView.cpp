/*
 * Turns mouse, wheel and key input into a current task and into calls on the task list. Hidden
 * rows are a state of the view, so applyHiddenRows runs again whenever the model is reset or its
 * rows change places or number. Changing the current cell may re-sort the table, so a row number
 * taken before it can name another task afterwards. Listeners hear of a new current row through
 * currentRowChanged, with m_lastRow holding the row last reported.
 */
#include "tasks/widgets/TaskTableView.h"

#include "tasks/TaskGridModel.h"
#include "tasks/widgets/TaskItemDelegate.h"
#include "tasks/TaskList.h"
#include "tasks/TaskTable.h"

#include "tasks/TaskCustomList.h"

#include "core/Database.h"
#include "core/GridTable.h"
#include "core/Options.h"
#include "ui/widgets/ColumnFit.h"
#include "tasks/TaskOptions.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

TaskTableView::TaskTableView(TaskList &list, QWidget *parent)
    : TaskGridView(list, parent)
    , m_list(list)
{
    setObjectName(QStringLiteral("taskPad"));
    setItemDelegate(new TaskItemDelegate(list, this));
    setMouseTracking(true);

    QHeaderView *top = horizontalHeader();
    top->setSectionsMovable(true);
    top->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(top, &QHeaderView::sectionMoved, this, &TaskTableView::onSectionMoved);
    connect(top, &QHeaderView::customContextMenuRequested, this, &TaskTableView::headerContextMenu);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);

    QAbstractItemModel *m = model();
    // An undo replaces the whole table; the task that was current stays current.
    connect(m, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_keptRow = currentRow();
        m_keptTask = m_list.model()->rowKey(m_keptRow);
        m_keptColumn = currentIndex().column();
    });
    // Columns and hidden rows are set up first, so that restoreCurrent selects in a view that
    // already matches the new table.
    connect(m, &QAbstractItemModel::modelReset, this, [this] {
        applyColumns();
        applyHiddenRows();
        restoreCurrent();
    });
    connect(m, &QAbstractItemModel::layoutChanged, this, &TaskTableView::applyHiddenRows);
    connect(m, &QAbstractItemModel::rowsInserted, this, &TaskTableView::applyHiddenRows);
    connect(m, &QAbstractItemModel::rowsRemoved, this, &TaskTableView::applyHiddenRows);
    connect(m, &QAbstractItemModel::rowsMoved, this, &TaskTableView::applyHiddenRows);
    connect(m, &QAbstractItemModel::columnsMoved, this, &TaskTableView::applyColumns);
    connect(&list, &TaskList::hiddenRowsChanged, this, &TaskTableView::applyHiddenRows);
    applyColumns();
}

void TaskTableView::selectTaskRow(int row)
{
    // The current column is kept, or the Task column is used when no cell is current. A column
    // that is not found gives a negative number, which becomes 0.
    const int col = currentIndex().isValid() ? currentIndex().column() : TaskTable::columnByTitle(m_list.table(), TaskTable::Task);
    setCurrentIndex(model()->index(row - 1, std::max(0, col)));
}

void TaskTableView::commitEditing()
{
    if (state() != EditingState)
        return;
    // The open cell editor is a direct child of the viewport.
    const QList<QWidget *> editors = viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *editor : editors) {
        // Qt hides a closed editor and deletes it later, so an old one may still be among the
        // children. The value has to be committed before closeEditor gives the editor up.
        if (editor->isVisibleTo(viewport())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
}

void TaskTableView::restoreCurrent()
{
    const int rows = m_list.table().rowCount();
    // Fewer than two rows means there is only the title row and nothing to select.
    if (m_keptRow < 1 || rows < 2)
        return;
    // If the key is not found, a kept row 7 in a table of 5 rows becomes row 4, the last task.
    int row = m_list.model()->rowOfKey(m_keptTask);
    if (row == 0)
        row = std::min(m_keptRow, rows - 1); // the task is gone: the nearest row
    setCurrentIndex(model()->index(row - 1, std::max(0, m_keptColumn)));
    applyHiddenRows(); // a hidden row hands the selection on
    // The signal is sent even when the row number is the same as before the reset, because the
    // contents behind it may differ.
    m_lastRow = currentRow();
    emit currentRowChanged(m_lastRow);
}

int TaskTableView::shownWidth(int col) const
{
    // A list column is measured against the names in its list; the remaining columns keep the base
    // class's rule.
    if (const TaskCustomList *list = m_list.listFor(col))
        return ColumnFit::shown(m_list.table().colWidth(col), m_list.builtInWidth(col), ColumnFit::needed(*this, list->names(), true));
    return TaskGridView::shownWidth(col);
}

void TaskTableView::applyHiddenRows()
{
    const int rows = m_list.table().rowCount();
    for (int row = 1; row < rows; ++row)
        setRowHidden(row - 1, m_list.isHidden(row));
    // A task that was just hidden hands the selection to the nearest task in view.
    const int current = currentRow();
    if (current > 0 && m_list.isHidden(current)) {
        // The search widens from the hidden row, looking below before above: from row 5 it tries
        // 6, 4, 7, 3. If no task is in view, the current cell stays where it is.
        for (int distance = 1; distance < rows; ++distance) {
            for (int row : {current + distance, current - distance}) {
                if (row >= 1 && row < rows && !m_list.isHidden(row)) {
                    selectTaskRow(row);
                    return;
                }
            }
        }
    }
}

void TaskTableView::onSectionMoved(int logical, int oldVisual, int newVisual)
{
    // Ignores the move takeBackMove makes when it puts the header section back.
    if (m_applying)
        return;
    // The file stores the column order.
    m_list.moveColumn(logical, takeBackMove(horizontalHeader(), oldVisual, newVisual));
    applyColumns();
}

void TaskTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TaskGridView::currentChanged(current, previous);
    const int row = current.isValid() ? current.row() + 1 : 0;
    // Moving to another column of the same row also arrives here, but is not reported.
    if (row != m_lastRow) {
        m_lastRow = row;
        emit currentRowChanged(row);
    }
}

void TaskTableView::keyPressEvent(QKeyEvent *event)
{
    // Undo and redo act on release.
    const int key = event->key();
    // The modifiers must be Ctrl alone, so Ctrl+Shift+Z is passed on. The key is only remembered
    // here; keyReleaseEvent does the work.
    if ((key == Qt::Key_Z || key == Qt::Key_Y) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        m_pendingKey = key;
        event->accept();
        return;
    }
    // Pressing another key in between cancels the waiting undo or redo.
    if (key != Qt::Key_Control)
        m_pendingKey = 0;
    TaskGridView::keyPressEvent(event);
}

void TaskTableView::insertPressed()
{
    m_list.insertTask(currentRow());
}

void TaskTableView::keyReleaseEvent(QKeyEvent *event)
{
    // Whichever of the two keys goes up first: a quick hand, or a tool typing the
    // keys, often lets go of Ctrl before the letter.
    const int key = event->key();
    if (m_pendingKey != 0 && (key == m_pendingKey || key == Qt::Key_Control)) {
        const bool undo = m_pendingKey == Qt::Key_Z;
        // Cleared before acting, so the release of the second key does nothing. For Ctrl down, Z
        // down, Ctrl up, Z up, the undo runs at Ctrl up and Z up finds 0.
        m_pendingKey = 0;
        event->accept();
        if (undo)
            m_list.undo();
        else
            m_list.redo();
        return;
    }
    TaskGridView::keyReleaseEvent(event);
}

void TaskTableView::focusOutEvent(QFocusEvent *event)
{
    // A release the table does not see must not leave an undo waiting for the next one.
    m_pendingKey = 0;
    TaskGridView::focusOutEvent(event);
}

void TaskTableView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        // The base class does not see this press, so the current cell stays put while the wheel
        // scrolls; the task under the pointer is chosen at release.
        m_wheelScrolls = true;
        event->accept();
        return;
    }
    TaskGridView::mousePressEvent(event);
}

void TaskTableView::mouseReleaseEvent(QMouseEvent *event)
{
    m_wheelScrolls = false;
    if (event->button() == Qt::MiddleButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            setCurrentIndex(index); // may re-sort: the task is the current one from here on
            if (m_detailsAvailable && m_list.options().boolValue(Opt::TasksMiddleClickComment))
                emit detailsRequested(currentRow());
        }
        event->accept();
        return;
    }
    TaskGridView::mouseReleaseEvent(event);
}

void TaskTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // The double click has to fall in the last 20 pixels of the Task cell, where TaskItemDelegate
    // draws the marker. With a right edge of 199 that is from x = 179. Elsewhere, or for a task
    // without a comment, the base class handles it and may open the editor.
    if (index.isValid() && m_detailsAvailable && index.column() == TaskTable::columnByTitle(m_list.table(), TaskTable::Task)
        && event->position().x() >= visualRect(index).right() - 20 && m_list.hasComment(index.row() + 1)
        && m_list.options().boolValue(Opt::TasksDoubleClickComment)) {
        emit detailsRequested(index.row() + 1);
        event->accept();
        return;
    }
    TaskGridView::mouseDoubleClickEvent(event);
}

void TaskTableView::wheelEvent(QWheelEvent *event)
{
    // The wheel moves the selection, as in the table's other keys; with the middle button down it scrolls.
    if (m_wheelScrolls) {
        TaskGridView::wheelEvent(event);
        return;
    }
    // Qt reports 120 for one notch of a common wheel. A turn of 240 gives 2 and moves two tasks
    // up; less than 120 gives 0 and moves nothing.
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0)
        moveCurrent(-notches);
    event->accept();
}

void TaskTableView::moveCurrent(int steps)
{
    int row = currentRow();
    const int rows = m_list.table().rowCount();
    const int direction = steps > 0 ? 1 : -1;
    // Hidden rows are stepped over without counting. Two steps down from row 3 with row 4 hidden
    // go to 5 and then 6. At either end the loop stops at the last row reached, and with no
    // current row a step down starts at row 1.
    for (int left = std::abs(steps); left > 0;) {
        int next = row + direction;
        while (next >= 1 && next < rows && m_list.isHidden(next))
            next += direction;
        if (next < 1 || next >= rows)
            break;
        row = next;
        --left;
    }
    if (row >= 1 && row != currentRow()) {
        selectTaskRow(row);
        scrollTo(currentIndex());
    }
}

void TaskTableView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    // The task under the pointer becomes current before the signal, so a menu built from it can
    // act on the current task. Empty space below the rows gives no menu.
    setCurrentIndex(index);
    emit contextMenuRequested(event->globalPos());
}
