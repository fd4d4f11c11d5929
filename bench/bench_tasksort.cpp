// The re-sort that runs on every change of the current task row, on 10,000
// tasks. It must stay well under a frame (16 ms) so moving through a long list
// never stutters.
#include "BenchMain.h"
#include "core/Database.h"
#include "core/GridTable.h"
#include "core/Options.h"
#include "tasks/TaskCustomList.h"
#include "tasks/TaskGridModel.h"
#include "tasks/TaskList.h"
#include "tasks/TaskTable.h"
#include "tasks/TaskOptions.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kTasks = 10000;

struct Tables {
    GridTable tasks = TaskTable::newTable();
    GridTable priorities = TaskTable::defaultPriorities();
    GridTable statuses = TaskTable::defaultStatuses();
    GridTable categories = TaskTable::defaultCategories();
    Options options;
    TaskCustomList priorityList{TaskCustomList::Priorities, priorities};
    TaskCustomList statusList{TaskCustomList::Statuses, statuses};
    TaskCustomList categoryList{TaskCustomList::Categories, categories};
    std::unique_ptr<TaskList> list;

    explicit Tables(const QString &sortTitle)
    {
        TaskTable::upgrade(tasks);
        tasks.setRowCount(kTasks + 1);
        QRandomGenerator random(42);
        const char *prios[] = {"Critical", "High", "Medium", "Normal", "Low", ""};
        const int col = [&](const char *t) { return TaskTable::columnByTitle(tasks, QLatin1String(t)); }("Task");
        for (int row = 1; row <= kTasks; ++row) {
            tasks.setCell(col, row, QStringLiteral("Task number %1 to do").arg(random.bounded(100000)));
            if (random.bounded(5))
                tasks.setCell(TaskTable::columnByTitle(tasks, TaskTable::Date), row,
                              QLocale().toString(QDate(2020, 1, 1).addDays(random.bounded(2000)), QStringLiteral("dd/MM/yyyy")));
            tasks.setCell(TaskTable::columnByTitle(tasks, TaskTable::Priority), row, QLatin1String(prios[random.bounded(6)]));
            tasks.setCell(TaskTable::completionColumn(tasks), row, random.bounded(3) ? QStringLiteral("N") : QStringLiteral("Y"));
        }
        options.setValue(Opt::TasksSortColumn, TaskTable::columnByTitle(tasks, sortTitle));
        list = std::make_unique<TaskList>(tasks, priorityList, statusList, categoryList, options, QString());
        list->startup();
        list->resort(); // sorted, as it is after the first row change
    }
};

// Moving from row to row: the table is already in order.
void BM_ResortSorted(benchmark::State &state, const char *title)
{
    Tables t{QLatin1String(title)};
    for (auto _ : state)
        t.list->resort();
    state.SetLabel(title);
}

// Leaving a row whose sort cell was just edited: one task moves across the table.
void BM_ResortAfterEdit(benchmark::State &state, const char *title)
{
    Tables t{QLatin1String(title)};
    const int col = TaskTable::columnByTitle(t.tasks, QLatin1String(title));
    const QString first = t.tasks.cell(col, 2);
    const QString last = t.tasks.cell(col, kTasks);
    bool flip = false;
    for (auto _ : state) {
        // Alternate so that every iteration moves a task from one end to the other.
        t.list->model()->setCellText(col, flip ? kTasks : 2, flip ? first : last);
        flip = !flip;
        t.list->resort();
    }
    state.SetLabel(title);
}

BENCHMARK_CAPTURE(BM_ResortSorted, date, "Date")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResortSorted, priority, "Priority")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResortSorted, task, "Task")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResortAfterEdit, date, "Date")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResortAfterEdit, task, "Task")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
