#pragma once

#include <QString>

#include <functional>
#include <optional>

class GridTable;

// What the find bars share: the search text and its options, and the walk over a
// table's cells column by column from the left and, within a column, from the first
// row down; Find Previous walks the same order backwards. A search text of exactly
// two double quotes finds empty cells.
class CellSearch
{
public:
    struct Cell {
        int col = -1;
        int row = -1;
        bool operator==(const Cell &) const = default;
    };

    // Each of these starts a new search.
    void setText(const QString &text);
    void setMatchCase(bool on);
    void setWholeWords(bool on);
    void restart() { m_new = true; }

    bool matchesText(const QString &text) const;

protected:
    // Whether a data cell (rows from 1) is a match.
    using CellTest = std::function<bool(int col, int row)>;
    // The next or previous match after the last one, or the first from the start
    // of a new search. No match forgets the last one, so the next call starts over.
    std::optional<Cell> find(const GridTable &table, const CellTest &isMatch, bool forward);

private:
    QString m_text;
    bool m_matchCase = false;
    bool m_wholeWords = false;
    bool m_new = true;
    std::optional<Cell> m_last;
};
