/*
 * Maps the days of a month to the 35 cells of a month view and back. The constructor fixes the
 * month's length and the cell of day 1; cellOfDay and dayInCell then apply opposite sums, so a
 * change to one needs the same in the other.
 */
#include "planner/MonthGrid.h"

MonthGrid::MonthGrid(int year, int month, bool mondayStart)
    : m_year(year)
    , m_month(month)
{
    const QDate first(year, month, 1);
    m_days = first.daysInMonth();
    m_first = weekColumn(first.dayOfWeek(), mondayStart) - 1;
}

int MonthGrid::weekColumn(int dayOfWeek, bool mondayStart)
{
    // Qt counts Monday = 1 to Sunday = 7.
    return mondayStart ? dayOfWeek : dayOfWeek % 7 + 1;
}

bool MonthGrid::isWeekendCell(int cell, bool mondayStart)
{
    const int column = cell % 7;
    return mondayStart ? (column == 5 || column == 6) : (column == 0 || column == 6);
}

int MonthGrid::cellOfDay(int day) const
{
    if (day < 1 || day > m_days)
        return -1;
    const int cell = m_first + day - 1;
    // With day 1 in cell 5, day 31 comes to 35 and wraps to cell 0; dayInCell(0) gets -4, adds 35
    // and returns 31.
    return cell < CellCount ? cell : cell - CellCount;
}

int MonthGrid::dayInCell(int cell) const
{
    if (cell < 0 || cell >= CellCount)
        return 0;
    int day = cell - m_first + 1;
    if (day < 1)
        day += CellCount; // the wrapped days at the start of the grid
    return day >= 1 && day <= m_days ? day : 0;
}

QDate MonthGrid::dateInCell(int cell) const
{
    const int day = dayInCell(cell);
    return day ? QDate(m_year, m_month, day) : QDate();
}
