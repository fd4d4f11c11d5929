#pragma once

#include "planner/EventSearch.h"
#include "ui/widgets/FindBar.h"

class GridTableModel;
class QCheckBox;
class QTableView;

// The event table's own search footer on the settings page: it finds and
// highlights within the table and leaves the month view alone.
class EventFindFooter final : public FindBar
{
    Q_OBJECT
public:
    EventFindFooter(GridTableModel &model, QTableView *view, QWidget *parent = nullptr);

    // Whether "Highlight" marks this cell (table coordinates).
    bool highlighted(int col, int row) const;

protected:
    std::optional<CellSearch::Cell> find(bool forward) override;
    void showMatch(const CellSearch::Cell &cell) override;

private:
    GridTableModel &m_model;
    QTableView *m_view;
    EventSearch m_search;
    QCheckBox *m_highlight;
};
