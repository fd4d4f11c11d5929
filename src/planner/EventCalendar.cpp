/*
 * Translates between iCalendar data and rows of the event table. Reading builds a complete import
 * in memory, which can be summarised and then appended to a table; writing turns the table back
 * into calendar items. Both directions take two passes: events that stand alone or lead a series
 * come first, and rows or items that refer to a series are resolved afterwards, when every series
 * is known. The links between rows are three cells: the leading row's id, the series id on its
 * dependents, and the occurrence a dependent replaces.
 */
#include "planner/EventCalendar.h"

#include "planner/EventTable.h"
#include "planner/Recurrence.h"

#include "core/DateText.h"
#include "core/GridTable.h"
#include "core/IcsCalendar.h"
#include "richtext/RtfPlainText.h"

#include <QCryptographicHash>
#include <QHash>

#include <algorithm>
#include <functional>
#include <optional>

namespace EventCalendar {

namespace {

using IcsCalendar::Rule;
using Kind = Recurrence::Kind;

// A "Quarterly" event repeats every four months.
constexpr int kQuarterMonths = 4;

// What repeatOf makes of a file's rule. With `kept` false the rule is lost and the first day
// remains; with `kept` true and kind None there is nothing to repeat, which is not a loss.
struct Repeat {
    Kind kind = Kind::None;
    // Other than 1 just for Kind::Days; the other kinds carry their interval in their name.
    int interval = 1;
    // The last day the repeat may fall on; invalid when it has no end.
    QDate end;
    bool kept = true;
    // 1 to 5 counts a weekday from the start of the month, -1 is the last one, and 0 means the
    // repeat goes by date instead.
    int position = 0;
    QDate start; // where the rule's own days begin, when the file's start is not one of them
};

// The days a monthly rule of ours lands on when the start's day is past the 28th: the
// month's last day when it is shorter, as "the last of 28..day" says.
QList<int> clampedDays(int day)
{
    // For day 30 this gives 28, 29, 30. Taking the last one that exists yields 30 in April and 28
    // in a February of 28 days.
    QList<int> days;
    for (int d = 28; d <= day; ++d)
        days.append(d);
    return days;
}

// Whether a monthly rule amounts to the start's own day of the month. It accepts a rule naming no
// days, one naming just the start's day, or the clamped form that ruleOf writes.
bool sameDayEachMonth(const Rule &rule, const QDate &start)
{
    if (rule.byMonthDay.isEmpty() && rule.bySetPos.isEmpty())
        return true;
    // Days past the 28th are refused here because some months lack them: the rule would skip those
    // months, while our repeat moves to the month's last day.
    if (rule.bySetPos.isEmpty())
        return rule.byMonthDay == QList<int>{start.day()} && start.day() <= 28;
    // The day list must match exactly, so a start on the 30th needs 28, 29, 30 with BYSETPOS=-1.
    return rule.bySetPos == QList<int>{-1} && start.day() > 28 && rule.byMonthDay == clampedDays(start.day());
}

// True for an empty list too, so a rule without BYDAY counts as plain.
bool plainWeekdays(const Rule &rule)
{
    return std::all_of(rule.byDayPosition.cbegin(), rule.byDayPosition.cend(), [](int p) { return p == 0; });
}

// One weekday at one position in the month ("2MO", "-1FR", or "MO" with BYSETPOS=2).
bool weekdayPosition(const Rule &rule, int *weekday, int *position)
{
    // Both outputs are written on success alone; after a false return they keep the caller's
    // values.
    if (rule.byDay.size() != 1 || !rule.byMonthDay.isEmpty())
        return false;
    const int inDay = rule.byDayPosition.value(0);
    if (inDay != 0 && !rule.bySetPos.isEmpty())
        return false;
    // A bare "MO", or one with several BYSETPOS values, ends up as 0 and is refused below, since
    // it means more than one day a month.
    const int p = inDay != 0 ? inDay : (rule.bySetPos.size() == 1 ? rule.bySetPos.first() : 0);
    if (p != -1 && (p < 1 || p > 5))
        return false;
    *weekday = rule.byDay.first();
    *position = p;
    return true;
}

// The first day of a weekday-position rule on or after the file's start.
QDate firstPositioned(const QDate &start, int months, int month, int weekday, int position)
{
    // A `month` of 0 means the start's month. Counting from the 1st keeps addMonths from
    // shortening the day. For 2MO from 20 March 2024, March gives the 11th, which is too early, so
    // a monthly step finds 8 April. The loop is bounded because a position such as a fifth Monday
    // is missing from many months.
    QDate period = QDate(start.year(), month ? month : start.month(), 1);
    for (int i = 0; i < 200; ++i, period = period.addMonths(months)) {
        const QDate day = Recurrence::nthWeekday(period, weekday, position);
        if (day.isValid() && day >= start)
            return day;
    }
    return {};
}

// Maps the file's rule to a repeat kind, or reports it as not kept. The first half recognises the
// pattern, the second works out the last day. The item needs a valid start date, which read checks
// before it calls this.
Repeat repeatOf(const IcsCalendar::Item &item)
{
    Repeat repeat;
    if (item.rules.isEmpty())
        return repeat;
    const QDate start = item.start.date;
    const Rule &rule = item.rules.first();
    const bool plainDays = rule.byMonthDay.isEmpty() && rule.byMonth.isEmpty() && rule.bySetPos.isEmpty() && plainWeekdays(rule);
    // From here the rule counts as lost until a branch below recognises it, so an unhandled
    // combination falls through as not kept.
    repeat.kept = false;
    // One row holds one repeat, and a rule with parts that were not understood could give
    // different days.
    if (item.rules.size() > 1 || rule.otherParts)
        return repeat;
    int weekday = 0;
    int position = 0;
    switch (rule.freq) {
    case Rule::Freq::Daily:
        // A daily rule limited to certain weekdays, months or days has no matching kind.
        if (plainDays && rule.byDay.isEmpty())
            repeat = {Kind::Days, rule.interval, {}, true};
        break;
    case Rule::Freq::Weekly:
        // BYDAY may repeat the start's own weekday, but a rule for several weekdays is refused.
        // Intervals above two weeks become a count of days: every third week is Days with interval
        // 21.
        if (plainDays && (rule.byDay.isEmpty() || rule.byDay == QList<int>{start.dayOfWeek()})) {
            if (rule.interval == 1)
                repeat = {Kind::Weekly, 1, {}, true};
            else if (rule.interval == 2)
                repeat = {Kind::Fortnightly, 1, {}, true};
            else
                repeat = {Kind::Days, 7 * rule.interval, {}, true};
        }
        break;
    case Rule::Freq::Monthly:
        // Monthly and Quarterly are the available month steps, so every second or third month
        // cannot be kept.
        if (rule.interval != 1 && rule.interval != kQuarterMonths)
            break;
        if (rule.byDay.isEmpty() && rule.byMonth.isEmpty() && sameDayEachMonth(rule, start)) {
            repeat = {rule.interval == 1 ? Kind::Monthly : Kind::Quarterly, 1, {}, true};
        } else if (rule.byMonth.isEmpty() && weekdayPosition(rule, &weekday, &position)) {
            repeat = {rule.interval == 1 ? Kind::Monthly : Kind::Quarterly, 1, {}, true, position};
            // The file's start may not lie on the rule's weekday, so the repeat gets a first day
            // of its own.
            repeat.start = firstPositioned(start, rule.interval, 0, weekday, position);
        }
        break;
    case Rule::Freq::Yearly: {
        // A start on 29 February is accepted only as "the last of 28 and 29 February", the form
        // ruleOf writes. Other yearly rules for that day are not kept.
        const bool leapDay = start.month() == 2 && start.day() == 29;
        const bool sameMonth = rule.byMonth.isEmpty() || rule.byMonth == QList<int>{start.month()};
        const bool sameDay = (rule.byMonthDay.isEmpty() && rule.bySetPos.isEmpty() && !leapDay)
            || (rule.byMonthDay == QList<int>{start.day()} && rule.bySetPos.isEmpty() && !leapDay)
            || (leapDay && rule.byMonthDay == QList<int>{28, 29} && rule.bySetPos == QList<int>{-1});
        if (rule.interval == 1 && rule.byDay.isEmpty() && sameMonth && sameDay) {
            repeat = {Kind::Yearly, 1, {}, true};
        } else if (rule.interval == 1 && rule.byMonth.size() == 1 && weekdayPosition(rule, &weekday, &position)) {
            // Here BYMONTH decides the month, which may differ from the start's, and the search
            // steps by twelve months.
            repeat = {Kind::Yearly, 1, {}, true, position};
            repeat.start = firstPositioned(start, 12, rule.byMonth.first(), weekday, position);
        }
        break;
    }
    case Rule::Freq::Other:
        break;
    }
    // A positioned rule for which no first day was found is treated like one that could not be
    // followed.
    if (!repeat.kept || (repeat.position && !repeat.start.isValid()))
        return {Kind::None, 1, {}, false};
    if (rule.until.isValid() && repeat.position && repeat.start > rule.until)
        return {Kind::None, 1, {}, true}; // the rule gives no day: the start alone
    // The file's start is always an occurrence; when the rule would not give it, it stays a day of its own.
    const QDate ruleStart = repeat.position ? repeat.start : start;
    // An invalid `repeat.start` tells read that the file's start is itself the first day of the
    // rule, so no extra row is needed for it.
    if (ruleStart == start)
        repeat.start = QDate();
    if (rule.until.isValid()) {
        repeat.end = rule.until;
    } else if (rule.count > 0) {
        // The last of `count` days, the start being the first; found ten years at a time.
        const Recurrence recurrence(ruleStart, repeat.kind, repeat.interval, {}, repeat.position);
        QDate last = ruleStart;
        // Days still to find after ruleStart. One is taken off for ruleStart, and another when the
        // file's start is a day of its own: COUNT=5 leaves 4 or 3.
        int left = rule.count - 1 - (repeat.start.isValid() ? 1 : 0);
        if (left < 0)
            return {Kind::None, 1, {}, true}; // COUNT=1: the start alone
        // Each window begins the day after the last day counted, so no day counts twice.
        for (QDate from = ruleStart.addDays(1); left > 0;) {
            const QList<QDate> dates = recurrence.occurrencesIn(from, from.addYears(10));
            if (dates.isEmpty())
                break;
            if (dates.size() >= left) {
                // Daily with COUNT=5 from 1 May: 4 are left, the window starts on 2 May, and index
                // 3 is 5 May, the end of the repeat.
                last = dates[left - 1];
                break;
            }
            left -= int(dates.size());
            last = dates.last();
            from = last.addDays(1);
        }
        repeat.end = last;
    }
    return repeat;
}

// The word kept in the repeats column. Kinds that repeatOf does not produce give an empty string.
QString repeatsText(Kind kind)
{
    switch (kind) {
    case Kind::Days:
        return QStringLiteral("Days");
    case Kind::Weekly:
        return QStringLiteral("Weekly");
    case Kind::Fortnightly:
        return QStringLiteral("Fortnightly");
    case Kind::Monthly:
        return QStringLiteral("Monthly");
    case Kind::Quarterly:
        return QStringLiteral("Quarterly");
    case Kind::Yearly:
        return QStringLiteral("Yearly");
    default:
        return QString();
    }
}

// The first name that matches a category decides, ignoring case, and is returned in the table's
// own spelling. Names without a match go to `unknown`, which the caller puts into the comment so
// that they are not lost. With no match at all the event becomes a plain calendar entry.
QString categoryOf(const QStringList &names, const GridTable &types, QStringList *unknown)
{
    const QList<EventTable::Category> choices = EventTable::categoryChoices(types);
    QString found;
    for (const QString &name : names) {
        bool known = false;
        for (const EventTable::Category &choice : choices) {
            if (choice.name.compare(name, Qt::CaseInsensitive) == 0) {
                known = true;
                if (found.isEmpty())
                    found = choice.name;
                break;
            }
        }
        if (!known)
            unknown->append(name);
    }
    return found.isEmpty() ? EventTable::CalendarEntry : found;
}

// The counterpart of repeatOf: each form built here is one that repeatOf recognises, so a change
// to either must be matched in the other.
std::optional<Rule> ruleOf(const Recurrence &recurrence)
{
    Rule rule;
    const QDate start = recurrence.start();
    switch (recurrence.kind()) {
    case Kind::Days:
        rule.freq = Rule::Freq::Daily;
        rule.interval = recurrence.interval();
        break;
    case Kind::Weekly:
    case Kind::Fortnightly:
        rule.freq = Rule::Freq::Weekly;
        rule.interval = recurrence.kind() == Kind::Weekly ? 1 : 2;
        break;
    case Kind::Monthly:
    case Kind::Quarterly:
        rule.freq = Rule::Freq::Monthly;
        rule.interval = recurrence.kind() == Kind::Monthly ? 1 : kQuarterMonths;
        if (recurrence.position()) {
            // The weekday is not stored separately but taken from the start, which therefore has
            // to lie on the positioned day. Import ensures this by moving the row to the rule's
            // first day.
            rule.byDay = {start.dayOfWeek()};
            rule.byDayPosition = {recurrence.position()};
        } else if (start.day() > 28) {
            // A plain monthly rule would skip the months that lack this day; the clamped list
            // picks their last day instead.
            rule.byMonthDay = clampedDays(start.day());
            rule.bySetPos = {-1};
        }
        break;
    case Kind::Yearly:
        rule.freq = Rule::Freq::Yearly;
        if (recurrence.position()) {
            rule.byMonth = {start.month()};
            rule.byDay = {start.dayOfWeek()};
            rule.byDayPosition = {recurrence.position()};
        } else if (start.month() == 2 && start.day() == 29) {
            // Gives 28 February in ordinary years and the 29th in leap years.
            rule.byMonth = {2};
            rule.byMonthDay = {28, 29};
            rule.bySetPos = {-1};
        }
        break;
    default:
        // No rule for other kinds; write then sends the event out without one.
        return std::nullopt;
    }
    rule.until = recurrence.end();
    return rule;
}

// Whether the rule gives that day, a skipped one included: a RECURRENCE-ID must name a day of the rule.
bool isOccurrence(const Recurrence &recurrence, const QDate &day)
{
    if (day == recurrence.start())
        return true;
    // Rebuilt from the row's values without its skipped days, because a replaced occurrence is
    // normally among them and would otherwise not be found.
    Recurrence all(recurrence.start(), recurrence.kind(), recurrence.interval(), recurrence.end(), recurrence.position());
    return all.occurrencesIn(day, day).contains(day);
}

} // namespace

bool read(const QByteArray &bytes, const GridTable &types, Import *import, QString *error)
{
    IcsCalendar::Calendar calendar;
    if (!IcsCalendar::read(bytes, &calendar, error))
        return false;
    using Item = IcsCalendar::Item;
    // Every start is checked before anything is built, since the later steps calculate from it.
    for (const Item &item : std::as_const(calendar.events)) {
        if (item.start.isNull()) {
            *error = QStringLiteral("Line %1: the event \"%2\" has no start date.").arg(item.line).arg(item.summary);
            return false;
        }
    }
    // Results gather in a local object and move to the caller at the very end, so a failed read
    // leaves `*import` as it was.
    Import read;
    const int width = EventTable::ColOccurrence + 1;
    // The rows of the events that repeat, by UID, for the occurrences that replace one of theirs.
    QHash<QString, int> masters;
    // Builds the cells common to every kind of row. Repeat and link cells stay empty, apart from
    // the interval of 1, and are filled in by the caller.
    const auto cellsOf = [&](const Item &item) {
        QString title = item.summary;
        // The time of day goes in front of the title, as in "09:30 Dentist".
        if (item.start.time.isValid())
            title = item.start.time.toString(QStringLiteral("hh:mm")) + QLatin1Char(' ') + title;
        QStringList unknown;
        const QString type = categoryOf(item.categories, types, &unknown);
        QString comment = item.description;
        const auto addLine = [&comment](const QString &line) { comment += (comment.isEmpty() ? QString() : QStringLiteral("\n\n")) + line; };
        if (!item.location.isEmpty())
            addLine(QStringLiteral("Location: ") + item.location);
        if (!unknown.isEmpty())
            addLine(QStringLiteral("Categories: ") + unknown.join(QStringLiteral(", ")));
        QStringList cells(width);
        cells[EventTable::ColDate] = DateText::format(item.start.date);
        cells[EventTable::ColTitle] = title;
        cells[EventTable::ColDetails] = RtfPlainText::toCell(comment);
        cells[EventTable::ColType] = type;
        cells[EventTable::ColInterval] = QStringLiteral("1");
        // A whole-day end is the day after the last; a timed one at midnight ends the day before too.
        if (!item.end.isNull()) {
            // Whole days from 3 May with an end of 6 May last until the 5th. From 20:00 on 3 May
            // to midnight on the 4th the last day is the 3rd, so the cell stays empty.
            QDate last = item.end.date;
            if (!item.end.time.isValid() || (item.start.time.isValid() && item.end.time == QTime(0, 0)))
                last = last.addDays(-1);
            if (last > item.start.date)
                cells[EventTable::ColLastDay] = DateText::format(last);
        }
        return cells;
    };
    const auto note = [](QStringList &list, const Item &item) { list.append(item.summary); };
    // Keeps an event's length when it moves: 3 to 5 May moved to the 10th ends on the 12th. It
    // measures from the date in `cells`, so it must run before that date is overwritten. Without a
    // last day the result is empty.
    const auto shiftedLastDay = [](const QStringList &cells, const QDate &day) {
        const QDate start = DateText::parse(cells[EventTable::ColDate]);
        const QDate last = DateText::parse(cells[EventTable::ColLastDay]);
        return last.isValid() ? DateText::format(day.addDays(start.daysTo(last))) : QString();
    };
    QList<const Item *> replacements;
    for (const Item &item : std::as_const(calendar.events)) {
        // Put off to the second pass, because a replacement may stand in the file before the event
        // it belongs to.
        if (!item.recurrenceId.isNull()) {
            replacements.append(&item);
            continue;
        }
        if (item.status == Item::Status::Cancelled) {
            note(read.cancelledTitles, item);
            continue;
        }
        ++read.events;
        if (item.alarms > 0)
            note(read.alarmTitles, item);
        if (!item.location.isEmpty())
            note(read.locationTitles, item);
        if (item.periodDates)
            note(read.periodTitles, item);
        const Repeat repeat = repeatOf(item);
        QStringList cells = cellsOf(item);
        if (!item.rules.isEmpty() || !item.rDates.isEmpty())
            ++read.repeating;
        if (!repeat.kept) {
            ++read.firstOnly;
            note(read.firstOnlyTitles, item);
        }
        QStringList extraDays; // days of their own: the file's start off the rule, RDATE
        if (repeat.kind != Kind::None) {
            cells[EventTable::ColRepeats] = repeatsText(repeat.kind);
            cells[EventTable::ColInterval] = QString::number(repeat.interval);
            cells[EventTable::ColEndDate] = repeat.end.isValid() ? DateText::format(repeat.end) : QString();
            if (repeat.position)
                cells[EventTable::ColPosition] = QString::number(repeat.position);
            // The row moves to the first day of the rule, and the file's start becomes an extra
            // day with a row of its own.
            if (repeat.start.isValid()) {
                extraDays.append(cells[EventTable::ColDate]);
                // Worked out while the cells still hold the old date, from which the length is
                // measured.
                const QString last = shiftedLastDay(cells, repeat.start);
                cells[EventTable::ColDate] = DateText::format(repeat.start);
                cells[EventTable::ColLastDay] = last;
            }
            // Skipped days are stored as ISO dates separated by spaces; the second pass splits the
            // cell the same way to add more.
            QStringList skipped;
            for (const QDate &day : item.exDates)
                skipped.append(EventTable::isoDate(day));
            cells[EventTable::ColSkipped] = skipped.join(QLatin1Char(' '));
        } else if (repeat.kept && !item.rules.isEmpty()) {
            // A rule that gives no day beyond the start: the start alone, as the file has it.
        }
        for (const QDate &day : item.rDates) {
            // Leaves out days the file also excludes, and the day the main row already stands for.
            if (!item.exDates.contains(day) && DateText::format(day) != cells[EventTable::ColDate])
                extraDays.append(DateText::format(day));
        }
        // An event without a UID gets one from the row count. Each event in this pass adds at
        // least one row, so the number differs within an import.
        const QString uid = item.uid.isEmpty() ? QStringLiteral("import-%1").arg(read.rows.size()) : item.uid;
        // The id is stored only once another row needs it to point back here.
        if (!extraDays.isEmpty())
            cells[EventTable::ColUid] = uid;
        const int masterRow = int(read.rows.size());
        read.rows.append(cells);
        // Events with neither a repeat nor extra days are left out, so a replacement naming one of
        // them comes in as an event of its own.
        if (repeat.kind != Kind::None || !extraDays.isEmpty())
            masters.insert(uid, masterRow);
        // An extra day is a copy of the main row with its repeat cells and id cleared. The series
        // cell links it back, and an empty occurrence cell marks it as an added day, not a
        // replacement.
        for (const QString &day : std::as_const(extraDays)) {
            QStringList extra = cells;
            extra[EventTable::ColLastDay] = shiftedLastDay(cells, DateText::parse(day));
            extra[EventTable::ColDate] = day;
            extra[EventTable::ColRepeats].clear();
            extra[EventTable::ColInterval] = QStringLiteral("1");
            extra[EventTable::ColEndDate].clear();
            extra[EventTable::ColPosition].clear();
            extra[EventTable::ColSkipped].clear();
            extra[EventTable::ColUid].clear();
            extra[EventTable::ColSeries] = uid;
            read.rows.append(extra);
        }
    }
    // Removing a row at once would shift the indexes held in `masters` and found by the search
    // below.
    QList<int> dropped; // extra days cancelled, removed once no row number is needed any more
    for (const Item *item : std::as_const(replacements)) {
        const auto master = masters.constFind(item->uid);
        const QDate day = item->recurrenceId.date;
        if (master == masters.cend()) {
            // No repeating event of its own in the file: an event like any other.
            if (item->status == Item::Status::Cancelled) {
                note(read.cancelledTitles, *item);
                continue;
            }
            ++read.events;
            read.rows.append(cellsOf(*item));
            continue;
        }
        // An occurrence on an extra day (RDATE) is that day's row; one of the rule is skipped there.
        int extraRow = -1;
        // Extra rows are appended behind their main row, so the search starts there. Rows with an
        // occurrence cell are replacements and do not match.
        for (int i = *master + 1; i < read.rows.size() && extraRow < 0; ++i) {
            const QStringList &row = read.rows[i];
            if (row[EventTable::ColSeries] == item->uid && row[EventTable::ColOccurrence].isEmpty() && DateText::parse(row[EventTable::ColDate]) == day)
                extraRow = i;
        }
        if (extraRow >= 0) {
            if (item->status == Item::Status::Cancelled) {
                // A day cancelled twice must be listed once, or the removal at the end would take
                // a neighbouring row as well.
                if (!dropped.contains(extraRow))
                    dropped.append(extraRow);
                continue;
            }
            if (item->alarms > 0)
                note(read.alarmTitles, *item);
            if (!item->location.isEmpty())
                note(read.locationTitles, *item);
            QStringList cells = cellsOf(*item);
            cells[EventTable::ColSeries] = item->uid;
            read.rows[extraRow] = cells; // no occurrence of the rule: it goes out as an extra day or an event of its own
            continue;
        }
        // This reference points into `read.rows`, and the append at the end of the loop can move
        // the rows, so it must not be used after that.
        QStringList &series = read.rows[*master];
        QStringList skipped = series[EventTable::ColSkipped].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The file may already exclude the day with EXDATE, and it should be listed once.
        if (!skipped.contains(EventTable::isoDate(day)))
            skipped.append(EventTable::isoDate(day));
        series[EventTable::ColSkipped] = skipped.join(QLatin1Char(' '));
        // A cancelled occurrence is one deleted: kept exactly by the skip.
        if (item->status == Item::Status::Cancelled)
            continue;
        if (item->alarms > 0)
            note(read.alarmTitles, *item);
        if (!item->location.isEmpty())
            note(read.locationTitles, *item);
        series[EventTable::ColUid] = item->uid;
        QStringList cells = cellsOf(*item);
        cells[EventTable::ColSeries] = item->uid;
        // Records the day the rule gave, while the date cell holds the day the event moved to.
        // Write needs both to restore the RECURRENCE-ID.
        cells[EventTable::ColOccurrence] = EventTable::isoDate(day);
        read.rows.append(cells);
    }
    // Highest index first, so that each removal leaves the remaining indexes valid.
    std::sort(dropped.begin(), dropped.end(), std::greater<int>());
    for (int row : std::as_const(dropped))
        read.rows.removeAt(row);
    *import = std::move(read);
    return true;
}

QString summary(const Import &import)
{
    const auto count = [](qsizetype n, const char *one, const char *many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    QString text = count(import.events, "event", "events");
    if (import.repeating > 0)
        text += QStringLiteral(", %1 of them repeating").arg(import.repeating);
    // Shows ten titles at most, so 13 names end in "and 3 more".
    const auto titles = [](const QStringList &names) {
        constexpr int kShown = 10;
        QStringList quoted;
        for (const QString &name : names.mid(0, kShown))
            quoted.append(QStringLiteral("\"%1\"").arg(name));
        QString list = quoted.join(QStringLiteral(", "));
        if (names.size() > kShown)
            list += QStringLiteral(" and %1 more").arg(names.size() - kShown);
        return list;
    };
    QStringList lines;
    // Categories without titles add no line, and the closing paragraph is left out when no lines
    // result.
    const auto line = [&](const QStringList &names, const QString &what) {
        if (!names.isEmpty())
            lines.append(QStringLiteral("%1: %2: %3.").arg(count(names.size(), "event", "events"), what, titles(names)));
    };
    line(import.firstOnlyTitles, QStringLiteral("repeat rule not kept, first day only"));
    line(import.alarmTitles, QStringLiteral("alarms not kept"));
    line(import.locationTitles, QStringLiteral("location put into the comment"));
    line(import.periodTitles, QStringLiteral("extra dates given with a length come in as single days"));
    line(import.cancelledTitles, QStringLiteral("cancelled, so not imported"));
    if (!lines.isEmpty())
        text += QStringLiteral("\n\r\n\rNot kept as the file has them:\n\r") + lines.join(QStringLiteral("\n\r"));
    return text;
}

void append(GridTable &events, const Import &import)
{
    // The table has to be widened first, because the loop below stops at its column count and
    // would leave out the link cells.
    if (events.colCount() < EventTable::ColOccurrence + 1)
        events.setColCount(EventTable::ColOccurrence + 1);
    for (const QStringList &cells : import.rows) {
        // Asked anew for each row, since the row filled before it changes the answer.
        const int row = EventTable::rowForNewEvent(events);
        for (int col = 0; col < cells.size() && col < events.colCount(); ++col)
            events.setCell(col, row, cells[col]);
    }
}

QByteArray write(const GridTable &events)
{
    QList<IcsCalendar::Item> items;
    // How often each digest has come up in this export.
    QHash<QByteArray, int> seen;
    // Repeating events that other rows refer to, by their id: the index of their item.
    QHash<QString, int> masters;
    // Rows that belong to a series wait here until all main rows have been turned into items.
    QList<int> linked;
    // An RDATE carries nothing but a day, so an extra row may become one only if title, details,
    // category and length equal those of the main row.
    const auto sameContent = [&events](int a, int b) {
        for (int col : {int(EventTable::ColTitle), int(EventTable::ColDetails), int(EventTable::ColType)}) {
            if (events.cell(col, a) != events.cell(col, b))
                return false;
        }
        return Recurrence::fromRow(events, a).span() == Recurrence::fromRow(events, b).span();
    };
    // Like `masters`, but holding the table row instead of the item index, for comparing cells and
    // rebuilding the recurrence.
    QHash<QString, int> masterRows;
    // What a row and its copy for one occurrence both say.
    const auto itemOf = [&events](int row, const Recurrence &recurrence) {
        IcsCalendar::Item item;
        item.start = {recurrence.start(), QTime()};
        if (recurrence.span() > 0)
            item.end = {recurrence.start().addDays(recurrence.span()), QTime()};
        item.summary = events.cell(EventTable::ColTitle, row);
        item.description = RtfPlainText::fromCell(events.cell(EventTable::ColDetails, row));
        const QString type = events.cell(EventTable::ColType, row);
        if (!type.isEmpty())
            item.categories = {type};
        return item;
    };
    for (int row = 1; row < events.rowCount(); ++row) {
        const Recurrence recurrence = Recurrence::fromRow(events, row);
        if (!recurrence.start().isValid())
            continue;
        if (!events.cell(EventTable::ColSeries, row).isEmpty()) {
            linked.append(row);
            continue;
        }
        IcsCalendar::Item item = itemOf(row, recurrence);
        if (recurrence.repeats()) {
            if (const std::optional<Rule> rule = ruleOf(recurrence))
                item.rules = {*rule};
            for (qint64 day : recurrence.skippedDays())
                item.exDates.append(QDate::fromJulianDay(day));
        }
        // A stored id goes out unchanged, because the linked rows name their series by it.
        const QString id = events.cell(EventTable::ColUid, row);
        if (!id.isEmpty()) {
            item.uid = id;
            masters.insert(id, int(items.size()));
            masterRows.insert(id, row);
        } else {
            // The same event exported again keeps its UID; equal events are told apart by their order.
            QCryptographicHash hash(QCryptographicHash::Sha1);
            // The UID depends on the cells from the date to the end date, so editing one of them
            // gives a new UID. The separator byte keeps "ab", "c" apart from "a", "bc".
            for (int col = EventTable::ColDate; col <= EventTable::ColEndDate; ++col) {
                hash.addData(events.cell(col, row).toUtf8());
                hash.addData(QByteArrayView("\x1f", 1));
            }
            const QByteArray digest = hash.result().toHex().left(20);
            // The first of several equal events has no suffix, the second gets "-2". The numbers
            // follow table order.
            const int n = ++seen[digest];
            item.uid = QString::fromLatin1(digest) + (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) + QStringLiteral("@morvane");
        }
        items.append(item);
    }
    for (int row : std::as_const(linked)) {
        const Recurrence recurrence = Recurrence::fromRow(events, row);
        const QString series = events.cell(EventTable::ColSeries, row);
        const auto master = masters.constFind(series);
        const QDate occurrence = DateText::parse(events.cell(EventTable::ColOccurrence, row));
        IcsCalendar::Item item = itemOf(row, recurrence);
        // A RECURRENCE-ID needs a series in this export that has a rule, and a day which that rule
        // gives. The end check comes first because `*master` is read after it.
        if (master != masters.cend() && occurrence.isValid() && !items[*master].rules.isEmpty()
            && isOccurrence(Recurrence::fromRow(events, masterRows.value(series)), occurrence)) {
            // It replaces an occurrence: the occurrence is not deleted, it is this.
            items[*master].exDates.removeAll(occurrence);
            item.uid = series;
            item.recurrenceId = {occurrence, QTime()};
        } else if (master != masters.cend() && !occurrence.isValid() && sameContent(row, masterRows.value(series))) {
            // The day joins the main item's extra dates, so the row needs no item of its own.
            items[*master].rDates.append(recurrence.start());
            continue;
        } else {
            // Goes out as a separate event when its series is absent, its occurrence does not fit
            // the rule, or its content differs. The UID is built from series and date, so it stays
            // the same on a later export while those do.
            item.uid = QStringLiteral("%1-%2@morvane").arg(series, EventTable::isoDate(recurrence.start()));
        }
        items.append(item);
    }
    return IcsCalendar::write(items, {});
}

} // namespace EventCalendar
