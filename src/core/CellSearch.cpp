/*
 * Steps through the matching cells of a grid, column by column, from the last match. Changing the
 * text or a setting makes the next find() start from the edge; the caller supplies the cell test.
 */
#include "core/CellSearch.h"

#include "core/GridTable.h"

#include <algorithm>

void CellSearch::setText(const QString &text)
{
    m_text = text;
    m_new = true;
}

void CellSearch::setMatchCase(bool on)
{
    m_matchCase = on;
    m_new = true;
}

void CellSearch::setWholeWords(bool on)
{
    m_wholeWords = on;
    m_new = true;
}

bool CellSearch::matchesText(const QString &text) const
{
    // Two quote marks search for empty cells.
    if (m_text == QLatin1String("\"\""))
        return text.isEmpty();
    // contains() is true for an empty text, which would match every cell.
    if (m_text.isEmpty())
        return false;
    const Qt::CaseSensitivity cs = m_matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return m_wholeWords ? text.compare(m_text, cs) == 0 : text.contains(m_text, cs);
}

std::optional<CellSearch::Cell> CellSearch::find(const GridTable &table, const CellTest &isMatch, bool forward)
{
    const int rows = table.rowCount() - 1; // data rows 1..rows
    const int cols = table.colCount();
    // Positions in search order: index = col * rows + (row - 1).
    const qint64 total = qint64(cols) * std::max(rows, 0);
    // Just outside either end, so the first step lands on a cell.
    qint64 pos = forward ? -1 : total;
    if (m_new)
        m_new = false;
    else if (m_last && m_last->col < cols && m_last->row >= 1 && m_last->row <= rows)
        pos = qint64(m_last->col) * rows + (m_last->row - 1);

    const int step = forward ? 1 : -1;
    for (pos += step; pos >= 0 && pos < total; pos += step) {
        // With 10 data rows, position 23 is column 2, row 4.
        const int col = int(pos / rows);
        const int row = int(pos % rows) + 1;
        if (isMatch(col, row)) {
            m_last = Cell{col, row};
            return m_last;
        }
    }
    // No wrapping: the next search starts from the edge.
    m_last.reset();
    return std::nullopt;
}
