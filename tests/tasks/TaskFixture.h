/*
 * Sets up a task table for tests from short row descriptions. The constructor pins the clock,
 * upgrades a new table, fills in the rows and finally builds the TaskList over the table, the
 * three value lists, the options and a temporary folder. Tests then read and change cells by
 * column title, and the destructor releases the clock.
 */
#pragma once

#include "core/Clock.h"
#include "core/Database.h"
#include "core/GridTable.h"
#include "core/Options.h"
#include "tasks/TaskCustomList.h"
#include "tasks/TaskList.h"
#include "tasks/TaskTable.h"

#include <QTemporaryDir>

#include <memory>

// A task table with the default lists, over a private subtask folder, with
// "today" pinned to 15 March 2024 (en_GB dates: dd/MM/yyyy).
struct TaskRow {
    QString task;
    QString status;
    QString date;
    QString category;
    QString priority;
    bool done = false;

    // Every argument has a default, so a row can be written with just its leading fields, such as
    // {"Call", "Open"}; the others stay empty and the task is not done.
    TaskRow(QString t = {}, QString s = {}, QString d = {}, QString c = {}, QString p = {}, bool isDone = false)
        : task(std::move(t)), status(std::move(s)), date(std::move(d)), category(std::move(c)), priority(std::move(p)), done(isDone)
    {
    }
};

class TaskFixture
{
public:
    explicit TaskFixture(const QList<TaskRow> &rows = {{}})
        : tasks(TaskTable::newTable())
        , priorities(TaskTable::defaultPriorities())
        , statuses(TaskTable::defaultStatuses())
        , categories(TaskTable::defaultCategories())
        , priorityList(TaskCustomList::Priorities, priorities)
        , statusList(TaskCustomList::Statuses, statuses)
        , categoryList(TaskCustomList::Categories, categories)
    {
        // Pinned before the table and list are set up, so a time they read from Clock is already
        // the fixed one.
        Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        // Comes before the cells are filled, because their columns are looked up in the upgraded
        // table.
        TaskTable::upgrade(tasks);
        // Row 0 is not a task row: three tasks need four rows and lie in rows 1 to 3, hence i + 1
        // below.
        tasks.setRowCount(int(rows.size()) + 1);
        for (int i = 0; i < rows.size(); ++i) {
            const int row = i + 1;
            set(TaskTable::Task, row, rows[i].task);
            set(TaskTable::Status, row, rows[i].status);
            set(TaskTable::Date, row, rows[i].date);
            set(TaskTable::Category, row, rows[i].category);
            set(TaskTable::Priority, row, rows[i].priority);
            tasks.setCell(TaskTable::completionColumn(tasks), row, rows[i].done ? QStringLiteral("Y") : QStringLiteral("N"));
        }
        list = std::make_unique<TaskList>(tasks, priorityList, statusList, categoryList, options, folder.path());
    }
    ~TaskFixture() { Clock::reset(); }

    void set(const QString &title, int row, const QString &text) { tasks.setCell(TaskTable::columnByTitle(tasks, title), row, text); }
    QString cell(const QString &title, int row) const { return TaskTable::text(tasks, title, row); }
    int col(const QString &title) const { return TaskTable::columnByTitle(tasks, title); }
    bool done(int row) const { return TaskTable::isComplete(tasks, row); }
    QStringList column(const QString &title) const
    {
        QStringList out;
        // Starts at 1 to match the row numbering, so the first entry returned belongs to row 1.
        for (int row = 1; row < tasks.rowCount(); ++row)
            out.append(cell(title, row));
        return out;
    }
    void option(const OptionKey &key, const QVariant &value) { options.setValue(key, value); }

    // Members are initialised in this order, so the tables must stay above the TaskCustomList
    // members built from them. `list` is last and is therefore destroyed first, while the objects
    // it was built with still exist.
    GridTable tasks;
    GridTable priorities;
    GridTable statuses;
    GridTable categories;
    Options options;
    QTemporaryDir folder;
    TaskCustomList priorityList;
    TaskCustomList statusList;
    TaskCustomList categoryList;
    std::unique_ptr<TaskList> list;
};
