// Task import: any bytes read without crashing or unbounded memory, a refused file
// reads nothing, and every task read is exported and read back.
#include "tasks/TaskCalendar.h"
#include "tasks/TaskTable.h"

#include "core/GridTable.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// An explicit abort, unlike assert(), also stops a build with NDEBUG, and it ends the process so
// that the fuzzer keeps the input.
void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_taskcalendar: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const GridTable priorities = TaskTable::defaultPriorities();
    const GridTable statuses = TaskTable::defaultStatuses();
    const GridTable categories = TaskTable::defaultCategories();
    const TaskCalendar::Lists lists{priorities, statuses, categories};
    TaskCalendar::Import import;
    QString error;
    if (!TaskCalendar::read(bytes, lists, &import, &error)) {
        check(import.tasks.isEmpty() && !error.isEmpty(), "a refused file read something or said nothing");
        return 0;
    }
    // The tasks as rows, without subtasks (those live in files).
    GridTable tasks = TaskTable::newTable();
    TaskTable::upgrade(tasks);
    // Row 0 is the header, so task i goes to row i + 1: three tasks need four rows, and an import
    // without tasks leaves the header alone.
    tasks.setRowCount(int(import.tasks.size()) + 1);
    qsizetype titled = 0;
    for (int i = 0; i < import.tasks.size(); ++i) {
        // Cells are keyed by column title, so each one is placed by looking its column up in the
        // upgraded table.
        for (auto cell = import.tasks[i].cells.cbegin(); cell != import.tasks[i].cells.cend(); ++cell)
            tasks.setCell(TaskTable::columnByTitle(tasks, cell.key()), i + 1, cell.value());
        // A task with an empty title is not expected back from the export. With three tasks read
        // and one of them untitled, the count to compare with is 2.
        titled += import.tasks[i].cells.value(TaskTable::Task).isEmpty() ? 0 : 1;
    }
    TaskCalendar::Import again;
    check(TaskCalendar::read(TaskCalendar::write(tasks, lists, QString()), lists, &again, &error), "an exported file was refused");
    check(again.tasks.size() == titled, "the export lost or added tasks");
    return 0;
}
