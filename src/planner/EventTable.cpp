/*
 * Holds the shared rules for reading and changing the event and category tables, two grids whose
 * row 0 is the heading. tables() registers both with the store and puts them in order after
 * loading; the other functions then work on them by row number. A repeating event and the rows
 * replacing single occurrences are tied by hidden cells: the event's ColUid is repeated in
 * ColSeries of each replacement, and ColOccurrence holds the day replaced. Deleting a row shifts
 * the numbers of those below it, so row numbers and lists of them must be fetched again
 * afterwards.
 */
#include "planner/EventTable.h"

#include "core/Database.h"
#include "core/DateText.h"
#include "core/GridTable.h"
#include "ui/ReminderText.h"
#include "core/IconListTable.h"
#include "core/SortRule.h"
#include "core/StoreOrder.h"

#include <QUuid>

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
        // An icon cell that is not a number does not hide the category; it gets the default icon.
        choices.append({name, ok ? icon : NewCategoryIcon});
    }
    return choices;
}

int categoryIcon(const GridTable &types, const QString &name)
{
    int icon = CalendarEntryIcon;
    for (int row = 1; row < types.rowCount(); ++row) {
        // The loop does not stop at a match, so a later row overrides an earlier one, and a row
        // without an icon is passed over. "Shift" with 10 followed by "Shift" with an empty icon
        // gives 10; a further "Shift" with "x" gives 4.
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

int rowForNewEvent(GridTable &events)
{
    const int last = events.rowCount() - 1;
    // With no event row at all, the last row is the heading, which must not be filled.
    if (last < 1)
        return appendEvent(events);
    for (int col = 0; col < events.usedColCount(last); ++col) {
        // A check box counts as content even when the cell's text is empty.
        if (!events.cellRef(col, last).isEmpty() || events.hasCheckBox(col, last))
            return appendEvent(events);
    }
    return last;
}

int addHoliday(GridTable &events, const QDate &date, const QString &name)
{
    const int row = rowForNewEvent(events);
    events.setCell(ColDate, row, DateText::format(date));
    events.setCell(ColTitle, row, name);
    events.setCell(ColType, row, PublicHoliday);
    return row;
}

void deleteEvent(GridTable &events, int row)
{
    if (row < 1 || row >= events.rowCount())
        return;
    // The heading and one event: clearing every cell, hidden ones included, keeps a data row
    // without leaving an old id or skipped days in it.
    if (events.rowCount() < 3) {
        for (int col = 0; col < events.colCount(); ++col)
            events.setCell(col, row, QString());
    } else {
        events.deleteRow(row);
    }
}

QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

void skipOccurrence(GridTable &events, int row, const QDate &day)
{
    if (row < 1 || row >= events.rowCount() || !day.isValid())
        return;
    QStringList skipped = events.cell(ColSkipped, row).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Skipping the same day twice leaves one entry. Days are compared as ISO text, so they must be
    // stored in that form.
    if (!skipped.contains(isoDate(day)))
        skipped.append(isoDate(day));
    events.setCell(ColSkipped, row, skipped.join(QLatin1Char(' ')));
}

int replaceOccurrence(GridTable &events, int row, const QDate &day)
{
    if (row < 1 || row >= events.rowCount() || !day.isValid())
        return -1;
    QString id = events.cell(ColUid, row);
    // An id is made at the first replacement and kept afterwards, since earlier replacements
    // already point to it through ColSeries.
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        events.setCell(ColUid, row, id);
    }
    // The repeating event must stop showing this day, or it would appear twice: once from the rule
    // and once from the copy.
    skipOccurrence(events, row, day);
    const int copy = appendEvent(events);
    // Copies the visible columns and ColLastDay. ColSkipped and ColUid are left out, so the copy
    // has neither the skipped days nor the identity of the repeating event.
    for (int col = ColDate; col <= ColLastDay; ++col)
        events.setCell(col, copy, events.cell(col, row));
    // The copy is the one occurrence: no repeat, and its own span from its own day.
    const QDate start = DateText::parse(events.cell(ColDate, row));
    const QDate last = DateText::parse(events.cell(ColLastDay, row));
    events.setCell(ColDate, copy, DateText::format(day));
    // The span is kept in days: an event from 1 to 3 March replaced on 8 March ends on 10 March. A
    // last day that is not after the start is left empty.
    events.setCell(ColLastDay, copy, start.isValid() && last > start ? DateText::format(day.addDays(start.daysTo(last))) : QString());
    events.setCell(ColRepeats, copy, QString());
    events.setCell(ColInterval, copy, QStringLiteral("1"));
    events.setCell(ColEndDate, copy, QString());
    events.setCell(ColSeries, copy, id);
    events.setCell(ColOccurrence, copy, isoDate(day));
    return copy;
}

void shiftOccurrences(GridTable &events, int row, qint64 days)
{
    if (days == 0 || row < 1 || row >= events.rowCount())
        return;
    // Text that does not parse as a date is returned unchanged rather than lost.
    const auto shifted = [days](const QString &text) {
        const QDate day = DateText::parse(text);
        return day.isValid() ? isoDate(day.addDays(days)) : text;
    };
    QStringList skipped = events.cell(ColSkipped, row).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString &day : skipped)
        day = shifted(day);
    events.setCell(ColSkipped, row, skipped.join(QLatin1Char(' ')));
    // The replacing events keep their own dates; what moves is the day they stand for. With days =
    // 2, a row standing for 2024-03-08 then stands for 2024-03-10.
    for (int r : replacementsOf(events, row)) {
        if (!events.cellRef(ColOccurrence, r).isEmpty())
            events.setCell(ColOccurrence, r, shifted(events.cellRef(ColOccurrence, r)));
    }
}

QList<int> replacementsOf(const GridTable &events, int row)
{
    QList<int> rows;
    const QString id = row >= 1 && row < events.rowCount() ? events.cell(ColUid, row) : QString();
    // Without this exit an event with no id would match every row whose ColSeries is empty, which
    // means ordinary events.
    if (id.isEmpty())
        return rows;
    for (int r = 1; r < events.rowCount(); ++r) {
        if (r != row && events.cellRef(ColSeries, r) == id)
            rows.append(r);
    }
    return rows;
}

void deleteWithReplacements(GridTable &events, int row)
{
    // Collected before anything is deleted, because the search needs the id in the event's own
    // row.
    const QList<int> replacements = replacementsOf(events, row);
    // From the bottom up, so the row numbers still to go stay right.
    QList<int> rows = replacements;
    rows.append(row);
    // For an event in row 5 with replacements in 2 and 7 the order is 7, 5, 2. If these are all
    // the event rows, the final call clears its row instead of removing it.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int r : rows)
        deleteEvent(events, r);
}

void removeEvent(GridTable &events, int row)
{
    if (row < 1 || row >= events.rowCount())
        return;
    // Unlike deleteEvent, this may leave just the heading; rowForNewEvent then appends a row.
    events.deleteRow(row);
}

QList<int> sortedOrder(const GridTable &events, int col, bool descending)
{
    const int count = std::max(0, events.rowCount() - 1);
    QList<int> rows(count);
    // Starts from the present order 1, 2, 3 and so on, which is also the answer for a column that
    // does not exist.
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
    // One more than the event rows, so a key is found by its table row number; keys[0] is unused.
    QList<Key> keys(count + 1);
    for (int row = 1; row <= count; ++row) {
        Key &key = keys[row];
        const QString &cell = events.cellRef(col, row);
        if (cell.isEmpty())
            continue;
        key.empty = false;
        key.text = cell.toCaseFolded();
        // Keys are worked out once per row, so dates are not parsed again at each comparison.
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
        // Comparing a number with a text by either field alone would give an inconsistent order,
        // which std::stable_sort does not allow. Intervals "2", "10", "x" sort as 2, 10, x.
        if (a.isNumber != b.isNumber)
            return a.isNumber;
        return a.isNumber ? a.number < b.number : a.text < b.text;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return sortsBefore(keys.at(a), keys.at(b), descending, less); });
    return rows;
}

GridTable newTable()
{
    GridTable table(15, 2, true);
    // Titles and widths follow the order of Column. The columns from the eighth on get no title
    // and zero width, which hides them.
    const char *titles[] = {"Date", "Title", "Details", "Type", "Repeats", "Interval", "End Date"};
    const int widths[] = {80, 243, 270, 55, 60, 60, 70};
    for (int c = 0; c < 15; ++c) {
        table.setCell(c, 0, c < 7 ? QLatin1String(titles[c]) : QLatin1String());
        table.setColWidth(c, c < 7 ? widths[c] : 0);
    }
    return table;
}

GridTable defaultTypes()
{
    return IconListTable::withRows({{"8", "Birthday"}, {"10", "Shift"}});
}

void removeUndatedEvents(GridTable &events)
{
    // With no dated event left, the first placeholder stays so the table keeps a data row.
    bool anyDated = false;
    // Stops at the first dated event; one is enough to let every undated row go.
    for (int row = 1; row < events.rowCount() && !anyDated; ++row)
        anyDated = !events.cellRef(ColDate, row).isEmpty();
    events.removeRowsIf([&](int row) { return events.cellRef(ColDate, row).isEmpty() && (anyDated || row > 1); });
}

Tables tables(Database &db)
{
    const auto afterLoad = [](GridTable &events) {
        // Older files may have fewer columns, so the table is widened before the steps that
        // address columns by number.
        Database::widenTo(events, newTable());
        removeUndatedEvents(events);
        // The columns past "End Date" are the program's own: never shown.
        for (int c = ColEndDate + 1; c < events.colCount(); ++c)
            events.setColWidth(c, 0);
    };
    GridTable &events = db.addTable({QStringLiteral("settings/planner.dat"), &newTable, {}, afterLoad, StoreOrder::EventFile.load, StoreOrder::EventFile.saveNow, StoreOrder::EventFile.exit, {}});
    const auto typesAfterLoad = [](GridTable &types) {
        IconListTable::afterLoad(types);
        // The event categories keep at least one row, as their delete command leaves it.
        if (types.rowCount() < 2) {
            // A table with just a heading gets one category row with the default icon, 4.
            types.setRowCount(2);
            types.setCell(0, 1, QStringLiteral("4"));
        }
    };
    GridTable &types = db.addTable({QStringLiteral("settings/plannertypes.dat"), &IconListTable::empty, &defaultTypes, typesAfterLoad, StoreOrder::EventTypesFile.load, StoreOrder::EventTypesFile.saveNow, StoreOrder::EventTypesFile.exit, {}});
    return {events, types};
}

QString remindToday(const GridTable &events, const QDate &today)
{
    // Column 0 is ColDate. A count of zero gives an empty string, meaning there is nothing to
    // remind of.
    const int n = ReminderText::countDates(events, 0, [&today](const QDate &d) { return d == today; });
    return n ? ReminderText::count(n, "event", "There %1 %2 %3 due today.") : QString();
}

} // namespace EventTable

IconList::Spec EventTable::categoryListSpec()
{
    return {NewCategoryIcon,
            QStringLiteral("Delete Event Category"),
            QStringLiteral("Are you sure you wish to delete the selected event category?"),
            QStringLiteral("Reset Event Categories"),
            QStringLiteral("Are you sure you wish to reset the event categories to the default values?"),
            [](const GridTable &current) {
                GridTable defaults = defaultTypes();
                // The defaults replace the current table, so its column widths are copied over to
                // keep the layout.
                for (int col = 0; col < defaults.colCount(); ++col)
                    defaults.setColWidth(col, current.colWidth(col));
                return defaults;
            }};
}
