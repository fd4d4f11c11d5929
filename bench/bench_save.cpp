// Closing with nothing edited and "Save Database Now" after one edit, on a
// folder with ten years of data: both should write only what changed, and the
// save should give the window back at once. The files each one wrote are
// counted beside the time; writing the three large tables in full is the
// measure of what they save.
#include "BenchMain.h"
#include "HeavyDataFolder.h"

#include "core/Database.h"
#include "support/ScriptedDialogs.h"
#include "diary/DiaryTable.h"
#include "planner/EventTable.h"
#include "shell/TmainForm.h"
#include "tasks/TaskTable.h"

#include <QApplication>
#include <QDirIterator>
#include <QLocale>
#include <QMap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <memory>
#include <optional>

namespace {

struct Folder {
    QTemporaryDir home;
    QTemporaryDir program;
    QString data;
};

// The heavy folder after one start and close, so every file the program keeps exists.
Folder *heavyFolder()
{
    static Folder *folder = [] {
        auto *f = new Folder;
        qputenv("XDG_DATA_HOME", f->home.path().toUtf8());
        f->data = f->home.path() + QStringLiteral("/Quendry/Morvane/");
        if (!HeavyDataFolder::write(f->home.path()))
            qFatal("cannot write the heavy data folder");
        TmainForm form(f->program.path());
        form.show();
        if (!form.close())
            qFatal("the first close failed");
        return f;
    }();
    return folder;
}

// Path -> inode and modification time in nanoseconds.
QMap<QString, std::pair<quint64, qint64>> fileStamps(const QString &folder)
{
    QMap<QString, std::pair<quint64, qint64>> stamps;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) == 0)
            stamps.insert(path, {quint64(info.st_ino), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec});
    }
    return stamps;
}

int filesWritten(const QMap<QString, std::pair<quint64, qint64>> &before, const QMap<QString, std::pair<quint64, qint64>> &after)
{
    int written = 0;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        written += before.value(it.key()) != it.value() ? 1 : 0;
    return written;
}

void BM_CloseWithNothingEdited(benchmark::State &state)
{
    Folder *folder = heavyFolder();
    ScriptedDialogs dialogs;
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TmainForm>(folder->program.path());
        form->show();
        QCoreApplication::processEvents();
        const auto before = fileStamps(folder->data);
        state.ResumeTiming();
        if (!form->close())
            state.SkipWithError("close refused");
        state.PauseTiming();
        written += filesWritten(before, fileStamps(folder->data));
        form.reset();
        state.ResumeTiming();
    }
    state.counters["files written"] = benchmark::Counter(written, benchmark::Counter::kAvgIterations);
}

// The time the window's thread spends in "Save Database Now": copying the changed
// table and handing it to the writer. The write itself is waited for untimed.
void BM_SaveNowAfterOneEdit(benchmark::State &state)
{
    Folder *folder = heavyFolder();
    ScriptedDialogs dialogs;
    TmainForm form(folder->program.path());
    form.show();
    QCoreApplication::processEvents();
    GridTable &tasks = TaskTable::tables(form.database()).tasks;
    const int task = tasks.findColumn(TaskTable::Task);
    int edit = 0;
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tasks.setCell(task, 1, QStringLiteral("Edited %1").arg(++edit));
        const auto before = fileStamps(folder->data);
        state.ResumeTiming();
        form.saveDatabaseNow();
        state.PauseTiming();
        form.database().waitForSaves();
        written += filesWritten(before, fileStamps(folder->data));
        state.ResumeTiming();
    }
    if (!dialogs.messages.isEmpty())
        state.SkipWithError("save failed");
    state.counters["files written"] = benchmark::Counter(written, benchmark::Counter::kAvgIterations);
    form.close();
}

// The same save from the click until the file is on disk, for comparison.
void BM_SaveNowAfterOneEditUntilWritten(benchmark::State &state)
{
    Folder *folder = heavyFolder();
    ScriptedDialogs dialogs;
    TmainForm form(folder->program.path());
    form.show();
    QCoreApplication::processEvents();
    GridTable &tasks = TaskTable::tables(form.database()).tasks;
    const int task = tasks.findColumn(TaskTable::Task);
    int edit = 0;
    for (auto _ : state) {
        tasks.setCell(task, 1, QStringLiteral("Edited %1").arg(++edit));
        form.saveDatabaseNow();
        form.database().waitForSaves();
    }
    if (!dialogs.messages.isEmpty())
        state.SkipWithError("save failed");
    form.close();
}

// An edit while the writer still holds its copy of the table: the table then copies
// its list of rows (not their cells) once. Measured on the diary, whose rows are the
// longest.
void BM_FirstEditWhileTheWriterHoldsACopy(benchmark::State &state)
{
    Folder *folder = heavyFolder();
    ScriptedDialogs dialogs;
    TmainForm form(folder->program.path());
    GridTable &diary = DiaryTable::table(form.database());
    std::optional<GridTable> copy;
    int edit = 0;
    for (auto _ : state) {
        state.PauseTiming();
        copy = diary;
        const QString text = QStringLiteral("{\\rtf1 edit %1}").arg(++edit);
        state.ResumeTiming();
        diary.setCell(DiaryTable::ColEntry, diary.rowCount() - 1, text);
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = diary.rowCount();
    form.close();
}

// What a save that writes every large table costs, for comparison.
void BM_WriteTheLargeTablesInFull(benchmark::State &state)
{
    Folder *folder = heavyFolder();
    ScriptedDialogs dialogs;
    TmainForm form(folder->program.path());
    Database &db = form.database();
    const GridTable *tables[] = {&TaskTable::tables(db).tasks, &EventTable::tables(db).events, &DiaryTable::table(db)};
    for (auto _ : state) {
        for (const GridTable *table : tables) {
            if (!GridFile::save(*table, db.tablePath(*table), nullptr))
                state.SkipWithError("write failed");
        }
    }
    state.counters["files written"] = 3;
    form.close();
}

BENCHMARK(BM_CloseWithNothingEdited)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveNowAfterOneEdit)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SaveNowAfterOneEditUntilWritten)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FirstEditWhileTheWriterHoldsACopy)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_WriteTheLargeTablesInFull)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
