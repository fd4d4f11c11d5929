#include "EventTable.h"

#include "core/GridTable.h"

namespace EventTable {

QList<Category> categoryChoices(const GridTable &types)
{
    QList<Category> choices = {{CalendarEntry, CalendarEntryIcon}, {PublicHoliday, PublicHolidayIcon}};
    for (int row = 1; row < types.rowCount(); ++row) {
        const QString name = types.cell(1, row);
        if (name.isEmpty())
            continue;
        bool ok = false;
        const int icon = types.cell(0, row).toInt(&ok);
        choices.append({name, ok ? icon : NewCategoryIcon});
    }
    return choices;
}

int categoryIcon(const GridTable &types, const QString &name)
{
    int icon = CalendarEntryIcon;
    for (int row = 1; row < types.rowCount(); ++row) {
        if (types.cellRef(1, row) != name || types.cellRef(0, row).isEmpty())
            continue;
        bool ok = false;
        const int value = types.cellRef(0, row).toInt(&ok);
        icon = ok ? value : CalendarEntryIcon;
    }
    return icon;
}

int appendEvent(GridTable &events)
{
    events.appendRow();
    return events.rowCount() - 1;
}

void deleteEvent(GridTable &events, int row)
{
    if (row < 1 || row >= events.rowCount())
        return;
    if (events.rowCount() < 3) {
        for (int col = 0; col < events.colCount(); ++col)
            events.setCell(col, row, QString());
    } else {
        events.deleteRow(row);
    }
}

void removeEvent(GridTable &events, int row)
{
    if (row < 1 || row >= events.rowCount())
        return;
    events.deleteRow(row);
}

} // namespace EventTable
