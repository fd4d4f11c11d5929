#pragma once

#include "tasks/TaskSearch.h"
#include "ui/widgets/FindBar.h"

class QAbstractItemView;
class TaskList;

// The find bar under the task table (`PanelSearchTasks`). A match becomes the
// table's current cell; hidden tasks are passed over.
class TaskSearchBar final : public FindBar
{
    Q_OBJECT
public:
    TaskSearchBar(TaskList &list, QAbstractItemView *view, QWidget *parent = nullptr);

protected:
    std::optional<CellSearch::Cell> find(bool forward) override;
    void showMatch(const CellSearch::Cell &cell) override;

private:
    TaskList &m_list;
    QAbstractItemView *m_view;
    TaskSearch m_search;
};
