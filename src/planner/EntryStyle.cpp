/*
 * Chooses the text colour, slant and icon of one day-list entry from its dates, its kind and the
 * current date. The public entry point weeds out the blank row, then sends tasks and events down
 * separate paths. Both start from a default style, which means normal colour and no icon, and fall
 * back to it when the deciding date cannot be read. On both paths silver text goes with the next
 * icon number, so colour has to be settled before the icon is final.
 */
#include "planner/EntryStyle.h"

#include "planner/EventTable.h"
#include "planner/MonthLayout.h"

#include "core/DateText.h"
#include "core/GridTable.h"

const QColor EntryStyle::Red(0xFF, 0x00, 0x00);
const QColor EntryStyle::Silver(0xC0, 0xC0, 0xC0);
const QColor EntryStyle::Blue(0x00, 0x00, 0xFF);
const QColor EntryStyle::Black(0x00, 0x00, 0x00);

namespace {

// The first matching state wins, so a complete or delayed task stays silver and its due date is
// not looked at.
EntryStyle taskStyle(const MonthTask &task, const QDate &today)
{
    EntryStyle style;
    style.icon = EventTable::TaskIcon;
    if (task.complete) {
        style.color = EntryStyle::Silver;
        style.italic = true;
    } else if (task.status == QLatin1String("Delayed")) {
        style.color = EntryStyle::Silver;
    } else if (!task.date.isEmpty()) {
        const QDate due = DateText::parse(task.date);
        if (!due.isValid())
            return {}; // an unreadable date: plain, without an icon
        if (today >= due)
            style.color = EntryStyle::Red;
    }
    // Silver is the marker for the faded icon, which sits one number after the normal one.
    if (style.color == EntryStyle::Silver)
        ++style.icon;
    return style;
}

EntryStyle eventStyle(const DayEntry &entry, const GridTable &events, const GridTable &types, const QDate &today)
{
    const bool occurrence = !entry.occurrence.isEmpty();
    const QDate when = DateText::parse(occurrence ? entry.occurrence : events.cell(EventTable::ColDate, entry.row));
    if (!when.isValid())
        return {};
    // An event over several days is still on until its last day.
    const QDate start = DateText::parse(events.cell(EventTable::ColDate, entry.row));
    const QDate lastDay = DateText::parse(events.cell(EventTable::ColLastDay, entry.row));
    // Days after the first, capped at 3660. An empty last day parses as invalid, which compares
    // lower than a valid start and gives 0. From 10 to 12 June the span is 2: red up to the 12th,
    // silver from the 13th.
    const qint64 span = start.isValid() && lastDay > start ? std::min<qint64>(start.daysTo(lastDay), 3660) : 0;
    EntryStyle style;
    const bool holiday = entry.kind == EventTable::PublicHoliday;
    if (today > when.addDays(span))
        style.color = EntryStyle::Silver;
    else if (today >= when)
        style.color = EntryStyle::Red;
    else if (holiday)
        style.color = EntryStyle::Blue;
    else if (occurrence)
        style.color = EntryStyle::Black;

    if (holiday)
        style.icon = EventTable::PublicHolidayIcon;
    else if (entry.kind == EventTable::CalendarEntry)
        style.icon = EventTable::CalendarEntryIcon;
    else
        style.icon = EventTable::categoryIcon(types, entry.kind);
    if (style.color == EntryStyle::Silver)
        ++style.icon;
    return style;
}

} // namespace

EntryStyle EntryStyle::of(const DayEntry &entry, const GridTable &events, const MonthTask *task, const GridTable &types,
                          const QDate &today)
{
    if (entry.text.isEmpty() && entry.row == 0)
        return {};
    if (entry.isTask())
        return task ? taskStyle(*task, today) : EntryStyle();
    return eventStyle(entry, events, types, today);
}

QString EntryStyle::toolTip(const DayEntry &entry, bool showKind)
{
    if (entry.text.isEmpty())
        return {};
    return showKind ? entry.text + QLatin1Char('\n') + entry.kind : entry.text;
}
