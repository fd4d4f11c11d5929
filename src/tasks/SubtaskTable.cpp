#include "SubtaskTable.h"

#include "core/SortRule.h"
#include "TaskTable.h"

#include "core/DateText.h"
#include "core/GridTable.h"

#include <algorithm>
#include <numeric>

namespace SubtaskTable {

namespace {

// The percentage column's title: not empty, so it is never taken for the completion column.
const QString kPercentTitle = QStringLiteral("  ");

} // namespace

GridTable newTable()
{
    GridTable table(5, 2);
    const QString titles[] = {QString(), Subtask, Category, Date, kPercentTitle};
    const int widths[] = {19, 455, 100, 96, 38};
    for (int col = 0; col < 5; ++col) {
        table.setCell(col, 0, titles[col]);
        table.setColWidth(col, widths[col]);
    }
    table.setCheckBox(0, 1, false);
    return table;
}

void upgrade(GridTable &subtasks)
{
    if (subtasks.rowCount() < 2)
        subtasks.setRowCount(2); // the grid always shows one subtask
    if (subtasks.colCount() != 4)
        return;
    subtasks.setColCount(5);
    subtasks.setCell(PercentColumn, 0, kPercentTitle);
    subtasks.setColWidth(1, 420);
    subtasks.setColWidth(PercentColumn, 39);
}

void convertCompletionCells(GridTable &subtasks)
{
    const int col = completionColumn(subtasks);
    if (col < 0)
        return;
    for (int row = 1; row < subtasks.rowCount(); ++row) {
        subtasks.setCheckBox(col, row, subtasks.cell(col, row) == QLatin1String("Y"));
        subtasks.setCell(col, row, QString());
    }
}

int completionColumn(const GridTable &subtasks)
{
    for (int col = subtasks.colCount() - 1; col >= 0; --col) {
        if (subtasks.cell(col, 0).isEmpty())
            return col;
    }
    return -1;
}

int dateColumn(const GridTable &subtasks)
{
    return subtasks.findColumn(Date);
}

bool hasContent(const GridTable &subtasks)
{
    if (subtasks.rowCount() > 2)
        return true;
    return !subtasks.cell(1, 1).isEmpty() || !subtasks.cell(2, 1).isEmpty();
}

bool isValidPercent(const QString &text)
{
    if (text.isEmpty())
        return true;
    if (text.size() > 3 || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    return text.toInt() <= 100;
}

void clear(GridTable &subtasks)
{
    subtasks.setRowCount(2);
    for (int col = 0; col < subtasks.colCount(); ++col) {
        subtasks.setCell(col, 1, QString());
        subtasks.removeCheckBox(col, 1);
    }
    const int box = completionColumn(subtasks);
    if (box >= 0)
        subtasks.setCheckBox(box, 1, false);
}

QList<int> order(const GridTable &subtasks, int col, bool descending)
{
    const int count = subtasks.rowCount() - 1;
    QList<int> rows(std::max(count, 0));
    std::iota(rows.begin(), rows.end(), 1);
    if (col < 0 || col >= subtasks.colCount() || count < 2)
        return rows;

    struct Key {
        bool empty = true;
        qint64 day = 0;
        QString text;
    };
    const bool byBox = col == completionColumn(subtasks);
    const bool byDay = !byBox && subtasks.cell(col, 0) == Date;
    QList<Key> keys(count + 1);
    for (int row = 1; row <= count; ++row) {
        Key &key = keys[row];
        if (byBox) {
            key.empty = false;
            key.day = subtasks.isChecked(col, row) ? 1 : 0;
            continue;
        }
        const QString &cell = subtasks.cellRef(col, row);
        if (cell.isEmpty())
            continue;
        if (byDay) {
            const QDate date = DateText::parse(cell);
            key.empty = !date.isValid(); // a text that is no date counts as no date
            key.day = date.isValid() ? date.toJulianDay() : 0;
        } else {
            key.empty = false;
            key.text = cell.toCaseFolded();
        }
    }
    const bool byText = !byBox && !byDay;
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return sortsBefore(keys.at(a), keys.at(b), descending, [byText](const Key &x, const Key &y) {
            return byText ? x.text < y.text : x.day < y.day;
        });
    });
    return rows;
}

QString tableFile(const QString &subtaskFolder, const QString &id)
{
    return TaskTable::subtaskFile(subtaskFolder, id);
}

QString detailFile(const QString &subtaskFolder, const QString &id)
{
    QString path = tableFile(subtaskFolder, id);
    if (!path.isEmpty())
        path.replace(path.size() - 4, 4, QStringLiteral(".ini"));
    return path;
}

} // namespace SubtaskTable
