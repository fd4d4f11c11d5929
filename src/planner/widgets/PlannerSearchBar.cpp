/*
 * Joins the find bar's text search to a year filter over the event table. Both year controls feed
 * m_search through applyYear, which then reports a changed option to the base class; find runs
 * that same search and showMatch passes a hit on as a signal. The table is held by reference, so
 * it must outlive the bar.
 */
#include "planner/widgets/PlannerSearchBar.h"

#include <QCheckBox>
#include <QSpinBox>

PlannerSearchBar::PlannerSearchBar(const GridTable &events, QWidget *parent)
    : FindBar(m_search,
              {"PanelSearch", "button_PlannerCloseSearch", "PlannerSearch", "button_PlannerFindNext", "button_PlannerFindPrevious",
               "check_PlannerMatchCase", "check_PlannerWholeWords", "noMatchPlanner"},
              Look::Bar, parent)
    , m_events(events)
    , m_yearOn(new QCheckBox(QStringLiteral("Year"), this))
    , m_year(new QSpinBox(this))
{
    m_yearOn->setObjectName(QStringLiteral("check_PlannerYear"));
    m_year->setObjectName(QStringLiteral("edit_PlannerYear"));
    m_year->setRange(1901, 2999);
    m_year->setEnabled(false);
    addOption(m_yearOn);
    addOption(m_year);

    connect(m_yearOn, &QCheckBox::clicked, this, [this](bool on) {
        m_year->setEnabled(on);
        applyYear();
    });
    // Another year is another search too.
    connect(m_year, &QSpinBox::valueChanged, this, [this] {
        if (m_yearOn->isChecked())
            applyYear();
    });
}

// With the Year box unticked this only presets the number; ticked, a changed value filters at
// once.
void PlannerSearchBar::setYear(int year)
{
    m_year->setValue(year);
}

void PlannerSearchBar::applyYear()
{
    m_search.setYear(m_yearOn->isChecked() ? std::optional<int>(m_year->value()) : std::nullopt);
    optionChanged();
}

std::optional<CellSearch::Cell> PlannerSearchBar::find(bool forward)
{
    return forward ? m_search.findNext(m_events) : m_search.findPrevious(m_events);
}

void PlannerSearchBar::showMatch(const CellSearch::Cell &cell)
{
    emit matched(cell.col, cell.row);
}
