// The start of the real window on ten years of data with 50 open notes, plain and
// encrypted, in one process. The encrypted start is answered with the recovery key,
// which needs no key derivation: what is left is the cost of opening the files.
#include "BenchMain.h"
#include "HeavyDataFolder.h"

#include "core/DataCipher.h"
#include "core/DataEncryption.h"
#include "core/FileCipher.h"
#include "shell/TmainForm.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Folder {
    QTemporaryDir home;
    QString recoveryKey;
};

QTemporaryDir &programDir()
{
    static QTemporaryDir dir;
    return dir;
}

// One start, to its window shown; the window is closed afterwards, untimed.
double startMs(const QString &answer)
{
    ScriptedDialogs dialogs;
    if (!answer.isEmpty())
        dialogs.passwordAnswers << answer;
    QElapsedTimer clock;
    clock.start();
    auto form = std::make_unique<TmainForm>(programDir().path());
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()) || !form->startupComplete())
        qFatal("the window did not start");
    QCoreApplication::processEvents();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    form->close();
    return ms;
}

Folder &folder(bool encrypted)
{
    static std::unique_ptr<Folder> folders[2];
    std::unique_ptr<Folder> &made = folders[encrypted ? 1 : 0];
    if (!made) {
        made = std::make_unique<Folder>();
        if (!HeavyDataFolder::write(made->home.path(), 10, 50))
            qFatal("cannot write the data folder");
        qputenv("XDG_DATA_HOME", made->home.path().toUtf8());
        startMs({}); // as the program leaves it
        if (encrypted) {
            DataCipher::setDataFolder(made->home.path() + QStringLiteral("/Quendry/Morvane/"));
            QString error;
            if (!DataEncryption::turnOn(QStringLiteral("bench password"), &made->recoveryKey, &error))
                qFatal("cannot encrypt the data folder: %s", qPrintable(error));
            for (const QString &path : DataCipher::dataFiles()) {
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly) || !FileCipher::looksEncrypted(file.read(8)))
                    qFatal("%s was left plain", qPrintable(path));
            }
            startMs(made->recoveryKey);
        }
    }
    qputenv("XDG_DATA_HOME", made->home.path().toUtf8());
    return *made;
}

void BM_Start(benchmark::State &state)
{
    const bool encrypted = state.range(0) != 0;
    Folder &data = folder(encrypted);
    for (auto _ : state)
        state.SetIterationTime(startMs(data.recoveryKey) / 1000.0);
    qint64 bytes = 0;
    for (const QString &path : DataCipher::dataFiles())
        bytes += QFileInfo(path).size();
    state.counters["data MB"] = double(bytes) / 1e6;
}

} // namespace

BENCHMARK(BM_Start)->ArgName("encrypted")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
