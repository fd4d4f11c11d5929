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

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

TaskTableView::TaskTableView(TaskList &list, QWidget *parent)
    : QTableView(parent)
    , m_list(list)
{
    setObjectName(QStringLiteral("taskPad"));
    setModel(list.model());
    setItemDelegate(new TaskItemDelegate(list, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setMouseTracking(true);

    QHeaderView *top = horizontalHeader();
    top->setSectionsMovable(true);
    top->setSectionsClickable(true);
    top->setSortIndicatorShown(true);
    top->setHighlightSections(false);
    top->setContextMenuPolicy(Qt::CustomContextMenu);
    top->setMinimumSectionSize(8);
    connect(top, &QHeaderView::sectionClicked, this, [this](int col) {
        m_list.sortByHeader(col);
        applyColumns();
        emit currentTaskChanged(currentTaskRow());
    });
    connect(top, &QHeaderView::sectionMoved, this, &TaskTableView::onSectionMoved);
    connect(top, &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (!m_applying && size > 0)
            m_list.table().setColWidth(col, size);
    });
    connect(top, &QHeaderView::customContextMenuRequested, this, &TaskTableView::headerContextMenu);

    // Rows are dragged by their header.
    QHeaderView *side = verticalHeader();
    side->setSectionsMovable(true);
    side->setDefaultSectionSize(fontMetrics().height() + 6);
    side->setSectionResizeMode(QHeaderView::Fixed);
    side->setFixedWidth(14);
    side->setDefaultAlignment(Qt::AlignCenter);
    connect(side, &QHeaderView::sectionMoved, this, &TaskTableView::onRowMoved);

    QAbstractItemModel *m = model();
    // An undo replaces the whole table; the task that was current stays current.
    connect(m, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_keptRow = currentTaskRow();
        m_keptTask = m_list.model()->rowKey(m_keptRow);
        m_keptColumn = currentIndex().column();
    });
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

int TaskTableView::currentTaskRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void TaskTableView::selectTaskRow(int row)
{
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
        if (editor->isVisibleTo(viewport())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
}

void TaskTableView::restoreCurrent()
{
    const int rows = m_list.table().rowCount();
    if (m_keptRow < 1 || rows < 2)
        return;
    int row = m_list.model()->rowOfKey(m_keptTask);
    if (row == 0)
        row = std::min(m_keptRow, rows - 1); // the task is gone: the nearest row
    setCurrentIndex(model()->index(row - 1, std::max(0, m_keptColumn)));
    applyHiddenRows(); // a hidden row hands the selection on
    m_lastRow = currentTaskRow();
    emit currentTaskChanged(m_lastRow);
}

void TaskTableView::applyColumns()
{
    m_applying = true;
    const GridTable &tasks = m_list.table();
    const int box = TaskTable::completionColumn(tasks);
    const GridTable form = TaskTable::newTable();
    for (int col = 0; col < tasks.colCount(); ++col) {
        int width = tasks.colWidth(col);
        const QString title = tasks.cell(col, 0);
        const int builtIn = form.colWidth(form.findColumn(title));
        if (title == TaskTable::Date && TaskTable::columnByTitle(tasks, title) == col)
            width = ColumnFit::shown(width, builtIn, ColumnFit::neededForDates(*this));
        else if (const TaskCustomList *list = m_list.listFor(col))
            width = ColumnFit::shown(width, builtIn, ColumnFit::needed(*this, list->names(), true));
        setColumnHidden(col, width <= 0);
        if (width > 0)
            setColumnWidth(col, width);
        horizontalHeader()->setSectionResizeMode(col, col == box ? QHeaderView::Fixed : QHeaderView::Interactive);
    }
    horizontalHeader()->setSortIndicator(m_list.sortColumn(), m_list.sortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_applying = false;
}

void TaskTableView::applyHiddenRows()
{
    const int rows = m_list.table().rowCount();
    for (int row = 1; row < rows; ++row)
        setRowHidden(row - 1, m_list.isHidden(row));
    // A task that was just hidden hands the selection to the nearest task in view.
    const int current = currentTaskRow();
    if (current > 0 && m_list.isHidden(current)) {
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
    if (m_applying)
        return;
    // The table itself keeps the column order (the file stores it), so the
    // header goes back to showing logical order after the model has moved.
    m_applying = true;
    horizontalHeader()->moveSection(newVisual, oldVisual);
    m_applying = false;
    const int to = horizontalHeader()->logicalIndex(newVisual);
    m_list.moveColumn(logical, to);
    applyColumns();
}

void TaskTableView::onRowMoved(int logical, int oldVisual, int newVisual)
{
    if (m_applying)
        return;
    m_applying = true;
    verticalHeader()->moveSection(newVisual, oldVisual);
    m_applying = false;
    const int to = verticalHeader()->logicalIndex(newVisual);
    m_list.moveRow(logical + 1, to + 1);
}

void TaskTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    const int row = current.isValid() ? current.row() + 1 : 0;
    if (row != m_lastRow) {
        m_lastRow = row;
        emit currentTaskChanged(row);
    }
}

void TaskTableView::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    // No line breaks in a cell; undo and redo act on release.
    if (((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::ControlModifier) || (key == Qt::Key_Q && mods == Qt::AltModifier)
        || ((key == Qt::Key_Z || key == Qt::Key_Y) && mods == Qt::ControlModifier)) {
        event->accept();
        return;
    }
    if (state() != EditingState && mods == Qt::NoModifier) {
        if (key == Qt::Key_Insert) {
            m_list.insertTask(currentTaskRow());
            event->accept();
            return;
        }
        if (key == Qt::Key_Delete && currentTaskRow() > 0) {
            emit deleteKeyPressed(currentTaskRow());
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void TaskTableView::keyReleaseEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && event->key() == Qt::Key_Z) {
        m_list.undo();
        return;
    }
    if (mods == Qt::ControlModifier && event->key() == Qt::Key_Y) {
        m_list.redo();
        return;
    }
    QTableView::keyReleaseEvent(event);
}

void TaskTableView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        m_wheelScrolls = true;
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void TaskTableView::mouseReleaseEvent(QMouseEvent *event)
{
    m_wheelScrolls = false;
    if (event->button() == Qt::MiddleButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            setCurrentIndex(index); // may re-sort: the task is the current one from here on
            if (m_detailsAvailable && m_list.options().boolValue(QStringLiteral("Tasks"), QStringLiteral("Middle Click Comment")))
                emit detailsRequested(currentTaskRow());
        }
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void TaskTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && m_detailsAvailable && index.column() == TaskTable::columnByTitle(m_list.table(), TaskTable::Task)
        && event->position().x() >= visualRect(index).right() - 20 && m_list.hasComment(index.row() + 1)
        && m_list.options().boolValue(QStringLiteral("Tasks"), QStringLiteral("Double Click Comment"))) {
        emit detailsRequested(index.row() + 1);
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void TaskTableView::wheelEvent(QWheelEvent *event)
{
    // The wheel moves the selection, as in the table's other keys; with the middle button down it scrolls.
    if (m_wheelScrolls) {
        QTableView::wheelEvent(event);
        return;
    }
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0)
        moveCurrent(-notches);
    event->accept();
}

void TaskTableView::moveCurrent(int steps)
{
    int row = currentTaskRow();
    const int rows = m_list.table().rowCount();
    const int direction = steps > 0 ? 1 : -1;
    for (int left = std::abs(steps); left > 0;) {
        int next = row + direction;
        while (next >= 1 && next < rows && m_list.isHidden(next))
            next += direction;
        if (next < 1 || next >= rows)
            break;
        row = next;
        --left;
    }
    if (row >= 1 && row != currentTaskRow()) {
        selectTaskRow(row);
        scrollTo(currentIndex());
    }
}

void TaskTableView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    emit contextMenuRequested(event->globalPos());
}
