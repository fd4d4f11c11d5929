#pragma once

#include "tasks/TaskSorter.h"

#include <QLatin1String>
#include <QString>

#include <functional>

class Database;
class QDate;
class GridTable;

// The task table's columns and rules. Columns are found by title only: the user
// can drag them into another order and the file keeps it.
namespace TaskTable {

inline constexpr QLatin1String Comments("Comments");
inline constexpr QLatin1String Id("ID");
inline constexpr QLatin1String StartDate("Start Date");
inline constexpr QLatin1String EndDate("End Date");
inline constexpr QLatin1String Task("Task");
inline constexpr QLatin1String Status("Status");
inline constexpr QLatin1String Date("Date");
inline constexpr QLatin1String Category("Category");
inline constexpr QLatin1String Priority("Priority");

// Exact, case-sensitive; the last matching column; -1 when none.
int columnByTitle(const GridTable &tasks, const QString &title);
// The last column whose title is none of the nine named ones; -1 when none.
int completionColumn(const GridTable &tasks);

QString text(const GridTable &tasks, const QString &title, int row);
bool isComplete(const GridTable &tasks, int row);
// How a column sorts: "Date" by day, "Priority" by list place, the completion boxes by state.
TaskSorter::Kind sortKind(const GridTable &tasks, int col);
// The task image over a named column (the last of its title), -1 for none.
int headerPicture(const GridTable &tasks, int col);

// A decimal ID from 1 to 9999998 that no task row holds. `draw` gives the
// candidates (tests script it); by default they are drawn at random.
QString newTaskId(const GridTable &tasks, const std::function<int()> &draw = {});

// Load time: the four hidden columns, then (once the settings are read) a box in
// every completion cell, checked for exactly "Y", with the text cleared. Cells that
// hold a box already stay as they are.
// Makes sure the table has the four hidden columns at positions 0 to 3.
void upgrade(GridTable &tasks);
void convertCompletionCells(GridTable &tasks);
// The same for any column of boxes (the subtask list's too).
void convertCompletionCells(GridTable &table, int col);

// The subtask file of a task, or empty when its ID cannot name one.
QString subtaskFile(const QString &subtaskFolder, const QString &id);

// The built-in forms, before any file is read.
GridTable newTable();
GridTable defaultCategories();
GridTable defaultPriorities();
GridTable defaultStatuses();

// The task table and its three lists in the store; registered on the first call.
struct Tables {
    GridTable &tasks;
    GridTable &categories;
    GridTable &priorities;
    GridTable &statuses;
};
Tables tables(Database &db);

// The start-up reminder's sentences: tasks dated today, and dated before it.
// Completion plays no part: a task done today still counts as due today.
QString remindDueToday(const GridTable &tasks, const QDate &today);
QString remindOverdue(const GridTable &tasks, const QDate &today);

} // namespace TaskTable
