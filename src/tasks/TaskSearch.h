#pragma once

#include <QString>

#include <functional>
#include <optional>

class GridTable;

// The find operation of the task search bar. It looks through the cells of the
// task table's visible columns, column by column from the left and, within a
// column, from the first task down; Find Previous runs the same order backwards.
// A search text of exactly two double quotes finds empty cells.
class TaskSearch final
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

    const QString &text() const { return m_text; }
    bool matchCase() const { return m_matchCase; }
    bool wholeWords() const { return m_wholeWords; }

    // Rows the predicate rejects (tasks hidden from view) are passed over.
    using RowFilter = std::function<bool(int row)>;
    // The next or previous match after the last one, or the first from the start
    // of a new search. No match forgets the last one, so the next call starts over.
    std::optional<Cell> findNext(const GridTable &tasks, const RowFilter &searchable = {});
    std::optional<Cell> findPrevious(const GridTable &tasks, const RowFilter &searchable = {});

    bool matches(const QString &cell) const;
    // The four hidden columns are never searched.
    static bool isSearchedColumn(const GridTable &tasks, int col);

private:
    std::optional<Cell> find(const GridTable &tasks, const RowFilter &searchable, bool forward);

    QString m_text;
    bool m_matchCase = false;
    bool m_wholeWords = false;
    bool m_new = true;
    std::optional<Cell> m_last;
};
