/*
 * Keeps a sparse grid: the counts say how large the table is, while m_rows holds cells only as far
 * as writes and moves have needed them. Reads go through at(), which answers an empty cell for the
 * part that is not stored, and cell writes go through materialize(), which extends the store and
 * so has to come after a range check. m_widths is not sparse: it has exactly one entry per column,
 * so an edit of the column count changes both together. Edits of sizes, widths, texts or boxes
 * take a new revision stamp through touch().
 */
#include "core/GridTable.h"

#include "core/Revision.h"

#include <algorithm>

GridTable::GridTable(int colCount, int rowCount, bool multiLine)
    : m_colCount(std::max(1, colCount))
    , m_rowCount(std::max(1, rowCount))
    , m_multiLine(multiLine)
    , m_revision(Revision::next())
{
    // Sized from the clamped member, not the parameter: a table asked for with 0 columns gets one
    // column and one width.
    m_widths.fill(DefaultColWidth, m_colCount);
}

void GridTable::touch()
{
    m_revision = Revision::next();
}

void GridTable::setColCount(int count)
{
    count = std::max(1, count);
    if (count == m_colCount)
        return;
    if (count < m_colCount) {
        m_widths.resize(count);
        // Stored cells past the new count must go, or growing again would bring them back: a row
        // of 5 cells cut to 3 and widened to 5 ends in two empty cells.
        for (QList<Cell> &row : m_rows) {
            if (row.size() > count)
                row.resize(count);
        }
    } else {
        m_widths.resize(count, DefaultColWidth);
    }
    m_colCount = count;
    touch();
}

void GridTable::setRowCount(int count)
{
    count = std::max(1, count);
    if (count == m_rowCount)
        return;
    if (count < m_rows.size())
        m_rows.resize(count);
    m_rowCount = count;
    touch();
}

bool GridTable::inRange(int col, int row) const
{
    return col >= 0 && col < m_colCount && row >= 0 && row < m_rowCount;
}

// Checks only the upper ends, so callers must rule out negative indices first. The shared static
// cell lets it return a reference for places that are not stored.
const GridTable::Cell &GridTable::at(int col, int row) const
{
    static const Cell empty;
    if (row >= m_rows.size())
        return empty;
    const QList<Cell> &cells = m_rows.at(row);
    return col < cells.size() ? cells.at(col) : empty;
}

GridTable::Cell &GridTable::materialize(int col, int row)
{
    if (m_rows.size() <= row)
        m_rows.resize(row + 1);
    QList<Cell> &cells = m_rows[row];
    if (cells.size() <= col) {
        // Rows fill from left to right: make room for all columns of a normal-width table at once.
        if (cells.capacity() <= col && m_colCount <= 64)
            cells.reserve(m_colCount);
        // Filling in order appends one cell; a jump, such as column 5 in an empty row, resizes to
        // 6 and leaves 0 to 4 empty.
        if (cells.size() == col)
            cells.emplace_back();
        else
            cells.resize(col + 1);
    }
    return cells[col];
}

QString GridTable::cell(int col, int row) const
{
    return cellRef(col, row);
}

const QString &GridTable::cellRef(int col, int row) const
{
    static const QString empty;
    if (!inRange(col, row))
        return empty;
    return at(col, row).text;
}

void GridTable::setCell(int col, int row, const QString &text)
{
    if (!inRange(col, row))
        return;
    // Without this exit, clearing a cell that was never stored would lengthen the row and raise
    // usedColCount().
    if (text.isEmpty() && col >= usedColCount(row))
        return; // already empty
    QString &stored = materialize(col, row).text;
    if (stored == text)
        return;
    stored = text;
    touch();
}

void GridTable::setCell(int col, int row, QString &&text)
{
    if (!inRange(col, row))
        return;
    if (text.isEmpty() && col >= usedColCount(row))
        return; // already empty
    QString &stored = materialize(col, row).text;
    if (stored == text)
        return;
    stored = std::move(text);
    touch();
}

void GridTable::insertColumn(int at)
{
    if (at < 0 || at > m_colCount)
        return;
    m_widths.insert(at, DefaultColWidth);
    for (QList<Cell> &row : m_rows) {
        // A row that ends at or before the new column has nothing to shift, since its missing
        // cells already read as empty.
        if (at < row.size())
            row.insert(at, Cell{});
    }
    ++m_colCount;
    touch();
}

void GridTable::deleteColumn(int col)
{
    if (col < 0 || col >= m_colCount)
        return;
    if (m_colCount == 1) {
        m_widths[0] = DefaultColWidth;
        for (QList<Cell> &row : m_rows)
            row.clear();
        touch();
        return;
    }
    m_widths.removeAt(col);
    for (QList<Cell> &row : m_rows) {
        if (col < row.size())
            row.removeAt(col);
    }
    --m_colCount;
    touch();
}

void GridTable::insertRow(int at)
{
    if (at < 0 || at > m_rowCount)
        return;
    if (at < m_rows.size())
        m_rows.insert(at, QList<Cell>{});
    ++m_rowCount;
    touch();
}

void GridTable::appendRow()
{
    insertRow(m_rowCount);
}

void GridTable::deleteRow(int row)
{
    if (row < 0 || row >= m_rowCount)
        return;
    if (m_rowCount == 1) {
        m_rows.clear();
        touch();
        return;
    }
    if (row < m_rows.size())
        m_rows.removeAt(row);
    --m_rowCount;
    touch();
}

// Compacts in place: kept is the next free index and never passes row, so drop() still finds each
// row at its old index. With rows 0 to 4 and 1 and 3 dropped, row 2 moves to 1, row 4 to 2, and 3
// rows remain.
void GridTable::removeRowsIf(const std::function<bool(int row)> &drop)
{
    int kept = 1;
    for (int row = 1; row < m_rowCount; ++row) {
        if (drop(row))
            continue;
        if (row < m_rows.size()) {
            if (kept != row) {
                if (kept >= m_rows.size())
                    m_rows.resize(kept + 1);
                m_rows[kept] = std::move(m_rows[row]);
            }
        } else if (kept < m_rows.size()) {
            // An unstored row lands on a stored slot, which must be emptied. With 3 of 5 rows
            // stored and row 2 dropped, row 3 takes index 2, where the dropped cells still lie.
            m_rows[kept].clear();
        }
        ++kept;
    }
    if (m_rows.size() > kept)
        m_rows.resize(kept);
    // Has to come before the assignment below, while m_rowCount is still the old count.
    if (kept != m_rowCount)
        touch();
    m_rowCount = kept;
}

void GridTable::moveRow(int from, int to)
{
    if (from < 0 || from >= m_rowCount || to < 0 || to >= m_rowCount || from == to)
        return;
    if (m_rows.size() <= std::min(from, to))
        return; // every row from one index to the other is empty: nothing moves
    // The list's move needs both indices to exist: with 3 rows stored, moving 1 to 6 first extends
    // the store to 7.
    if (m_rows.size() <= std::max(from, to))
        m_rows.resize(std::max(from, to) + 1);
    m_rows.move(from, to);
    touch();
}

void GridTable::moveColumn(int from, int to)
{
    if (from < 0 || from >= m_colCount || to < 0 || to >= m_colCount || from == to)
        return;
    m_widths.move(from, to);
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    for (QList<Cell> &row : m_rows) {
        if (row.size() <= low)
            continue; // every cell from low to high is empty: nothing moves
        if (row.size() <= high)
            row.resize(high + 1);
        row.move(from, to);
    }
    touch();
}

int GridTable::colWidth(int col) const
{
    if (col < 0 || col >= m_colCount)
        return 0;
    return m_widths.at(col);
}

void GridTable::setColWidth(int col, int width)
{
    if (col < 0 || col >= m_colCount || m_widths.at(col) == width)
        return;
    m_widths[col] = width;
    touch();
}

int GridTable::usedColCount(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return 0;
    return int(m_rows.at(row).size());
}

int GridTable::findColumn(const QString &title) const
{
    // An empty title matches the rightmost column whose title is empty, stored or not.
    for (int col = m_colCount - 1; col >= 0; --col) {
        if (at(col, 0).text == title)
            return col;
    }
    return -1;
}

bool GridTable::hasCheckBox(int col, int row) const
{
    return inRange(col, row) && at(col, row).hasBox;
}

bool GridTable::isChecked(int col, int row) const
{
    return inRange(col, row) && at(col, row).hasBox && at(col, row).checked;
}

void GridTable::setCheckBox(int col, int row, bool checked)
{
    if (!inRange(col, row))
        return;
    Cell &c = materialize(col, row);
    if (c.hasBox && c.checked == checked)
        return;
    c.hasBox = true;
    c.checked = checked;
    touch();
}

void GridTable::removeCheckBox(int col, int row)
{
    // usedColCount() is 0 for an unstored row, so past this check m_rows can be indexed directly
    // without growing it.
    if (!inRange(col, row) || col >= usedColCount(row))
        return;
    Cell &c = m_rows[row][col];
    if (!c.hasBox)
        return;
    c.hasBox = false;
    c.checked = false;
    touch();
}

bool GridTable::operator==(const GridTable &other) const
{
    if (m_colCount != other.m_colCount || m_rowCount != other.m_rowCount || m_multiLine != other.m_multiLine
        || m_fixedCols != other.m_fixedCols || m_widths != other.m_widths)
        return false;
    const int rows = std::max(usedRowCount(), other.usedRowCount());
    for (int row = 0; row < rows; ++row) {
        // Only a shortcut: lists of different length can still be equal, as "a" alone and "a"
        // followed by an empty cell are, so a mismatch goes on to the cell-by-cell comparison.
        if (row < usedRowCount() && row < other.usedRowCount() && m_rows.at(row) == other.m_rows.at(row))
            continue;
        const int stored = std::max(usedColCount(row), other.usedColCount(row));
        for (int col = 0; col < stored; ++col) {
            if (!(at(col, row) == other.at(col, row)))
                return false;
        }
    }
    return true;
}
