// A damaged task file whose first line counts 1,000,000 rows while 5,000 tasks
// follow: loading it and the first re-sort must stay O(n log n), so start-up
// takes seconds, not the minutes a quadratic step would.
#include "BenchMain.h"
#include "core/Database.h"
#include "core/GridFile.h"
#include "core/GridTable.h"
#include "core/Options.h"
#include "tasks/TaskCustomList.h"
#include "tasks/TaskList.h"
#include "tasks/TaskTable.h"
#include "tasks/TaskOptions.h"

#include <QCoreApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTasks = 5000;

QByteArray damagedFile()
{
    GridTable tasks = TaskTable::newTable();
    TaskTable::upgrade(tasks);
    tasks.setRowCount(kTasks + 1);
    const int task = tasks.findColumn(QStringLiteral("Task"));
    // 7919 shares no factor with 5000, so each number from 0 to 4999 occurs once, in scattered
    // order: row 1 gives 2919, row 2 gives 838, row 5000 gives 0. The sort thus meets distinct
    // titles that are out of order.
    for (int row = 1; row <= kTasks; ++row)
        tasks.setCell(task, row, QStringLiteral("Task %1").arg((row * 7919) % kTasks));
    QByteArray file = GridFile::serialize(tasks);
    // Everything before the first carriage return, the true counts, is replaced; the rest of the
    // file stays as serialized.
    return "10,1000000" + file.sliced(file.indexOf('\r'));
}

void BM_LoadAndResortMillionRowHeader(benchmark::State &state, const char *title)
{
    const QByteArray file = damagedFile();
    for (auto _ : state) {
        // Loading, upgrading and sorting work on these tables, so each pass needs new ones.
        // Creating and freeing them is part of the measured time.
        GridTable tasks = TaskTable::newTable();
        GridTable priorities = TaskTable::defaultPriorities();
        GridTable statuses = TaskTable::defaultStatuses();
        GridTable categories = TaskTable::defaultCategories();
        GridFile::Repairs repairs;
        if (GridFile::parse(file, tasks, &repairs) != GridFile::ParseResult::Ok)
            state.SkipWithError("file not read");
        TaskTable::upgrade(tasks);
        Options options;
        // The column is looked up after the upgrade, in the table that will be sorted, and the
        // option is set before the list is built and started.
        options.setValue(Opt::TasksSortColumn, TaskTable::columnByTitle(tasks, QLatin1String(title)));
        TaskCustomList priorityList{TaskCustomList::Priorities, priorities};
        TaskCustomList statusList{TaskCustomList::Statuses, statuses};
        TaskCustomList categoryList{TaskCustomList::Categories, categories};
        TaskList list(tasks, priorityList, statusList, categoryList, options, QString());
        list.startup();
        list.resort();
        benchmark::DoNotOptimize(tasks.rowCount());
    }
    state.SetLabel(title);
}

BENCHMARK_CAPTURE(BM_LoadAndResortMillionRowHeader, task, "Task")->Unit(benchmark::kMillisecond)->Iterations(3);
// damagedFile() fills in titles only, so this run sorts by a column it gave no values.
BENCHMARK_CAPTURE(BM_LoadAndResortMillionRowHeader, date, "Date")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
