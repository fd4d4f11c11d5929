#include "tasks/widgets/SubtaskView.h"

#include "tasks/widgets/SubtaskItemDelegate.h"
#include "tasks/SubtaskList.h"
#include "tasks/SubtaskTable.h"
#include "tasks/TaskGridModel.h"

#include "ui/widgets/ColumnFit.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>

SubtaskView::SubtaskView(SubtaskList &list, QWidget *parent)
    : QTableView(parent)
    , m_list(list)
{
    setObjectName(QStringLiteral("subtaskGrid"));
    setModel(list.model());
    setItemDelegate(new SubtaskItemDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);

    QHeaderView *top = horizontalHeader();
    top->setSectionsClickable(true);
    top->setSortIndicatorShown(true);
    top->setHighlightSections(false);
    top->setMinimumSectionSize(8);
    connect(top, &QHeaderView::sectionClicked, this, [this](int col) {
        m_list.sortByHeader(col);
        horizontalHeader()->setSortIndicator(m_list.sortColumn(), m_list.sortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
        emit currentSubtaskChanged(currentRow());
    });
    connect(top, &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (!m_applying && size > 0)
            m_list.table().setColWidth(col, size);
    });

    QHeaderView *side = verticalHeader();
    side->setSectionsMovable(true);
    side->setDefaultSectionSize(fontMetrics().height() + 6);
    side->setSectionResizeMode(QHeaderView::Fixed);
    side->setFixedWidth(14);
    connect(side, &QHeaderView::sectionMoved, this, [this](int logical, int oldVisual, int newVisual) {
        if (m_applying)
            return;
        // The table keeps the order; the header goes back to showing it.
        m_applying = true;
        verticalHeader()->moveSection(newVisual, oldVisual);
        m_applying = false;
        m_list.model()->moveTableRow(logical + 1, verticalHeader()->logicalIndex(newVisual) + 1);
    });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { applyColumns(m_showPercent); });
    applyColumns(true);
}

int SubtaskView::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void SubtaskView::selectRow(int row, bool resort)
{
    const int col = currentIndex().isValid() ? currentIndex().column() : 1;
    const bool wasResorting = m_resorting;
    m_resorting = !resort;
    setCurrentIndex(model()->index(row - 1, col));
    m_resorting = wasResorting;
}

void SubtaskView::applyColumns(bool showPercent)
{
    m_applying = true;
    m_showPercent = showPercent;
    const GridTable &table = m_list.table();
    const int box = SubtaskTable::completionColumn(table);
    const int date = SubtaskTable::dateColumn(table);
    for (int col = 0; col < table.colCount(); ++col) {
        int width = table.colWidth(col);
        if (col == date) {
            const GridTable form = SubtaskTable::newTable();
            width = ColumnFit::shown(width, form.colWidth(SubtaskTable::dateColumn(form)), ColumnFit::neededForDates(*this));
        }
        // A hidden column keeps its cells; the file still gets them.
        setColumnHidden(col, width <= 0 || (col == SubtaskTable::PercentColumn && !showPercent));
        if (width > 0)
            setColumnWidth(col, width);
        horizontalHeader()->setSectionResizeMode(col, col == box ? QHeaderView::Fixed : QHeaderView::Interactive);
    }
    horizontalHeader()->setSortIndicator(m_list.sortColumn(), m_list.sortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_applying = false;
}

void SubtaskView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_resorting || current.row() == previous.row())
        return;
    m_resorting = true;
    m_list.resort();
    m_resorting = false;
    emit currentSubtaskChanged(currentRow());
}

void SubtaskView::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    // No line breaks in a cell.
    if (((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::ControlModifier) || (key == Qt::Key_Q && mods == Qt::AltModifier)) {
        event->accept();
        return;
    }
    if (state() != EditingState && mods == Qt::NoModifier) {
        if (key == Qt::Key_Insert) {
            selectRow(m_list.insertSubtask(currentRow()));
            m_list.resort();
            emit currentSubtaskChanged(currentRow());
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

void SubtaskView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid())
        setCurrentIndex(index);
    event->accept();
}
