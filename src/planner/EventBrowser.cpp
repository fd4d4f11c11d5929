/*
 * Filters the event table by category and start year, then returns the matches in date order with
 * their table row numbers.
 */
#include "planner/EventBrowser.h"

#include "planner/EventTable.h"

#include "core/DateText.h"
#include "core/GridTable.h"

#include <algorithm>

namespace EventBrowser {

QList<Row> list(const GridTable &events, const QString &type, int year)
{
    // The parsed date travels beside each row as the sort key, because the row itself keeps the
    // table's text.
    QList<std::pair<QDate, Row>> found;
    // Row 0 is not an event, so the scan starts at 1.
    for (int row = 1; row < events.rowCount(); ++row) {
        const QString &dateText = events.cellRef(EventTable::ColDate, row);
        const QDate date = DateText::parse(dateText);
        if (!date.isValid() || date.year() != year || events.cellRef(EventTable::ColType, row) != type)
            continue;
        const QString &repeats = events.cellRef(EventTable::ColRepeats, row);
        found.append({date, Row{dateText, events.cellRef(EventTable::ColTitle, row), !repeats.isEmpty() && repeats != QLatin1String("0"), row}});
    }
    // A stable sort keeps events of the same day in table order.
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<Row> rows;
    rows.reserve(found.size());
    for (auto &entry : found)
        rows.append(std::move(entry.second));
    return rows;
}

} // namespace EventBrowser
