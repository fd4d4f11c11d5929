/*
 * Connects the find bar to the task list and its view. find searches the table in the asked
 * direction with a filter that passes over hidden rows, and showMatch makes the cell found the
 * current one.
 */
#include "tasks/widgets/TaskSearchBar.h"

#include "tasks/TaskGridModel.h"
#include "tasks/TaskList.h"

#include <QAbstractItemView>

TaskSearchBar::TaskSearchBar(TaskList &list, QAbstractItemView *view, QWidget *parent)
    : FindBar(m_search,
              {"PanelSearchTasks", "button_CloseSearch", "TaskSearch", "button_FindNext", "button_FindPrevious", "check_MatchCase",
               "check_WholeWords", "noMatchTask"},
              Look::Bar, parent)
    , m_list(list)
    , m_view(view)
{
}

std::optional<CellSearch::Cell> TaskSearchBar::find(bool forward)
{
    // The filter works on table rows, the numbering isHidden expects; showMatch leaves the
    // conversion to a model index to cellIndex.
    const auto shown = [this](int row) { return !m_list.isHidden(row); };
    return forward ? m_search.findNext(m_list.table(), shown) : m_search.findPrevious(m_list.table(), shown);
}

void TaskSearchBar::showMatch(const CellSearch::Cell &cell)
{
    // The table's current-row handling re-sorts and follows the new task.
    const QModelIndex index = m_list.model()->cellIndex(cell.col, cell.row);
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
}
