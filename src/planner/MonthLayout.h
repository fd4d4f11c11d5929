#pragma once

#include "planner/MonthGrid.h"

#include <QList>
#include <QString>
#include <array>

class DateCache;
class GridTable;

// One entry of a day list: a task or an event, or an occurrence of a repeating event.
struct DayEntry {
    QString kind;       // "Task", or the event's category text
    QString text;       // the task's text or the event's title
    int row = 0;        // the row in the task table ("Task") or the event table
    QString occurrence; // an occurrence's date as stored text; empty on an event's start date

    bool isTask() const;
    bool operator==(const DayEntry &) const = default;
};

// A dated task as the month shows it; the task component supplies them.
struct MonthTask {
    int row = 0;       // its row in the task table
    QString date;      // as stored
    QString text;
    QString status;
    bool complete = false;
};

// The month as the month view shows it, laid out from the tables. Row numbers
// in the entries hold only until the tables next change.
class MonthLayout final
{
public:
    enum class DiaryMark { Hidden, Written, Unwritten };

    struct Sources {
        const GridTable *events = nullptr;
        const QList<MonthTask> *tasks = nullptr;
        const GridTable *diary = nullptr;
        bool tasksComponent = true;     // the Tasks component is on
        bool hideCompletedTasks = false; // the task list hides its completed rows
        bool showCompletedTasks = true;
        bool showIncompleteTasks = true;
        bool diaryMarks = true;          // the Diary component is on and its indicators are shown
        DateCache *dates = nullptr;      // optional: remembers the dates read between layouts
    };

    struct Cell {
        int day = 0; // 0: an empty cell
        QList<DayEntry> entries;
        DiaryMark diary = DiaryMark::Hidden;
    };

    MonthLayout(const MonthGrid &grid, const Sources &sources);

    const MonthGrid &grid() const { return m_grid; }
    const Cell &cell(int index) const { return m_cells[index]; }
    // "mmmm yyyy" of the month, e.g. "September 2007".
    QString caption() const;

private:
    QDate parse(const QString &text) const;
    void addEntry(int day, DayEntry entry);
    void addTasks(const Sources &sources);
    void addDiaryMarks(const GridTable &diary);
    void addEvents(const GridTable &events);

    MonthGrid m_grid;
    DateCache *m_dates = nullptr;
    std::array<Cell, MonthGrid::CellCount> m_cells;
};
