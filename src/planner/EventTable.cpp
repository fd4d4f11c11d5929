#include "EventTable.h"

#include "core/DateText.h"
#include "core/GridTable.h"
#include "tasks/SortRule.h"

#include <algorithm>
#include <numeric>

namespace EventTable {

QList<Category> categoryChoices(const GridTable &types)
{
    QList<Category> choices = {{CalendarEntry, CalendarEntryIcon}, {PublicHoliday, PublicHolidayIcon}};
    for (int row = 1; row < types.rowCount(); ++row) {
        const QString name = types.cell(1, row);
        if (name.isEmpty())
            continue;
        bool ok = false;
        const int icon = types.cell(0, row).toInt(&ok);
        choices.append({name, ok ? icon : NewCategoryIcon});
    }
    return choices;
}

int categoryIcon(const GridTable &types, const QString &name)
{
    int icon = CalendarEntryIcon;
    for (int row = 1; row < types.rowCount(); ++row) {
        if (types.cellRef(1, row) != name || types.cellRef(0, row).isEmpty())
            continue;
        bool ok = false;
        const int value = types.cellRef(0, row).toInt(&ok);
        icon = ok ? value : CalendarEntryIcon;
    }
    return icon;
}

int appendEvent(GridTable &events)
{
    events.appendRow();
    return events.rowCount() - 1;
}

void deleteEvent(GridTable &events, int row)
{
    if (row < 1 || row >= events.rowCount())
        return;
    if (events.rowCount() < 3) {
        for (int col = 0; col < events.colCount(); ++col)
            events.setCell(col, row, QString());
    } else {
        events.deleteRow(row);
    }
}

void removeEvent(GridTable &events, int row)
{
    if (row < 1 || row >= events.rowCount())
        return;
    events.deleteRow(row);
}

QList<int> sortedOrder(const GridTable &events, int col, bool descending)
{
    const int count = std::max(0, events.rowCount() - 1);
    QList<int> rows(count);
    std::iota(rows.begin(), rows.end(), 1);
    if (col < 0 || col >= events.colCount())
        return rows;

    struct Key {
        bool empty = true;
        bool isNumber = false;
        qint64 number = 0;
        QString text;
    };
    const bool dates = col == ColDate || col == ColEndDate;
    QList<Key> keys(count + 1);
    for (int row = 1; row <= count; ++row) {
        Key &key = keys[row];
        const QString &cell = events.cellRef(col, row);
        if (cell.isEmpty())
            continue;
        key.empty = false;
        key.text = cell.toCaseFolded();
        if (dates) {
            const QDate day = DateText::parse(cell);
            key.isNumber = day.isValid();
            key.number = day.toJulianDay();
        } else if (col == ColInterval) {
            key.number = cell.trimmed().toLongLong(&key.isNumber);
        }
    }
    // Numbers (days) before texts that are none, so a damaged cell cannot scatter the rest.
    const auto less = [](const Key &a, const Key &b) {
        if (a.isNumber != b.isNumber)
            return a.isNumber;
        return a.isNumber ? a.number < b.number : a.text < b.text;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return sortsBefore(keys.at(a), keys.at(b), descending, less); });
    return rows;
}

} // namespace EventTable
