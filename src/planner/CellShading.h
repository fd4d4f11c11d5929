#pragma once

#include <QColor>
#include <QDate>

class MonthGrid;

// The background shades of the month view's cells and headers, and the red
// marks for today, for a theme (0: the classic one, 1: the newer one).
class CellShading final
{
public:
    CellShading(int theme, bool lighterWeekends, bool mondayStart);

    QColor shadeA() const { return m_a; }
    QColor shadeB() const { return m_b; }
    QColor cell(int cell) const;          // 0 to 34
    QColor header(int column) const;      // 0 to 6
    QColor caption() const { return m_a; }

    // Today's day number and, when highlighted, its weekday header are red; only in the current month.
    static bool isTodayCell(const MonthGrid &grid, int cell, const QDate &today);
    static bool isTodayHeader(const MonthGrid &grid, int column, bool highlight, bool mondayStart, const QDate &today);

private:
    QColor m_a;
    QColor m_b;
    bool m_weekends;
    bool m_monday;
};
