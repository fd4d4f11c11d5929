#include "planner/Recurrence.h"

#include "planner/EventTable.h"

#include "core/DateText.h"
#include "core/GridTable.h"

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
    return Kind::Other;
}

Recurrence::Recurrence(const QDate &start, Kind kind, int interval, const QDate &end)
    : m_start(start)
    , m_end(end)
    , m_kind(kind)
    , m_interval(interval)
    , m_valid(start.isValid())
{
}

Recurrence Recurrence::fromRow(const GridTable &events, int row, const std::function<QDate(const QString &)> &parse)
{
    const auto read = [&parse](const QString &text) { return parse ? parse(text) : DateText::parse(text); };
    Recurrence rule;
    rule.m_start = read(events.cellRef(EventTable::ColDate, row));
    rule.m_kind = kindOf(events.cellRef(EventTable::ColRepeats, row));
    rule.m_valid = rule.m_start.isValid();
    if (!rule.m_valid || rule.m_kind == Kind::None)
        return rule;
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
    const QDate first = std::max(from, m_start.addDays(1));
    if (first > last)
        return dates;

    if (const int months = monthStep()) {
        // Every occurrence lies in a month of its own, a whole number of steps after the start's.
        const int startIndex = m_start.year() * 12 + m_start.month() - 1;
        int k = std::max(1, ((first.year() * 12 + first.month() - 1) - startIndex + months - 1) / months);
        for (;; ++k) {
            const QDate date = m_start.addMonths(k * months);
            if (!date.isValid() || date > last)
                break;
            if (date >= first)
                dates.append(date);
        }
        return dates;
    }

    const qint64 step = dayStep();
    const qint64 offset = m_start.daysTo(first);
    qint64 k = std::max<qint64>(1, (offset + step - 1) / step);
    for (QDate date = m_start.addDays(k * step); date.isValid() && date <= last; date = date.addDays(step))
        dates.append(date);
    return dates;
}
