#pragma once

#include <QDate>

#include <algorithm>

// The finance view's date range: a start and an end day inside the money table,
// the start always before the end. Pickers take their limits from here.
class FinanceRange final
{
public:
    FinanceRange(const QDate &firstDay, const QDate &lastDay);

    QDate start() const { return m_start; }
    QDate end() const { return m_end; }

    QDate startMinimum() const { return m_first; }
    // With a single day the range cannot be two days wide: the limits stay on that day.
    QDate startMaximum() const { return std::max(m_first, m_end.addDays(-1)); }
    QDate endMinimum() const { return std::min(m_last, m_start.addDays(1)); }
    QDate endMaximum() const { return m_last; }

    // Kept inside the limits above; an invalid date is ignored.
    void setStart(const QDate &day);
    void setEnd(const QDate &day);
    // The first day to the last day (today).
    void reset();
    // The newest n days, never before the first day.
    void setLastDays(int days);

    // With fewer than three days the range controls are disabled.
    static bool controlsEnabled(int dayCount) { return dayCount >= 3; }
    static bool toolbarHidden(bool hideRangeToolbar, bool setRange) { return hideRangeToolbar && setRange; }

private:
    QDate m_first;
    QDate m_last;
    QDate m_start;
    QDate m_end;
};
