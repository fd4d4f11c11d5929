/*
 * Copies the planner's current layout into a printable report, reading only the texts of the
 * entries and leaving out kinds and diary marks. Grid and report cells are matched by index.
 */
#include "planner/PlannerReports.h"

#include "planner/Planner.h"

namespace PlannerReports {

std::unique_ptr<PlannerReport> month(const Planner &planner)
{
    static const char *const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    QStringList weekdays;
    const int first = planner.mondayStart() ? 1 : 0;
    for (int column = 0; column < 7; ++column)
        weekdays.append(QLatin1String(days[(first + column) % 7]));
    const MonthLayout layout = planner.layout();
    std::array<PlannerReport::Cell, PlannerReport::CellCount> cells;
    for (int i = 0; i < PlannerReport::CellCount; ++i) {
        const MonthLayout::Cell &cell = layout.cell(i);
        cells[i].header = cell.day ? QString::number(cell.day) : QString();
        for (const DayEntry &entry : cell.entries)
            cells[i].entries.append(entry.text);
    }
    return std::make_unique<PlannerReport>(layout.caption(), weekdays, cells);
}

} // namespace PlannerReports
