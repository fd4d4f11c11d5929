// Finance values file: Load (with the carry forward to today) and Save of a ten-year
// file (8 accounts x 3,650 days) and a 30-year file (20 accounts x 10,950 days), next
// to a plain read and write of the same bytes in the same run. Compare as ratios:
//   FinanceLoad / PlainReadLines and FinanceSave / PlainWriteSync (the target is within 3x);
//   IniParse shows how much of a load is the INI reader alone.
// PlainReadLines is the baseline for a load: the file read, decoded to text and cut
// into lines, the least any reader of a text file does before it can look at a value.
// A bare read (PlainRead) is a copy out of the page cache, about one copy per byte;
// no reader that hands out text can come near it, so the ratio to it says little.
// PlainWriteSync writes the same bytes and syncs them, as every save must.
// SheetBuild is the finance table plus the values chart's series for the ten-year file.
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/IniFile.h"
#include "core/TextCodec.h"
#include "finance/FinanceCharts.h"
#include "finance/FinanceSheet.h"
#include "finance/FinanceStore.h"
#include "shell/ProcessHeap.h"

#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include <unistd.h>

namespace {

const QDate kToday(2026, 12, 16);

struct Fixture {
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
    IniFile settings;

    Fixture(int accounts, int days)
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
        Clock::setFixed(QDateTime(kToday, QTime(9, 0)));
        path = dir.filePath(QStringLiteral("moneyaccounts.dat"));
        QRandomGenerator random(20261216);
        IniFile file;
        const QDate first = kToday.addDays(-(days - 1));
        file.setValue(QStringLiteral("Dates"), QStringLiteral("Start Date"), DateText::format(first));
        file.setValue(QStringLiteral("Dates"), QStringLiteral("Date Format"), DateText::shortPattern());
        settings.setValue(QStringLiteral("Money"), QStringLiteral("Number of Accounts"), QString::number(accounts));
        for (int a = 0; a < accounts; ++a) {
            const QString name = QStringLiteral("Account %1").arg(a + 1);
            settings.setValue(QStringLiteral("Money"), QStringLiteral("Account %1").arg(a), name);
            double amount = random.bounded(100000);
            for (int d = 0; d < days; ++d) {
                if (d % 7 == 0)
                    amount += random.bounded(-50000, 50000) / 100.0;
                file.setValue(name, DateText::format(first.addDays(d)), QString::number(amount, 'f', 2));
            }
        }
        for (int a = 1; a <= accounts; ++a)
            file.setValue(QStringLiteral("Columns"), QString::number(a), QStringLiteral("100"));
        bytes = file.serialize();
        if (!dir.isValid() || !file.save(path))
            qFatal("cannot write the benchmark file in %s", qPrintable(dir.path()));
    }
};

Fixture &fixture(int accounts, int days)
{
    static std::map<std::pair<int, int>, std::unique_ptr<Fixture>> fixtures;
    auto &slot = fixtures[{accounts, days}];
    if (!slot)
        slot = std::make_unique<Fixture>(accounts, days);
    return *slot;
}

Fixture &fixture(const benchmark::State &state)
{
    return fixture(int(state.range(0)), int(state.range(1)));
}

void setBytes(benchmark::State &state, const Fixture &f)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * f.bytes.size());
    state.counters["file_KiB"] = double(f.bytes.size()) / 1024.0;
}

void PlainRead(benchmark::State &state)
{
    Fixture &f = fixture(state);
    for (auto _ : state) {
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("open failed");
        QByteArray data = file.readAll();
        benchmark::DoNotOptimize(data.data());
    }
    setBytes(state, f);
}

void PlainReadLines(benchmark::State &state)
{
    Fixture &f = fixture(state);
    for (auto _ : state) {
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("open failed");
        const QString text = TextCodec::decode(file.readAll());
        QStringList lines;
        qsizetype pos = 0;
        while (pos < text.size()) {
            qsizetype end = text.indexOf(u'\n', pos);
            if (end < 0)
                end = text.size();
            lines.append(text.sliced(pos, end - pos));
            pos = end + 1;
        }
        benchmark::DoNotOptimize(lines.data());
        state.PauseTiming(); // as for a load, freeing is no part of it
        lines = QStringList();
        state.ResumeTiming();
    }
    setBytes(state, f);
}

void FinanceLoad(benchmark::State &state)
{
    Fixture &f = fixture(state);
    for (auto _ : state) {
        auto store = std::make_unique<FinanceStore>(f.path);
        store->readAccounts(f.settings);
        QString error;
        if (!store->load(&error))
            state.SkipWithError(qPrintable(error));
        benchmark::DoNotOptimize(store.get());
        state.PauseTiming(); // freeing the table is no part of a load
        store.reset();
        state.ResumeTiming();
    }
    setBytes(state, f);
}

// The share of a load that is the INI reader itself.
void IniParse(benchmark::State &state)
{
    Fixture &f = fixture(state);
    for (auto _ : state) {
        auto file = std::make_unique<IniFile>(IniFile::parse(f.bytes));
        benchmark::DoNotOptimize(file.get());
        state.PauseTiming();
        file.reset();
        state.ResumeTiming();
    }
    setBytes(state, f);
}

void PlainWriteSync(benchmark::State &state)
{
    Fixture &f = fixture(state);
    const QString path = f.dir.filePath(QStringLiteral("plain.dat"));
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(f.bytes) != f.bytes.size() || !file.flush()
            || ::fdatasync(file.handle()) != 0)
            state.SkipWithError("write failed");
    }
    setBytes(state, f);
}

void FinanceSave(benchmark::State &state)
{
    Fixture &f = fixture(state);
    FinanceStore store(f.path);
    store.readAccounts(f.settings);
    if (!store.load())
        state.SkipWithError("load failed");
    const int today = store.dayCount();
    qint64 cents = 0;
    for (auto _ : state) {
        // One amount changed, as after a day's typing: a save with nothing changed writes nothing.
        state.PauseTiming();
        store.setAmount(1, today, ++cents * 100);
        state.ResumeTiming();
        QString error;
        if (!store.save(&error))
            state.SkipWithError(qPrintable(error));
    }
    setBytes(state, f);
}

void SheetBuild(benchmark::State &state)
{
    Fixture &f = fixture(state);
    FinanceStore store(f.path);
    store.readAccounts(f.settings);
    if (!store.load())
        state.SkipWithError("load failed");
    FinanceSheet sheet(store);
    for (auto _ : state) {
        sheet.build(store.firstDay(), store.lastDay());
        const QList<FinanceCharts::Series> series = FinanceCharts::values(sheet, false, 7);
        benchmark::DoNotOptimize(series.data());
    }
}

} // namespace

#define FINANCE_SIZES ->Args({8, 3650})->Args({20, 10950})->Unit(benchmark::kMillisecond)
BENCHMARK(PlainRead) FINANCE_SIZES;
BENCHMARK(PlainReadLines) FINANCE_SIZES;
BENCHMARK(FinanceLoad) FINANCE_SIZES;
BENCHMARK(IniParse) FINANCE_SIZES;
BENCHMARK(PlainWriteSync) FINANCE_SIZES;
BENCHMARK(FinanceSave) FINANCE_SIZES;
BENCHMARK(SheetBuild)->Args({8, 3650})->Unit(benchmark::kMillisecond);

// With the program's own heap set-up, so the yardsticks and the store pay the same for memory.
int main(int argc, char **argv)
{
    ProcessHeap::prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
