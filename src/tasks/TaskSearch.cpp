#include "tasks/TaskSearch.h"

#include "tasks/TaskTable.h"

#include "core/GridTable.h"

void TaskSearch::setText(const QString &text)
{
    m_text = text;
    m_new = true;
}

void TaskSearch::setMatchCase(bool on)
{
    m_matchCase = on;
    m_new = true;
}

void TaskSearch::setWholeWords(bool on)
{
    m_wholeWords = on;
    m_new = true;
}

bool TaskSearch::matches(const QString &cell) const
{
    if (m_text == QLatin1String("\"\""))
        return cell.isEmpty();
    if (m_text.isEmpty())
        return false;
    const Qt::CaseSensitivity cs = m_matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return m_wholeWords ? cell.compare(m_text, cs) == 0 : cell.contains(m_text, cs);
}

bool TaskSearch::isSearchedColumn(const GridTable &tasks, int col)
{
    const QString title = tasks.cell(col, 0);
    return title != TaskTable::Comments && title != TaskTable::Id && title != TaskTable::StartDate && title != TaskTable::EndDate;
}

std::optional<TaskSearch::Cell> TaskSearch::findNext(const GridTable &tasks, const RowFilter &searchable)
{
    return find(tasks, searchable, true);
}

std::optional<TaskSearch::Cell> TaskSearch::findPrevious(const GridTable &tasks, const RowFilter &searchable)
{
    return find(tasks, searchable, false);
}

std::optional<TaskSearch::Cell> TaskSearch::find(const GridTable &tasks, const RowFilter &searchable, bool forward)
{
    const int rows = tasks.rowCount() - 1; // task rows 1..rows
    const int cols = tasks.colCount();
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
        if (!isSearchedColumn(tasks, col) || (searchable && !searchable(row)))
            continue;
        if (matches(tasks.cellRef(col, row))) {
            m_last = Cell{col, row};
            return m_last;
        }
    }
    m_last.reset();
    return std::nullopt;
}
