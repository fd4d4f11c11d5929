/*
 * Holds the rules that turn a plain grid of text cells into the task table: what a column means,
 * how it sorts, which IDs are free and what the start-up reminder says. tables() registers the
 * grid and its three lists with the store, along with the steps for loaded data: upgrade() adds
 * the hidden columns, and convertCompletionCells() later turns the completion texts into boxes.
 * Column positions are looked up by title when needed, since columns can move.
 */
#include "tasks/TaskTable.h"

#include "tasks/TaskImages.h"

#include "core/Database.h"
#include "core/GridTable.h"
#include "ui/ReminderText.h"
#include "core/IconListTable.h"
#include "core/StoreOrder.h"

#include <QRandomGenerator>
#include <QSet>

namespace TaskTable {

int columnByTitle(const GridTable &tasks, const QString &title)
{
    return tasks.findColumn(title);
}

int completionColumn(const GridTable &tasks)
{
    static const QLatin1String named[] = {Task, Status, Date, Category, Priority, Comments, Id, StartDate, EndDate};
    // The scan runs from the right, so of several unnamed columns the last wins. With newTable()'s
    // columns behind the four hidden ones, it passes Priority (9) down to Task (5) and stops at 4,
    // whose title is a single space.
    for (int col = tasks.colCount() - 1; col >= 0; --col) {
        const QString title = tasks.cell(col, 0);
        if (std::none_of(std::begin(named), std::end(named), [&](QLatin1String n) { return title == n; }))
            return col;
    }
    return -1;
}

QString text(const GridTable &tasks, const QString &title, int row)
{
    const int col = columnByTitle(tasks, title);
    return col < 0 ? QString() : tasks.cell(col, row);
}

bool isComplete(const GridTable &tasks, int row)
{
    return tasks.isChecked(completionColumn(tasks), row);
}

TaskSorter::Kind sortKind(const GridTable &tasks, int col)
{
    if (col == completionColumn(tasks))
        return TaskSorter::Kind::Box;
    const QString title = tasks.cell(col, 0);
    if (title == Date)
        return TaskSorter::Kind::Day;
    if (title == Priority)
        return TaskSorter::Kind::Rank;
    return TaskSorter::Kind::Text;
}

int headerPicture(const GridTable &tasks, int col)
{
    const QString title = tasks.cell(col, 0);
    const QLatin1String titles[] = {Task, Status, Date, Category, Priority};
    for (int i = 0; i < 5; ++i) {
        // A second column with the same title gets no picture. Category, at index 3, gives
        // TaskHeader + 3, so the image numbers must follow the order of the titles.
        if (title == titles[i] && columnByTitle(tasks, title) == col)
            return TaskImages::TaskHeader + i;
    }
    return -1;
}

QString newTaskId(const GridTable &tasks, const std::function<int()> &draw)
{
    const int col = columnByTitle(tasks, Id);
    QSet<QString> taken;
    if (col >= 0) {
        for (int row = 1; row < tasks.rowCount(); ++row)
            taken.insert(tasks.cell(col, row));
    }
    // A fresh generator seeded by the system: IDs drawn in the same clock tick still differ.
    QRandomGenerator random = QRandomGenerator::securelySeeded();
    for (;;) {
        // bounded() leaves out its upper end, so 9999998 is the highest draw: seven digits, the
        // longest ID subtaskFile() accepts. The loop ends only on a free number, so a scripted
        // `draw` must give one at some point.
        const int candidate = draw ? draw() : int(random.bounded(1, 9999999));
        if (candidate < 1 || candidate > 9999998)
            continue;
        const QString id = QString::number(candidate);
        if (!taken.contains(id))
            return id;
    }
}

void upgrade(GridTable &tasks)
{
    const QLatin1String hidden[] = {Comments, Id, StartDate, EndDate};
    // Each missing column goes in at its own index, in rising order, so in a table with none of
    // them the old columns end up four places to the right.
    for (int i = 0; i < 4; ++i) {
        if (tasks.findColumn(hidden[i]) != -1)
            continue;
        tasks.insertColumn(i);
        tasks.setCell(i, 0, hidden[i]);
        tasks.setColWidth(i, 0);
    }
    tasks.setFixedCols(4);
}

GridTable newTable()
{
    GridTable table(6, 2, true);
    const QString titles[] = {QStringLiteral(" "), Task, Status, Date, Category, Priority};
    const int widths[] = {19, 360, 95, 75, 105, 84};
    for (int c = 0; c < 6; ++c) {
        table.setCell(c, 0, titles[c]);
        table.setColWidth(c, widths[c]);
    }
    return table;
}

GridTable defaultCategories()
{
    return IconListTable::withRows({{"0", ""}, {"8", "Personal"}, {"82", "Work"}, {"18", "Projects"}, {"92", "University"}, {"118", "Lesuire"}});
}

GridTable defaultPriorities()
{
    // The row order is the ranking: an ascending Rank sort puts Critical before High by list
    // position, not by spelling.
    return IconListTable::withRows({{"22", "Critical"}, {"24", "High"}, {"26", "Medium"}, {"28", "Normal"}, {"30", "Low"}});
}

GridTable defaultStatuses()
{
    return IconListTable::withRows({{"32", "Not Started"}, {"34", "Unknown"}, {"36", "Delayed"}, {"38", "Pending"},
                                    {"40", "Started"}, {"42", "Completed"}, {"44", "Cancelled"}});
}

Tables tables(Database &db)
{
    const auto listAfterLoad = [](GridTable &list) {
        IconListTable::afterLoad(list);
        // A list keeps one entry, as its delete command leaves it: a file of titles alone gets it back.
        if (list.rowCount() < 2) {
            list.setRowCount(2);
            list.setCell(0, 1, QStringLiteral("0"));
        }
    };
    const auto list = [&db, listAfterLoad](const char *file, GridTable (*defaults)(), StoreOrder::Places place) -> GridTable & {
        return db.addTable({QLatin1String(file), &IconListTable::empty, defaults, listAfterLoad, place.load, place.saveNow, place.exit, {}});
    };
    const auto boxes = [](GridTable &t) { convertCompletionCells(t); };
    GridTable &tasks = db.addTable({QStringLiteral("settings/tasks.dat"), &newTable, {}, &upgrade, StoreOrder::TaskFile.load, StoreOrder::TaskFile.saveNow, StoreOrder::TaskFile.exit, boxes});
    GridTable &categories = list("settings/taskcategories.dat", &defaultCategories, StoreOrder::TaskCategoriesFile);
    GridTable &priorities = list("settings/taskpriorities.dat", &defaultPriorities, StoreOrder::TaskPrioritiesFile);
    GridTable &statuses = list("settings/taskstatus.dat", &defaultStatuses, StoreOrder::TaskStatusesFile);
    return {tasks, categories, priorities, statuses};
}

void convertCompletionCells(GridTable &tasks)
{
    convertCompletionCells(tasks, completionColumn(tasks));
}

void convertCompletionCells(GridTable &table, int col)
{
    if (col < 0)
        return;
    for (int row = 1; row < table.rowCount(); ++row) {
        // A box with no text means the cell was converted before. Its empty text would not match
        // "Y", so a second pass would uncheck a finished task.
        if (table.hasCheckBox(col, row) && table.cellRef(col, row).isEmpty())
            continue; // converted already
        // The text must be read before the next line clears it. "Y" gives a checked box; "N", "y"
        // or an empty text gives an unchecked one.
        table.setCheckBox(col, row, table.cell(col, row) == QLatin1String("Y"));
        table.setCell(col, row, QString());
    }
}

QString subtaskFile(const QString &subtaskFolder, const QString &id)
{
    // Only the digits 0 to 9 pass, so an ID cannot bring a slash or dots into the path: "42" gives
    // 42.tbl in the folder, "../42" gives an empty string.
    if (id.isEmpty() || id.size() > 7 || std::any_of(id.begin(), id.end(), [](QChar c) { return c < u'0' || c > u'9'; }))
        return {};
    return subtaskFolder + u'/' + id + QStringLiteral(".tbl");
}

QString remindDueToday(const GridTable &tasks, const QDate &today)
{
    const int n = ReminderText::countDates(tasks, columnByTitle(tasks, Date), [&today](const QDate &d) { return d == today; });
    return n ? ReminderText::count(n, "task", "There %1 %2 %3 due today.") : QString();
}

QString remindOverdue(const GridTable &tasks, const QDate &today)
{
    // Strictly before today, so for the same day no task is counted in both sentences. With no
    // match the text is empty rather than a sentence about zero tasks.
    const int n = ReminderText::countDates(tasks, columnByTitle(tasks, Date), [&today](const QDate &d) { return d < today; });
    return n ? ReminderText::count(n, "task", "There %1 %2 overdue %3.") : QString();
}

} // namespace TaskTable
