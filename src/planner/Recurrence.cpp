/*
 * Turns the repeat cells of an event row into a rule and works out the dates on which that rule
 * falls. fromRow reads the row and decides m_valid; occurrencesIn checks it through repeats(), so
 * a rule that did not read gives an empty list. Month rules go through nthWeekday or plain month
 * addition, the others through a fixed number of days. Each pass starts at the first step that can
 * reach the window, not at the start date.
 */
#include "planner/Recurrence.h"

#include "planner/EventTable.h"

#include "core/DateText.h"
#include "core/GridTable.h"

#include <QLocale>

Recurrence::Kind Recurrence::kindOf(const QString &repeats)
{
    if (repeats.isEmpty())
        return Kind::None;
    if (repeats == QLatin1String("Days"))
        return Kind::Days;
    if (repeats == QLatin1String("Weekly"))
        return Kind::Weekly;
    if (repeats == QLatin1String("Fortnightly"))
        return Kind::Fortnightly;
    if (repeats == QLatin1String("Monthly"))
        return Kind::Monthly;
    if (repeats == QLatin1String("Quarterly"))
        return Kind::Quarterly;
    if (repeats == QLatin1String("Yearly"))
        return Kind::Yearly;
    // Text that matches no name exactly, including its case, still counts as repeating: dayStep
    // gives it seven days.
    return Kind::Other;
}

// Validity rests on the start date alone here, so a caller passing Kind::Days must supply an
// interval of at least 1: occurrencesIn divides by it.
Recurrence::Recurrence(const QDate &start, Kind kind, int interval, const QDate &end, int position)
    : m_start(start)
    , m_end(end)
    , m_kind(kind)
    , m_interval(interval)
    , m_position(position)
    , m_valid(start.isValid())
{
}

void Recurrence::setSkipped(const QList<QDate> &days)
{
    m_skipped.clear();
    for (const QDate &day : days) {
        if (day.isValid())
            m_skipped.append(day.toJulianDay());
    }
}

QDate Recurrence::nthWeekday(const QDate &month, int weekday, int position)
{
    if (!month.isValid() || weekday < 1 || weekday > 7 || position == 0 || position < -1 || position > 5)
        return {};
    if (position > 0) {
        const QDate first(month.year(), month.month(), 1);
        // With the 1st on a Thursday (4) and Monday (1) wanted, (1 - 4 + 7) % 7 = 4 gives the 5th;
        // position 2 adds a week, the 12th.
        const QDate day = first.addDays((weekday - first.dayOfWeek() + 7) % 7 + 7 * (position - 1));
        // A fifth weekday that the month lacks lands in the next month and is turned into an
        // invalid date.
        return day.month() == month.month() ? day : QDate();
    }
    const QDate last(month.year(), month.month(), month.daysInMonth());
    // Steps back from the month's end: a last day on Wednesday (3) with Friday (5) wanted goes
    // back 5 days.
    return last.addDays(-((last.dayOfWeek() - weekday + 7) % 7));
}

int Recurrence::positionOf(const QDate &day, bool preferLast)
{
    if (!day.isValid())
        return 0;
    const int position = (day.day() - 1) / 7 + 1;
    const bool last = day.day() + 7 > day.daysInMonth();
    // In a 30-day month the 25th is position 4 and also the last, so preferLast decides; the 29th
    // is a fifth and gives -1 either way.
    return position == 5 || (last && preferLast) ? -1 : position;
}

QString Recurrence::positionName(int position, int weekday)
{
    static const char *const ordinals[] = {"first", "second", "third", "fourth", "fifth"};
    const QString day = weekday >= 1 && weekday <= 7 ? QLocale(QLocale::English).dayName(weekday) : QString();
    if (position == -1)
        return QStringLiteral("last ") + day;
    if (position >= 1 && position <= 5)
        return QLatin1String(ordinals[position - 1]) + QLatin1Char(' ') + day;
    return QString();
}

Recurrence Recurrence::fromRow(const GridTable &events, int row, const std::function<QDate(const QString &)> &parse)
{
    const auto read = [&parse](const QString &text) { return parse ? parse(text) : DateText::parse(text); };
    Recurrence rule;
    rule.m_start = read(events.cellRef(EventTable::ColDate, row));
    rule.m_kind = kindOf(events.cellRef(EventTable::ColRepeats, row));
    rule.m_valid = rule.m_start.isValid();
    if (!rule.m_valid)
        return rule;
    // Read before the test for Kind::None, so that an event without repeats can span several days
    // too.
    const QDate lastDay = read(events.cellRef(EventTable::ColLastDay, row));
    // An event of more than ten years is a damaged cell, not a plan.
    if (lastDay.isValid() && lastDay > rule.m_start && rule.m_start.daysTo(lastDay) <= 3660)
        rule.m_span = int(rule.m_start.daysTo(lastDay));
    if (rule.m_kind == Kind::None)
        return rule;
    QList<QDate> skipped;
    for (const QString &text : events.cellRef(EventTable::ColSkipped, row).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        skipped.append(DateText::parse(text));
    // Pieces that gave an invalid date are dropped by setSkipped.
    rule.setSkipped(skipped);
    if (rule.monthStep()) {
        // Anything but -1 or 1 to 5 leaves the position at 0, which keeps the start's day of the
        // month.
        bool positioned = false;
        const int position = events.cellRef(EventTable::ColPosition, row).trimmed().toInt(&positioned);
        if (positioned && (position == -1 || (position >= 1 && position <= 5)))
            rule.m_position = position;
    }
    // The interval has to read as a number for every repeating kind, even those whose step ignores
    // it; an empty cell makes the rule invalid.
    bool ok = false;
    rule.m_interval = events.cellRef(EventTable::ColInterval, row).trimmed().toInt(&ok);
    const QString &endText = events.cellRef(EventTable::ColEndDate, row);
    if (!endText.isEmpty()) {
        rule.m_end = read(endText);
        ok = ok && rule.m_end.isValid();
    }
    // A "Days" step below one would never move forward.
    if (rule.m_kind == Kind::Days && rule.m_interval < 1)
        ok = false;
    rule.m_valid = ok;
    return rule;
}

int Recurrence::dayStep() const
{
    switch (m_kind) {
    case Kind::Days:
        return m_interval;
    case Kind::Fortnightly:
        return 14;
    default:
        return 7;
    }
}

int Recurrence::monthStep() const
{
    switch (m_kind) {
    case Kind::Monthly:
        return 1;
    case Kind::Quarterly:
        return 4; // four months, not three: stored planner files rely on it
    case Kind::Yearly:
        return 12;
    default:
        return 0;
    }
}

QList<QDate> Recurrence::occurrencesIn(const QDate &from, const QDate &to) const
{
    QList<QDate> dates;
    if (!repeats() || !from.isValid() || !to.isValid())
        return dates;
    QDate last = to;
    if (m_end.isValid() && m_end < last)
        last = m_end;
    // The start date itself is not an occurrence, so the search begins a day later at the
    // earliest.
    const QDate first = std::max(from, m_start.addDays(1));
    if (first > last)
        return dates;

    if (const int months = monthStep()) {
        // Every occurrence lies in a month of its own, a whole number of steps after the start's.
        const int startIndex = m_start.year() * 12 + m_start.month() - 1;
        const QDate startMonth(m_start.year(), m_start.month(), 1);
        // Rounds up to the first step whose month is not before the window's: from January with a
        // step of 4 and a window opening in June, (5 + 3) / 4 = 2, so September.
        int k = std::max(1, ((first.year() * 12 + first.month() - 1) - startIndex + months - 1) / months);
        for (;; ++k) {
            const QDate month = startMonth.addMonths(k * months);
            if (!month.isValid() || month > last)
                break;
            // Adding to the start each time stops a short month from shifting later ones: 31
            // January gives the end of February, then 31 March.
            const QDate date = m_position ? nthWeekday(month, m_start.dayOfWeek(), m_position) : m_start.addMonths(k * months);
            if (!date.isValid() || date <= m_start)
                continue;
            if (date > last)
                break;
            if (date >= first && !skips(date))
                dates.append(date);
        }
        return dates;
    }

    const qint64 step = dayStep();
    const qint64 offset = m_start.daysTo(first);
    // Rounded up likewise: a window 10 days after the start with a step of 7 gives k = 2, day 14.
    qint64 k = std::max<qint64>(1, (offset + step - 1) / step);
    for (QDate date = m_start.addDays(k * step); date.isValid() && date <= last; date = date.addDays(step)) {
        if (!skips(date))
            dates.append(date);
    }
    return dates;
}
