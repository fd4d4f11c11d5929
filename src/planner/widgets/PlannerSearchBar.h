#pragma once

#include "planner/EventSearch.h"
#include "ui/widgets/FindBar.h"

class GridTable;
class QCheckBox;
class QSpinBox;

// The Planner page's find bar (`PanelSearch`), with a Year filter besides the
// usual options. A match is handed on as a cell of the event table; the page
// shows its event.
class PlannerSearchBar final : public FindBar
{
    Q_OBJECT
public:
    PlannerSearchBar(const GridTable &events, QWidget *parent = nullptr);
    // The year box starts at this year.
    void setYear(int year);

signals:
    void matched(int col, int row);

protected:
    std::optional<CellSearch::Cell> find(bool forward) override;
    void showMatch(const CellSearch::Cell &cell) override;

private:
    void applyYear();

    const GridTable &m_events;
    EventSearch m_search;
    QCheckBox *m_yearOn;
    QSpinBox *m_year;
};
