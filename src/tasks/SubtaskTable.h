#pragma once

#include "tasks/TaskSorter.h"

#include <QLatin1String>
#include <QList>
#include <QString>

class GridTable;

// A task's subtask list: column 0 the completion boxes, then "Subtask",
// "Category", "Date" and the percentage column (index 4, titled two spaces).
// Stored as "<ID>.tbl" beside the task's "<ID>.ini" in the subtask folder.
namespace SubtaskTable {

inline constexpr QLatin1String Subtask("Subtask");
inline constexpr QLatin1String Category("Category");
inline constexpr QLatin1String Date("Date");
inline constexpr int PercentColumn = 4;

// Five columns and one empty subtask with an unchecked box.
GridTable newTable();

// A table of the older four-column layout gains the percentage column; a
// table without subtask rows gets an empty one.
void upgrade(GridTable &subtasks);
// A box in every completion cell, checked for exactly "Y", with the text cleared.
void convertCompletionCells(GridTable &subtasks);

// The last column whose title is empty; -1 when none.
int completionColumn(const GridTable &subtasks);
int dateColumn(const GridTable &subtasks);

// Worth a file: more than one subtask, or a Subtask or Category text in the only one.
bool hasContent(const GridTable &subtasks);
// A whole number from 0 to 100, or nothing.
bool isValidPercent(const QString &text);

// Back to one empty subtask with an unchecked box; titles and widths stay.
void clear(GridTable &subtasks);

// "Date" sorts by day, the completion boxes by state, every other column as text.
TaskSorter::Kind sortKind(const GridTable &subtasks, int col);
// The task image over the percentage and the named columns, -1 for none.
int headerPicture(const GridTable &subtasks, int col);
// order[i] is the row that belongs at row i + 1, as TaskSorter orders it.
QList<int> order(const GridTable &subtasks, int col, bool descending);

// The task's two files, or empty when the ID cannot name a file (only plain numbers do).
QString tableFile(const QString &subtaskFolder, const QString &id);
QString detailFile(const QString &subtaskFolder, const QString &id);

} // namespace SubtaskTable
