#pragma once

#include <QHash>
#include <QString>

#include <optional>

class GridTable;

// The find operation over the event table, for the planner's find bar and the
// table's own search footer. It looks through every column of the event rows,
// column by column from the left and, within a column, from the first event
// down; Find Previous runs the same order backwards. A comment is matched by its
// plain text, never by its RTF markup. A search text of exactly two double quotes
// finds empty cells.
class EventSearch final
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
    // Only events whose date falls in the year count; none: every event.
    void setYear(std::optional<int> year);
    void restart() { m_new = true; }

    // The next or previous match after the last one, or the first from the start
    // of a new search. No match forgets the last one, so the next call starts over.
    std::optional<Cell> findNext(const GridTable &events);
    std::optional<Cell> findPrevious(const GridTable &events);

    // Whether a cell holds the search text, the comment compared as plain text.
    bool matches(const GridTable &events, int col, int row) const;
    bool matchesText(const QString &text) const;

private:
    std::optional<Cell> find(const GridTable &events, bool forward);
    bool inYear(const GridTable &events, int row) const;
    const QString &plainText(const QString &rtf) const;

    QString m_text;
    bool m_matchCase = false;
    bool m_wholeWords = false;
    std::optional<int> m_year;
    bool m_new = true;
    std::optional<Cell> m_last;
    mutable QHash<QString, QString> m_plain;
};
