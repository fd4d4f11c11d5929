// RefreshMonth on a heavy data set: 3,000 events (300 of them repeating, some
// daily for ten years), 5,000 tasks and 3,650 diary pages. MonthLayout is the
// table pass alone; RefreshMonth adds filling the 35 day lists of the page.
// The target for RefreshMonth is under 5 ms per month.
#include "BenchMain.h"
#include "core/Clock.h"
#include "core/DataFolders.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/Options.h"
#include "planner/EventTable.h"
#include "planner/widgets/MonthView.h"
#include "planner/Planner.h"
#include "tasks/TaskTable.h"
#include "diary/DiaryTable.h"
#include "shell/PlannerTaskRows.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QDate kToday(2025, 6, 15);

void fill(Database &db)
{
    // The fixed seed gives the same data in every run. Adding, removing or reordering a draw
    // changes all values after it, and with them the timings.
    QRandomGenerator random(7);
    const QStringList repeats = {"Days", "Weekly", "Fortnightly", "Monthly", "Quarterly", "Yearly"};
    const QStringList kinds = {"Calendar Entry", "Public Holiday", "Birthday", "Shift"};
    GridTable &events = EventTable::tables(db).events;
    events.setRowCount(3001);
    for (int row = 1; row <= 3000; ++row) {
        const bool repeating = row % 10 == 0;
        // Repeating events start between today and 3,649 days ago. The others are moved a year
        // later, from 3,284 days back to 365 days ahead, so some lie in the future.
        const QDate start = kToday.addDays(-random.bounded(3650) + (repeating ? 0 : 365));
        // Every tenth row repeats, and every thirtieth repeats daily from 2015-06-15 on. That
        // makes 100 daily events running for ten years up to today, while the other 200 repeating
        // ones draw their interval at random.
        events.setCell(EventTable::ColDate, row, DateText::format(repeating && row % 30 == 0 ? kToday.addYears(-10) : start));
        events.setCell(EventTable::ColTitle, row, QStringLiteral("Event %1").arg(row));
        events.setCell(EventTable::ColType, row, kinds.at(row % kinds.size()));
        events.setCell(EventTable::ColInterval, row, QStringLiteral("1"));
        if (repeating)
            events.setCell(EventTable::ColRepeats, row, row % 30 == 0 ? QStringLiteral("Days") : repeats.at(random.bounded(int(repeats.size()))));
    }
    GridTable &tasks = TaskTable::tables(db).tasks;
    TaskTable::upgrade(tasks);
    tasks.setRowCount(5001);
    const int box = TaskTable::completionColumn(tasks);
    const int task = TaskTable::columnByTitle(tasks, TaskTable::Task);
    const int date = TaskTable::columnByTitle(tasks, TaskTable::Date);
    for (int row = 1; row <= 5000; ++row) {
        tasks.setCell(task, row, QStringLiteral("Task %1").arg(row));
        // The draw of 0 to 1459 less 1095 runs from three years back to 364 days ahead.
        tasks.setCell(date, row, DateText::format(kToday.addDays(random.bounded(1460) - 1095)));
        tasks.setCheckBox(box, row, row % 3 == 0);
    }
    GridTable &diary = DiaryTable::table(db);
    diary.setRowCount(3651);
    for (int row = 1; row <= 3650; ++row) {
        // Row 1 is yesterday and row 3650 the oldest page; today has none.
        diary.setCell(0, row, DateText::format(kToday.addDays(-row)));
        diary.setCell(3, row, QStringLiteral("{\\rtf1 page}"));
    }
}

// The order of the members matters: the database needs the folder's path, and the planner is built
// from the database and the options. Destruction runs the other way, so the folder is removed
// last.
struct Fixture {
    QTemporaryDir dir;
    Database db{DataFolders::resolve(dir.path())};
    Options options;
    Planner planner{db, options};
    Fixture()
    {
        // The clock is fixed on the day the data is built around, before the planner starts, so
        // the result does not depend on when the benchmark is run.
        Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
        fill(db);
        // The lambda keeps this, and the next line a pointer into db, so the fixture has to stay
        // in place as long as the planner is used. Both are set before startup().
        planner.taskRows = [this] { return plannerTaskRows(TaskTable::tables(db).tasks); };
        planner.diary = &DiaryTable::table(db);
        planner.startup();
    }
};

void BM_MonthLayout(benchmark::State &state)
{
    Fixture f;
    for (auto _ : state) {
        const MonthLayout layout = f.planner.layout();
        benchmark::DoNotOptimize(layout.cell(10).entries.size());
    }
}
BENCHMARK(BM_MonthLayout)->Unit(benchmark::kMillisecond);

void BM_RefreshMonth(benchmark::State &state)
{
    Fixture f;
    // Declared after the fixture, the view is destroyed before the planner, database and options
    // it was given. Building and sizing it happen outside the timed loop.
    MonthView view(f.planner, f.db, f.options);
    view.resize(900, 600);
    for (auto _ : state)
        view.refresh(true);
}
BENCHMARK(BM_RefreshMonth)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The view is a widget and needs a QApplication, which this runner creates; the plain Qt
    // runner has only a QCoreApplication.
    return runWidgetBenchmarks(argc, argv);
}
