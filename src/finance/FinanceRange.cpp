/*
 * Clamps a chosen start and end day into fixed limits, each setter measuring against the other
 * end.
 */
#include "finance/FinanceRange.h"

#include <algorithm>

FinanceRange::FinanceRange(const QDate &firstDay, const QDate &lastDay)
    : m_first(firstDay)
    , m_last(std::max(firstDay, lastDay))
{
    reset();
}

void FinanceRange::setStart(const QDate &day)
{
    if (day.isValid())
        m_start = std::max(m_first, std::min(day, m_end.addDays(-1)));
}

void FinanceRange::setEnd(const QDate &day)
{
    if (day.isValid())
        m_end = std::min(m_last, std::max(day, m_start.addDays(1)));
}

void FinanceRange::reset()
{
    m_start = m_first;
    m_end = m_last;
}

void FinanceRange::setLastDays(int days)
{
    m_end = m_last;
    // Both ends count: 7 days ending on the 10th start on the 4th.
    m_start = std::max(m_first, m_last.addDays(-(std::max(days, 1) - 1)));
}
