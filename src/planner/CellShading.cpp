/*
 * Chooses the month view's background colours and decides which cell and header mark today. The
 * two shades are taken from the application palette once, at construction, so a later palette
 * change needs a new object.
 */
#include "planner/CellShading.h"

#include "planner/MonthGrid.h"

#include "ui/ThemeColours.h"

#include <QGuiApplication>
#include <QPalette>

CellShading::CellShading(int theme, bool lighterWeekends, bool mondayStart)
    : m_weekends(lighterWeekends)
    , m_monday(mondayStart)
{
    const QPalette palette = QGuiApplication::palette();
    m_a = ThemeColours::header(theme != 0, palette);
    m_b = ThemeColours::chart(theme != 0, palette);
}

QColor CellShading::cell(int cell) const
{
    if (m_weekends && MonthGrid::isWeekendCell(cell, m_monday))
        return Qt::white;
    // Rows have seven cells, so parity alternates downwards too: cell 0 gets m_a and cell 7, right
    // below it, m_b.
    return cell % 2 == 0 ? m_a : m_b;
}

QColor CellShading::header(int column) const
{
    if (m_weekends && MonthGrid::isWeekendCell(column, m_monday))
        return Qt::white;
    // Opposite to cell(), so header 0 contrasts with cell 0.
    return column % 2 == 0 ? m_b : m_a;
}

bool CellShading::isTodayCell(const MonthGrid &grid, int cell, const QDate &today)
{
    return grid.year() == today.year() && grid.month() == today.month() && grid.dayInCell(cell) == today.day();
}

bool CellShading::isTodayHeader(const MonthGrid &grid, int column, bool highlight, bool mondayStart, const QDate &today)
{
    // weekColumn() counts from 1, column from 0.
    return highlight && grid.year() == today.year() && grid.month() == today.month()
        && column + 1 == MonthGrid::weekColumn(today.dayOfWeek(), mondayStart);
}
