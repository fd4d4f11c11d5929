/*
 * Defines the layout of a subtask table as functions on a GridTable, with the titles in row 0 and
 * the subtasks from row 1. The completion, text and date columns are recognised by their titles,
 * the percentage column by its fixed index. Nothing is remembered between calls, so callers keep
 * the order: a loaded table goes through upgrade first and convertCompletionCells second.
 */
#include "tasks/SubtaskTable.h"

#include "tasks/TaskImages.h"
#include "tasks/TaskTable.h"

#include "core/GridTable.h"

#include <algorithm>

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
    // Only a table of exactly four columns is extended; any other count keeps its columns, titles
    // and widths.
    if (subtasks.colCount() != 4)
        return;
    subtasks.setColCount(5);
    subtasks.setCell(PercentColumn, 0, kPercentTitle);
    subtasks.setColWidth(1, 420);
    subtasks.setColWidth(PercentColumn, 39);
}

void convertCompletionCells(GridTable &subtasks)
{
    TaskTable::convertCompletionCells(subtasks, completionColumn(subtasks));
}

int completionColumn(const GridTable &subtasks)
{
    // The search runs from the right, so the rightmost of several empty titles wins. In the layout
    // of newTable only column 0 has one. Callers must test for -1 before using the result as a
    // column.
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
    // A date, a percentage or a ticked box alone does not count in a single row, whereas two rows
    // count even when both are empty.
    return !subtasks.cell(1, 1).isEmpty() || !subtasks.cell(2, 1).isEmpty();
}

bool isValidPercent(const QString &text)
{
    if (text.isEmpty())
        return true;
    // Only the digits 0 to 9 pass, so "+5" and "5%" fail. The length limit also keeps toInt far
    // from overflow: "007" passes as 7, while "101" fails the test below.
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

TaskSorter::Kind sortKind(const GridTable &subtasks, int col)
{
    if (col == completionColumn(subtasks))
        return TaskSorter::Kind::Box;
    return subtasks.cell(col, 0) == Date ? TaskSorter::Kind::Day : TaskSorter::Kind::Text;
}

int headerPicture(const GridTable &subtasks, int col)
{
    // Tested by index before the titles, since this column's title is only blanks.
    if (col == PercentColumn)
        return TaskImages::Percent;
    const QString title = subtasks.cell(col, 0);
    if (title == Subtask)
        return TaskImages::TaskHeader;
    if (title == Date)
        return TaskImages::DateHeader;
    if (title == Category)
        return TaskImages::CategoryHeader;
    return -1;
}

QList<int> order(const GridTable &subtasks, int col, bool descending)
{
    return TaskSorter().order(subtasks, col, descending, sortKind(subtasks, col));
}

QString tableFile(const QString &subtaskFolder, const QString &id)
{
    return TaskTable::subtaskFile(subtaskFolder, id);
}

QString detailFile(const QString &subtaskFolder, const QString &id)
{
    QString path = tableFile(subtaskFolder, id);
    // The path ends in the four characters of ".tbl", so "12.tbl" becomes "12.ini". An empty path
    // stays empty, as there is no ending to replace.
    if (!path.isEmpty())
        path.replace(path.size() - 4, 4, QStringLiteral(".ini"));
    return path;
}

} // namespace SubtaskTable
