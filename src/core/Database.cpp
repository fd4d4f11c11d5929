#include "Database.h"

#include "GridFile.h"

#include "AtomicFile.h"
#include "Clock.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

namespace {

const int kDescriptionWidth = 550;

GridTable listWith(const QList<QPair<const char *, const char *>> &rows)
{
    GridTable table = Database::newListTable();
    table.setRowCount(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        table.setCell(0, i + 1, QLatin1String(rows[i].first));
        table.setCell(1, i + 1, QLatin1String(rows[i].second));
    }
    return table;
}

} // namespace

Database::Database(DataFolders folders)
    : diaryPad(newDiaryTable())
    , taskPad(newTaskTable())
    , plannerGrid(newEventTable())
    , typeGrid(newListTable())
    , categoryGrid(newListTable())
    , prioritiesGrid(newListTable())
    , statusGrid(newListTable())
    , m_folders(std::move(folders))
{
}

GridTable Database::newTaskTable()
{
    GridTable table(6, 2, true);
    const char *titles[] = {" ", "Task", "Status", "Date", "Category", "Priority"};
    const int widths[] = {19, 360, 95, 75, 105, 84};
    for (int c = 0; c < 6; ++c) {
        table.setCell(c, 0, QLatin1String(titles[c]));
        table.setColWidth(c, widths[c]);
    }
    return table;
}

GridTable Database::newEventTable()
{
    GridTable table(15, 2, true);
    const char *titles[] = {"Date", "Title", "Details", "Type", "Repeats", "Interval", "End Date"};
    const int widths[] = {80, 243, 270, 55, 60, 60, 70};
    for (int c = 0; c < 15; ++c) {
        table.setCell(c, 0, c < 7 ? QLatin1String(titles[c]) : QLatin1String());
        table.setColWidth(c, c < 7 ? widths[c] : 0);
    }
    return table;
}

GridTable Database::newDiaryTable()
{
    GridTable table(4, 1, true);
    const char *titles[] = {"Date", "Created", "Modified", "Entry"};
    for (int c = 0; c < 4; ++c)
        table.setCell(c, 0, QLatin1String(titles[c]));
    return table;
}

GridTable Database::newListTable()
{
    GridTable table(2, 2, false);
    table.setCell(0, 0, QStringLiteral("Icon"));
    table.setCell(1, 0, QStringLiteral("Description"));
    table.setColWidth(0, 50);
    table.setColWidth(1, kDescriptionWidth);
    return table;
}

GridTable Database::defaultEventTypes()
{
    return listWith({{"8", "Birthday"}, {"10", "Shift"}});
}

GridTable Database::defaultTaskCategories()
{
    return listWith({{"0", ""}, {"8", "Personal"}, {"82", "Work"}, {"18", "Projects"}, {"92", "University"}, {"118", "Lesuire"}});
}

GridTable Database::defaultTaskPriorities()
{
    return listWith({{"22", "Critical"}, {"24", "High"}, {"26", "Medium"}, {"28", "Normal"}, {"30", "Low"}});
}

GridTable Database::defaultTaskStatuses()
{
    return listWith({{"32", "Not Started"}, {"34", "Unknown"}, {"36", "Delayed"}, {"38", "Pending"},
                     {"40", "Started"}, {"42", "Completed"}, {"44", "Cancelled"}});
}

QString Database::tablePath(const GridTable &table) const
{
    const char *name = nullptr;
    if (&table == &diaryPad)
        name = "settings/diary.dat";
    else if (&table == &taskPad)
        name = "settings/tasks.dat";
    else if (&table == &plannerGrid)
        name = "settings/planner.dat";
    else if (&table == &typeGrid)
        name = "settings/plannertypes.dat";
    else if (&table == &categoryGrid)
        name = "settings/taskcategories.dat";
    else if (&table == &prioritiesGrid)
        name = "settings/taskpriorities.dat";
    else if (&table == &statusGrid)
        name = "settings/taskstatus.dat";
    Q_ASSERT(name);
    return m_folders.dataPath(QLatin1String(name));
}

QString Database::copyAsidePath(const QString &path)
{
    const QString base = path + QStringLiteral(".damaged-") + Clock::today().toString(QStringLiteral("yyyyMMdd"));
    QString candidate = base;
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = base + QLatin1Char('-') + QString::number(n);
    return candidate;
}

bool Database::loadAll(QString *error)
{
    m_repairs.clear();
    const auto loadIfPresent = [&](GridTable &table) -> std::optional<bool> {
        const QString path = tablePath(table);
        if (!QFile::exists(path))
            return std::nullopt;
        GridFile::Repairs repairs;
        QByteArray original;
        if (!GridFile::load(table, path, error, &repairs, &original))
            return false;
        if (!repairs.any())
            return true;
        // The mended table will be saved over the file: the original goes aside first,
        // and a copy that cannot be made stops the start like an unreadable file.
        Repair repair{path, copyAsidePath(path), repairs.describe()};
        if (!AtomicFile::writeNew(repair.copy, original, error))
            return false;
        m_repairs.append(repair);
        return true;
    };

    for (GridTable *table : {&diaryPad, &taskPad, &plannerGrid}) {
        if (loadIfPresent(*table) == false)
            return false;
    }
    const QList<QPair<GridTable *, GridTable (*)()>> lists = {
        {&typeGrid, &Database::defaultEventTypes},
        {&categoryGrid, &Database::defaultTaskCategories},
        {&prioritiesGrid, &Database::defaultTaskPriorities},
        {&statusGrid, &Database::defaultTaskStatuses},
    };
    for (const auto &[table, defaults] : lists) {
        const std::optional<bool> loaded = loadIfPresent(*table);
        if (loaded == false)
            return false;
        if (!loaded)
            *table = defaults();
        table->setColWidth(1, kDescriptionWidth);
    }

    widenTo(diaryPad, newDiaryTable());
    widenTo(plannerGrid, newEventTable());
    for (GridTable *list : {&typeGrid, &categoryGrid, &prioritiesGrid, &statusGrid})
        widenTo(*list, newListTable());
    // The event categories keep at least one row, as their delete command leaves it.
    if (typeGrid.rowCount() < 2) {
        typeGrid.setRowCount(2);
        typeGrid.setCell(0, 1, QStringLiteral("4"));
    }
    upgradeTaskColumns(taskPad);
    removeEmptyDiaryPages(diaryPad);
    removeUndatedEvents(plannerGrid);
    for (int c = 7; c < plannerGrid.colCount(); ++c)
        plannerGrid.setColWidth(c, 0);
    return true;
}

void Database::widenTo(GridTable &table, const GridTable &form)
{
    for (int col = table.colCount(); col < form.colCount(); ++col) {
        table.setColCount(col + 1);
        table.setCell(col, 0, form.cell(col, 0));
        table.setColWidth(col, form.colWidth(col));
    }
}

void Database::upgradeTaskColumns(GridTable &tasks)
{
    const char *hidden[] = {"Comments", "ID", "Start Date", "End Date"};
    for (int i = 0; i < 4; ++i) {
        const QString title = QLatin1String(hidden[i]);
        if (tasks.findColumn(title) != -1)
            continue;
        tasks.insertColumn(i);
        tasks.setCell(i, 0, title);
        tasks.setColWidth(i, 0);
    }
    tasks.setFixedCols(4);
}

void Database::removeUndatedEvents(GridTable &events)
{
    // With no dated event left, the first placeholder stays so the table keeps a data row.
    bool anyDated = false;
    for (int row = 1; row < events.rowCount() && !anyDated; ++row)
        anyDated = !events.cellRef(0, row).isEmpty();
    events.removeRowsIf([&](int row) { return events.cellRef(0, row).isEmpty() && (anyDated || row > 1); });
}

void Database::removeEmptyDiaryPages(GridTable &diary)
{
    diary.removeRowsIf([&](int row) { return diary.cellRef(3, row).isEmpty(); });
}

bool Database::save(const GridTable &table, QString *error) const
{
    return GridFile::save(table, tablePath(table), error);
}

bool Database::runExtraSteps(QString *error) const
{
    for (const SaveStep &step : m_extraSteps) {
        if (!step(error))
            return false;
    }
    return true;
}

bool Database::saveTables(QString *error) const
{
    for (const GridTable *table : {&taskPad, &categoryGrid, &prioritiesGrid, &statusGrid, &plannerGrid, &typeGrid}) {
        if (!save(*table, error))
            return false;
    }
    return runExtraSteps(error) && save(diaryPad, error);
}

bool Database::saveForExit(const std::function<bool(QString *)> &writeNotesList, QString *error) const
{
    if (!save(diaryPad, error) || !save(taskPad, error))
        return false;
    if (writeNotesList && !writeNotesList(error))
        return false;
    for (const GridTable *table : {&plannerGrid, &typeGrid, &categoryGrid, &prioritiesGrid, &statusGrid}) {
        if (!save(*table, error))
            return false;
    }
    return runExtraSteps(error);
}
