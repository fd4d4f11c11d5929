/*
 * Defines the diary's table, registers it with the database and answers whether a given day has a
 * page. A loaded file is first brought to the built-in form and then loses its rows without an
 * entry, so that a row found by its date normally has a page behind it.
 */
#include "diary/DiaryTable.h"

#include "core/Database.h"
#include "core/DateText.h"
#include "core/GridTable.h"
#include "ui/ReminderText.h"
#include "core/StoreOrder.h"

namespace DiaryTable {

// Builds the title row alone. The titles stand in the order of the Column values, which are used
// to address the cells.
GridTable newTable()
{
    GridTable table(4, 1, true);
    const char *titles[] = {"Date", "Created", "Modified", "Entry"};
    for (int c = 0; c < 4; ++c)
        table.setCell(c, 0, QLatin1String(titles[c]));
    return table;
}

void removeEmptyPages(GridTable &diary)
{
    diary.removeRowsIf([&](int row) { return diary.cellRef(ColEntry, row).isEmpty(); });
}

GridTable &table(Database &db)
{
    const auto afterLoad = [](GridTable &diary) {
        // Widening comes first because removeEmptyPages() reads ColEntry, the last of the four
        // columns.
        Database::widenTo(diary, newTable());
        removeEmptyPages(diary);
    };
    // Read first, written just before "Save Database Now" ends and first at exit.
    return db.addTable({QStringLiteral("settings/diary.dat"), &newTable, {}, afterLoad, StoreOrder::DiaryFile.load, StoreOrder::DiaryFile.saveNow, StoreOrder::DiaryFile.exit, {}});
}

// Looks only at stored rows, past the title row; text typed but not yet stored does not count. An
// empty result means there is nothing to remind of.
QString remindUnwritten(const GridTable &diary, const QDate &today)
{
    // The diary finds its pages by this exact text.
    const QString key = DateText::format(today);
    for (int row = 1; row < diary.rowCount(); ++row) {
        if (diary.cellRef(0, row) == key)
            return {};
    }
    return QStringLiteral("Todays diary entry is unwritten.");
}

} // namespace DiaryTable
