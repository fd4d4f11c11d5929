// Launch to first painted frame of the real program, beside a bare Qt window
// program in the same run: on an empty folder, ten and thirty years of data, and
// ten years with 0 to 400 open notes. Each run ends with the program's own close
// (nothing edited), so the peak memory covers start, close and exit.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

extern char **environ;

namespace {

struct Run {
    double shownMs = 0;
    double totalMs = 0;
    double peakMb = 0;
    bool ok = false;
};

// Runs a program that prints "shown" at its first frame and then closes.
Run launch(const char *program, const QString &home)
{
    std::vector<QByteArray> env;
    for (char **e = environ; *e; ++e) {
        const QByteArray entry(*e);
        if (!entry.startsWith("XDG_DATA_HOME=") && !entry.startsWith("QT_QPA_PLATFORM=")
            && !entry.startsWith("DBUS_SESSION_BUS_ADDRESS=") && !entry.startsWith("LC_") && !entry.startsWith("LANG"))
            env.push_back(entry);
    }
    env.push_back("XDG_DATA_HOME=" + home.toUtf8());
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent");
    env.push_back("MORVANE_STARTUP_PROBE=1");
    env.push_back("LANG=en_US.UTF-8"); // the folders' dates are written in this locale's form
    std::vector<char *> envp;
    for (QByteArray &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>(program), nullptr};

    Run run;
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return {};
    }
    QByteArray text;
    char buffer[256];
    for (ssize_t n; !text.contains("shown\n") && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    run.shownMs = double(clock.nsecsElapsed()) / 1e6;
    ::close(out[0]);
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    run.totalMs = double(clock.nsecsElapsed()) / 1e6;
    run.peakMb = double(usage.ru_maxrss) / 1024.0;
    run.ok = text.contains("shown\n") && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The bare window's launch time, the median of a few runs, measured once.
const Run &bare()
{
    static const Run median = [] {
        QTemporaryDir home;
        std::vector<Run> runs;
        for (int i = 0; i < 7; ++i)
            runs.push_back(launch(BARE_WINDOW_PROGRAM, home.path()));
        std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.shownMs < b.shownMs; });
        return runs[runs.size() / 2];
    }();
    return median;
}

// Data folders by years of data and open notes, written once and opened once
// by the program, so the timed runs see a folder as the program left it.
QString folder(int years, int notes)
{
    static QMap<std::pair<int, int>, std::shared_ptr<QTemporaryDir>> folders;
    auto &dir = folders[{years, notes}];
    if (!dir) {
        dir = std::make_shared<QTemporaryDir>();
        // Written by a program of its own: a child's peak memory counts the spawning
        // process's as it was at the spawn, and the tables written here would inflate it.
        if (years > 0
            && QProcess::execute(QStringLiteral(GEN_HEAVY_PROGRAM), {dir->path(), QString::number(years), QString::number(notes)}) != 0)
            qFatal("cannot write the data folder");
        if (!launch(MORVANE_PROGRAM, dir->path()).ok)
            qFatal("the program did not start on the data folder");
    }
    return dir->path();
}

void measure(benchmark::State &state, const char *program, const QString &home)
{
    const Run &yardstick = bare();
    double shown = 0;
    double total = 0;
    double peak = 0;
    for (auto _ : state) {
        const Run run = launch(program, home);
        if (!run.ok) {
            state.SkipWithError("the program did not report its first frame");
            return;
        }
        state.SetIterationTime(run.shownMs / 1000.0);
        shown += run.shownMs;
        total += run.totalMs;
        peak = std::max(peak, run.peakMb);
    }
    const double n = double(state.iterations());
    state.counters["x bare"] = shown / n / yardstick.shownMs;
    state.counters["bare ms"] = yardstick.shownMs;
    state.counters["close ms"] = (total - shown) / n;
    state.counters["peak MB"] = peak;
    state.counters["bare peak MB"] = yardstick.peakMb;
}

void BM_BareWindow(benchmark::State &state)
{
    QTemporaryDir home;
    measure(state, BARE_WINDOW_PROGRAM, home.path());
}

// Years of data, with 50 open notes.
void BM_Program(benchmark::State &state)
{
    measure(state, MORVANE_PROGRAM, folder(int(state.range(0)), 50));
}

// Ten years of data with this many open notes.
void BM_ProgramWithOpenNotes(benchmark::State &state)
{
    measure(state, MORVANE_PROGRAM, folder(10, int(state.range(0))));
}

BENCHMARK(BM_BareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_Program)->ArgName("years")->Arg(0)->Arg(10)->Arg(30)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_ProgramWithOpenNotes)->ArgName("notes")->Arg(0)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
