#include "planner/EventSearch.h"

#include "planner/EventTable.h"

#include "core/DateText.h"
#include "core/GridTable.h"
#include "richtext/RtfPlainText.h"

void EventSearch::setYear(std::optional<int> year)
{
    m_year = year;
    restart();
}

bool EventSearch::matches(const GridTable &events, int col, int row) const
{
    const QString &cell = events.cellRef(col, row);
    if (col == EventTable::ColDetails && !cell.isEmpty())
        return matchesText(plainText(cell));
    return matchesText(cell);
}

const QString &EventSearch::plainText(const QString &rtf) const
{
    auto it = m_plain.constFind(rtf);
    if (it != m_plain.cend())
        return *it;
    // Comments change one at a time; a cache grown past any real table is simply started again.
    if (m_plain.size() > 20000)
        m_plain.clear();
    // Read as the event editor reads it, so the search finds what the editor shows.
    return *m_plain.insert(rtf, RtfPlainText::fromCell(rtf));
}

bool EventSearch::inYear(const GridTable &events, int row) const
{
    return !m_year || DateText::parse(events.cellRef(EventTable::ColDate, row)).year() == *m_year;
}

std::optional<EventSearch::Cell> EventSearch::findNext(const GridTable &events)
{
    return find(events, true);
}

std::optional<EventSearch::Cell> EventSearch::findPrevious(const GridTable &events)
{
    return find(events, false);
}

std::optional<EventSearch::Cell> EventSearch::find(const GridTable &events, bool forward)
{
    // A match in another year is passed over as if the step had been taken again.
    return CellSearch::find(events, [&](int col, int row) { return matches(events, col, row) && inYear(events, row); }, forward);
}
