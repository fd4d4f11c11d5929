// The day's backup of ten years of data beside `zip -r` of the same folders, in the
// same run: the yardstick a desktop user already knows.
#include "BenchMain.h"
#include "HeavyDataFolder.h"

#include "backup/BackupArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The archive lies beside the data folder, not inside it, so neither tool can pack its own output.
struct Folder {
    QTemporaryDir home;
    QString data;
    QString zip;
};

// The static initialiser runs on the first call only, so both benchmarks work on the same files
// and the slow writing stays out of their timed loops.
Folder *heavyFolder()
{
    static Folder *folder = [] {
        auto *f = new Folder;
        if (!HeavyDataFolder::write(f->home.path(), 10, 50))
            qFatal("cannot write the heavy data folder");
        f->data = f->home.path() + QStringLiteral("/Quendry/Morvane/");
        f->zip = f->home.path() + QStringLiteral("/20261216.zip");
        return f;
    }();
    return folder;
}

// The names are joined straight onto the folder, so data must end in a slash and the names must be
// relative to it.
qint64 dataBytes(const QString &data)
{
    qint64 total = 0;
    for (const QString &name : BackupArchive::collect(data))
        total += QFileInfo(data + name).size();
    return total;
}

void BM_Backup(benchmark::State &state)
{
    Folder *folder = heavyFolder();
    for (auto _ : state) {
        // Each pass starts without an archive. For zip this matters most, because it updates an
        // existing archive instead of building a new one.
        QFile::remove(folder->zip);
        if (BackupArchive::write(folder->data, folder->zip).outcome != BackupArchive::Outcome::Written)
            state.SkipWithError("the backup failed");
    }
    // The counters are worked out after the loop and so cost no measured time; the archive size is
    // that of the last pass.
    state.counters["data_MB"] = double(dataBytes(folder->data)) / 1024 / 1024;
    state.counters["zip_MB"] = double(QFileInfo(folder->zip).size()) / 1024 / 1024;
}

void BM_ZipRecursive(benchmark::State &state)
{
    Folder *folder = heavyFolder();
    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (zip.isEmpty()) {
        state.SkipWithError("zip is not installed: no yardstick");
        return;
    }
    for (auto _ : state) {
        QFile::remove(folder->zip);
        QProcess process;
        // The three folder names given to zip are relative, so it has to run from inside the data
        // folder.
        process.setWorkingDirectory(folder->data);
        process.start(zip, {QStringLiteral("-q"), QStringLiteral("-r"), folder->zip, QStringLiteral("notes"), QStringLiteral("settings"),
                            QStringLiteral("templates")});
        // -1 waits without limit; the default of 30 seconds could cut off a slow run. A zip that
        // cannot be started also ends up here, as false.
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            state.SkipWithError("zip failed");
    }
    state.counters["zip_MB"] = double(QFileInfo(folder->zip).size()) / 1024 / 1024;
}

} // namespace

BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ZipRecursive)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
