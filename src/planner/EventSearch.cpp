#include "planner/EventSearch.h"

#include "planner/EventTable.h"

#include "core/DateText.h"
#include "core/GridTable.h"
#include "richtext/RtfPlainText.h"


void EventSearch::setText(const QString &text)
{
    m_text = text;
    m_new = true;
}

void EventSearch::setMatchCase(bool on)
{
    m_matchCase = on;
    m_new = true;
}

void EventSearch::setWholeWords(bool on)
{
    m_wholeWords = on;
    m_new = true;
}

void EventSearch::setYear(std::optional<int> year)
{
    m_year = year;
    m_new = true;
}

bool EventSearch::matchesText(const QString &text) const
{
    if (m_text == QLatin1String("\"\""))
        return text.isEmpty();
    if (m_text.isEmpty())
        return false;
    const Qt::CaseSensitivity cs = m_matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return m_wholeWords ? text.compare(m_text, cs) == 0 : text.contains(m_text, cs);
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
    const int rows = events.rowCount() - 1; // event rows 1..rows
    const int cols = events.colCount();
    // Positions in search order: index = col * rows + (row - 1).
    const qint64 total = qint64(cols) * std::max(rows, 0);
    qint64 pos = forward ? -1 : total;
    if (m_new)
        m_new = false;
    else if (m_last && m_last->col < cols && m_last->row >= 1 && m_last->row <= rows)
        pos = qint64(m_last->col) * rows + (m_last->row - 1);

    const int step = forward ? 1 : -1;
    for (pos += step; pos >= 0 && pos < total; pos += step) {
        const int col = int(pos / rows);
        const int row = int(pos % rows) + 1;
        // A match in another year is passed over as if the step had been taken again.
        if (matches(events, col, row) && inYear(events, row)) {
            m_last = Cell{col, row};
            return m_last;
        }
    }
    m_last.reset();
    return std::nullopt;
}
