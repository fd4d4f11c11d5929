/*
 * Keeps a table view and the grid behind it in step. Header clicks, column resizes and row drags
 * are written to the grid, and applyColumns brings widths, hidden columns and the sort indicator
 * back from it. m_applying marks changes the view makes itself, so that the header signals they
 * cause are not taken for the user's. Selection and mouse moves are narrowed to the current cell
 * because the rows may change places during a click.
 */
#include "tasks/widgets/TaskGridView.h"

#include "tasks/TaskGrid.h"
#include "tasks/TaskGridModel.h"

#include "core/GridTable.h"
#include "ui/widgets/ColumnFit.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

TaskGridView::TaskGridView(TaskGrid &grid, QWidget *parent)
    : QTableView(parent)
    , m_grid(grid)
{
    setModel(grid.model());
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);

    QHeaderView *top = horizontalHeader();
    top->setSectionsClickable(true);
    top->setSortIndicatorShown(true);
    top->setHighlightSections(false);
    top->setMinimumSectionSize(8);
    // The sort comes first, since applyColumns reads the new sort column and direction from the
    // grid. The signal is sent even if the row number is unchanged, as another task may now stand
    // there.
    connect(top, &QHeaderView::sectionClicked, this, [this](int col) {
        m_grid.sortByHeader(col);
        applyColumns();
        emit currentRowChanged(currentRow());
    });
    // Without the m_applying test, a date column widened by shownWidth would have its widened size
    // stored as the user's. Size 0 comes from hiding a column and must not replace the stored
    // width.
    connect(top, &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (!m_applying && size > 0)
            m_grid.table().setColWidth(col, size);
    });

    // Rows are dragged by their header.
    QHeaderView *side = verticalHeader();
    side->setSectionsMovable(true);
    side->setDefaultSectionSize(fontMetrics().height() + 6);
    side->setSectionResizeMode(QHeaderView::Fixed);
    side->setFixedWidth(14);
    connect(side, &QHeaderView::sectionMoved, this, &TaskGridView::onRowMoved);
}

int TaskGridView::currentRow() const
{
    // Model rows count from 0 and table rows from 1, which leaves 0 free to mean no current cell.
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void TaskGridView::applyColumns()
{
    m_applying = true;
    const GridTable &table = m_grid.table();
    const int box = m_grid.completionColumn();
    for (int col = 0; col < table.colCount(); ++col) {
        const int width = shownWidth(col);
        // A hidden column keeps its cells; the file still gets them.
        setColumnHidden(col, width <= 0 || keepsHidden(col));
        if (width > 0)
            setColumnWidth(col, width);
        horizontalHeader()->setSectionResizeMode(col, col == box ? QHeaderView::Fixed : QHeaderView::Interactive);
    }
    horizontalHeader()->setSortIndicator(m_grid.sortColumn(), m_grid.sortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_applying = false;
}

int TaskGridView::shownWidth(int col) const
{
    const int width = m_grid.table().colWidth(col);
    if (col != m_grid.dateColumn())
        return width;
    return ColumnFit::shown(width, m_grid.builtInWidth(col), ColumnFit::neededForDates(*this));
}

int TaskGridView::takeBackMove(QHeaderView *header, int oldVisual, int newVisual)
{
    // Moving the section back emits sectionMoved again, and the flag makes the handlers ignore it.
    // Dragging row 0 to position 2 gives the order 1, 2, 0, 3; after the move back it is 0, 1, 2,
    // 3 and position 2 holds row 2. onRowMoved then asks the grid to move table row 1 to 3.
    m_applying = true;
    header->moveSection(newVisual, oldVisual);
    m_applying = false;
    return header->logicalIndex(newVisual);
}

void TaskGridView::onRowMoved(int logical, int oldVisual, int newVisual)
{
    if (!m_applying)
        m_grid.moveRow(logical + 1, takeBackMove(verticalHeader(), oldVisual, newVisual) + 1);
}

void TaskGridView::keyPressEvent(QKeyEvent *event)
{
    // Dropping the keypad flag lets Enter, Insert and Delete on the keypad count as keys without
    // modifiers.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    // No line breaks in a cell.
    if (((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::ControlModifier) || (key == Qt::Key_Q && mods == Qt::AltModifier)) {
        event->accept();
        return;
    }
    // While a cell is being edited, Insert and Delete are left to the normal key handling.
    if (state() != EditingState && mods == Qt::NoModifier) {
        if (key == Qt::Key_Insert) {
            insertPressed();
            event->accept();
            return;
        }
        if (key == Qt::Key_Delete && currentRow() > 0) {
            emit deleteKeyPressed(currentRow());
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void TaskGridView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    // The highlighted cell is always the current one. A click makes the cell current
    // before it selects by position, and making it current re-sorts the rows: the
    // position then names another task.
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !selectionModel()) {
        QTableView::setSelection(rect, command);
        return;
    }
    selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
}

void TaskGridView::mouseMoveEvent(QMouseEvent *event)
{
    // One cell is chosen per click: with the button down the pointer picks no other,
    // since the rows may have been re-sorted under it by the press.
    if (event->buttons() != Qt::NoButton && state() != DraggingState) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}
