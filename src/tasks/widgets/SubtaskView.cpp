/*
 * Shows the subtask grid and re-sorts the list when the current row changes. m_resorting ties this
 * together: while it is set, currentChanged() neither sorts nor reports, which lets selectRow()
 * move without a re-sort and stops one re-sort from setting off another.
 */
#include "tasks/widgets/SubtaskView.h"

#include "tasks/widgets/SubtaskItemDelegate.h"
#include "tasks/SubtaskList.h"
#include "tasks/SubtaskTable.h"
#include "tasks/TaskGridModel.h"

#include <QContextMenuEvent>

SubtaskView::SubtaskView(SubtaskList &list, QWidget *parent)
    : TaskGridView(list, parent)
    , m_list(list)
{
    setObjectName(QStringLiteral("subtaskGrid"));
    setItemDelegate(new SubtaskItemDelegate(list, this));
    connect(model(), &QAbstractItemModel::modelReset, this, &SubtaskView::applyColumns);
    applyColumns();
}

void SubtaskView::selectRow(int row, bool resort)
{
    const int col = currentIndex().isValid() ? currentIndex().column() : 1;
    const bool wasResorting = m_resorting;
    m_resorting = !resort;
    // currentChanged() runs inside this call, so the flag is set before it and put back after.
    // Table row 1 is model row 0.
    setCurrentIndex(model()->index(row - 1, col));
    m_resorting = wasResorting;
}

void SubtaskView::showPercent(bool shown)
{
    m_showPercent = shown;
    applyColumns();
}

bool SubtaskView::keepsHidden(int col) const
{
    return col == SubtaskTable::PercentColumn && !m_showPercent;
}

void SubtaskView::insertPressed()
{
    selectRow(m_list.insertSubtask(currentRow()));
    // Needed when the new subtask takes the current row's number: selectRow() then changes no row,
    // so currentChanged() does not sort.
    m_list.resort();
    emit currentRowChanged(currentRow());
}

void SubtaskView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TaskGridView::currentChanged(current, previous);
    if (m_resorting || current.row() == previous.row())
        return;
    m_resorting = true;
    m_list.resort();
    m_resorting = false;
    emit currentRowChanged(currentRow());
}

void SubtaskView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid())
        setCurrentIndex(index);
    event->accept();
}
