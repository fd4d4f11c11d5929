#pragma once

#include <QDate>

// Where the days of one month sit in the 35 cells of the month view (five rows
// of seven, row by row). Days that do not fit after the last cell wrap into the
// first cells, which such a month always leaves empty.
class MonthGrid final
{
public:
    static constexpr int CellCount = 35;

    MonthGrid(int year, int month, bool mondayStart);

    int year() const { return m_year; }
    int month() const { return m_month; }
    int daysInMonth() const { return m_days; }
    // The cell of day 1 (0 to 6).
    int firstCell() const { return m_first; }

    int cellOfDay(int day) const;    // -1 for a day the month does not have
    int dayInCell(int cell) const;   // 0 for an empty cell
    QDate dateInCell(int cell) const; // invalid for an empty cell

    // The weekday's column (1 to 7) in the chosen week.
    static int weekColumn(int dayOfWeek, bool mondayStart);
    // Whether a cell lies in one of the two weekend columns.
    static bool isWeekendCell(int cell, bool mondayStart);

private:
    int m_year;
    int m_month;
    int m_days;
    int m_first;
};
