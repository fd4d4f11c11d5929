#pragma once

#include "core/CellSearch.h"

#include <QHash>

// The find operation over the event table, for the planner's find bar and the
// table's own search footer: every column of the event rows. A comment is matched
// by its plain text, never by its RTF markup.
class EventSearch final : public CellSearch
{
public:
    // Only events whose date falls in the year count; none: every event. Starts a new search.
    void setYear(std::optional<int> year);

    std::optional<Cell> findNext(const GridTable &events);
    std::optional<Cell> findPrevious(const GridTable &events);

    // Whether a cell holds the search text, the comment compared as plain text.
    bool matches(const GridTable &events, int col, int row) const;

private:
    std::optional<Cell> find(const GridTable &events, bool forward);
    bool inYear(const GridTable &events, int row) const;
    const QString &plainText(const QString &rtf) const;

    std::optional<int> m_year;
    mutable QHash<QString, QString> m_plain;
};
