#include "TaskTable.h"

#include "core/Database.h"
#include "core/GridTable.h"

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
    Database::upgradeTaskColumns(tasks);
}

void convertCompletionCells(GridTable &tasks)
{
    const int col = completionColumn(tasks);
    if (col < 0)
        return;
    for (int row = 1; row < tasks.rowCount(); ++row) {
        tasks.setCheckBox(col, row, tasks.cell(col, row) == QLatin1String("Y"));
        tasks.setCell(col, row, QString());
    }
}

QString subtaskFile(const QString &subtaskFolder, const QString &id)
{
    if (id.isEmpty() || id.size() > 7 || std::any_of(id.begin(), id.end(), [](QChar c) { return c < u'0' || c > u'9'; }))
        return {};
    return subtaskFolder + u'/' + id + QStringLiteral(".tbl");
}

} // namespace TaskTable
