/*
 * Turns a target day and a fixed current time into the countdown's captions. daysUntil() gives a
 * signed, fractional distance to the target's midnight, and the day, hour, week and month texts
 * are cut down from it. Because part of today is usually gone, the truncated count falls one short
 * of the calendar distance, which the day, hour and week texts make up by adding one.
 */
#include "planner/Countdown.h"

#include "core/DateText.h"

#include <cmath>

namespace {

constexpr double kSecondsPerDay = 86400.0;

} // namespace

Countdown::Countdown(const QDate &target, const QDateTime &now)
    : m_target(target)
    , m_now(now)
{
}

double Countdown::daysUntil() const
{
    // Both as local wall-clock times, so a daylight-saving change does not shift a day.
    const QDateTime midnight(m_target, QTime(0, 0), Qt::UTC);
    const QDateTime now(m_now.date(), m_now.time(), Qt::UTC);
    return now.msecsTo(midnight) / 1000.0 / kSecondsPerDay;
}

qint64 Countdown::wholeDays() const
{
    // The sign is dropped: at 18:00, a target three days ahead is 2.25 days away and gives 2.
    return qint64(std::trunc(std::abs(daysUntil())));
}

bool Countdown::isToday() const
{
    return DateText::format(m_target) == DateText::format(m_now.date());
}

QString Countdown::daysText() const
{
    if (isToday())
        return QStringLiteral("0 Days");
    const qint64 n = wholeDays();
    // n is 0 for tomorrow, hence the singular "1 Day"; n = 2 reads "3 Days".
    return QString::number(n + 1) + (n != 0 ? QLatin1String(" Days") : QLatin1String(" Day"));
}

QString Countdown::hoursText() const
{
    return QString::number((wholeDays() + 1) * 24) + QLatin1String(" Hours");
}

QString Countdown::weeksText() const
{
    // The one is added before dividing: 6.25 days become 7.25, which makes 1 week.
    const qint64 weeks = qint64(std::trunc(std::abs(daysUntil() + 1.0) / 7.0));
    return QString::number(weeks) + (weeks == 1 ? QLatin1String(" Week") : QLatin1String(" Weeks"));
}

QString Countdown::monthsText() const
{
    const double difference = daysUntil();
    if (difference < 0 || wholeDays() < 6)
        return {};
    // The difference read as a day counted from 30 December 1899; whole years count into the months.
    const QDate asDate = QDate(1899, 12, 30).addDays(qint64(std::trunc(difference)));
    // A difference of 40 lands on 8 February 1900, giving 1 month and 8 days; below 33 the date is
    // still in January or earlier, so the line stays hidden.
    const int months = (asDate.year() - 1900) * 12 + asDate.month() - 1;
    if (months <= 0)
        return {};
    return QStringLiteral("%1 Months, %2 Days").arg(months).arg(asDate.day());
}

QString Countdown::toolTip() const
{
    return QLatin1String("Counting Down To ") + DateText::format(m_target);
}

QDate Countdown::clamped(const QDate &target, const QDateTime &now)
{
    // Today's midnight also counts as before now, but the result is the same day.
    if (!target.isValid() || QDateTime(target, QTime(0, 0)) < now)
        return now.date();
    return target;
}
