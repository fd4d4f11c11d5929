// Grid file load and save on a 10,000-task table, next to a plain read and write of
// the same bytes in the same run. Compare the figures as ratios:
//   GridLoad / PlainRead and GridSave / PlainWriteSync (the target is within 3x);
//   PlainWrite (no sync) shows what the durability of the atomic writer costs.
// Run: bench_gridfile [--benchmark_filter=...]; the files go to a temporary folder
// (under $TMPDIR, default /tmp). bench_gridfile --write-table=PATH writes the table.
#include "core/AtomicFile.h"
#include "core/GridFile.h"
#include "core/GridTable.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include <unistd.h>

namespace {

constexpr int Tasks = 10'000;

const QStringList words = {
    QStringLiteral("call"),    QStringLiteral("bank"),   QStringLiteral("review"), QStringLiteral("report"),
    QStringLiteral("order"),   QStringLiteral("invoice"), QStringLiteral("garden"), QStringLiteral("dentist"),
    QStringLiteral("meeting"), QStringLiteral("draft"),  QStringLiteral("caf\u00e9"), QStringLiteral("quarterly"),
    QStringLiteral("renew"),   QStringLiteral("licence"), QStringLiteral("team"),   QStringLiteral("budget"),
};

QString phrase(QRandomGenerator &random, int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << words.at(random.bounded(int(words.size())));
    return parts.join(u' ');
}

QString date(QRandomGenerator &random)
{
    return QStringLiteral("%1/%2/%3").arg(random.bounded(1, 29), 2, 10, QLatin1Char('0')).arg(random.bounded(1, 13), 2, 10, QLatin1Char('0')).arg(random.bounded(2020, 2031));
}

// An RTF comment of a few paragraphs, as the rich editor stores it (CR LF inside).
QString rtfComment(QRandomGenerator &random)
{
    QString text = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Segoe UI;}}\r\n"
                                  "{\\colortbl ;\\red0\\green0\\blue255;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs18 ");
    const int paragraphs = random.bounded(2, 7);
    for (int p = 0; p < paragraphs; ++p)
        text += phrase(random, random.bounded(4, 16)) + (p % 2 ? QStringLiteral(" \\b important\\b0") : QString()) + QStringLiteral("\\par\r\n");
    text += QStringLiteral("}\r\n");
    return text;
}

// The task table's shape: 10 columns, the four hidden ones first, a comment in every third row.
GridTable makeTaskTable()
{
    QRandomGenerator random(20251216);
    const QStringList titles = {QStringLiteral("Comments"), QStringLiteral("ID"),       QStringLiteral("Start Date"), QStringLiteral("End Date"),
                                QStringLiteral("Subject"),  QStringLiteral("Done"),     QStringLiteral("Priority"),   QStringLiteral("Status"),
                                QStringLiteral("Category"), QStringLiteral("Due Date")};
    GridTable table(int(titles.size()), Tasks + 1, true);
    for (int col = 0; col < titles.size(); ++col) {
        table.setCell(col, 0, titles.at(col));
        table.setColWidth(col, col < 4 ? 0 : 40 + 20 * col);
    }
    for (int row = 1; row <= Tasks; ++row) {
        if (row % 3 == 0)
            table.setCell(0, row, rtfComment(random));
        table.setCell(1, row, QString::number(row));
        table.setCell(2, row, date(random));
        if (row % 7 == 0)
            table.setCell(3, row, date(random));
        table.setCell(4, row, phrase(random, random.bounded(2, 8)));
        table.setCheckBox(5, row, row % 4 == 0);
        table.setCell(6, row, QStringLiteral("Normal"));
        table.setCell(7, row, QStringLiteral("Not Started"));
        table.setCell(8, row, QStringLiteral("Work"));
        table.setCell(9, row, date(random));
    }
    return table;
}

struct Fixture {
    QTemporaryDir dir;
    GridTable table = makeTaskTable();
    QByteArray bytes = GridFile::serialize(table);
    QString path = dir.filePath(QStringLiteral("tasks.dat"));

    Fixture()
    {
        if (!dir.isValid() || !AtomicFile::write(path, bytes))
            qFatal("cannot write the benchmark file in %s", qPrintable(dir.path()));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void setBytes(benchmark::State &state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * fixture().bytes.size());
    state.counters["file_KiB"] = double(fixture().bytes.size()) / 1024.0;
}

void PlainRead(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("open failed");
        QByteArray data = file.readAll();
        benchmark::DoNotOptimize(data.data());
    }
    setBytes(state);
}

void GridParse(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        auto table = std::make_unique<GridTable>(1, 1, true);
        GridFile::parse(f.bytes, *table);
        benchmark::DoNotOptimize(table.get());
        state.PauseTiming(); // freeing the table is no part of a load
        table.reset();
        state.ResumeTiming();
    }
    setBytes(state);
}

void GridLoad(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        auto table = std::make_unique<GridTable>(1, 1, true);
        QString error;
        if (!GridFile::load(*table, f.path, &error))
            state.SkipWithError(qPrintable(error));
        benchmark::DoNotOptimize(table.get());
        state.PauseTiming(); // freeing the table is no part of a load
        table.reset();
        state.ResumeTiming();
    }
    setBytes(state);
}

void PlainWrite(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString path = f.dir.filePath(QStringLiteral("plain.dat"));
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(f.bytes) != f.bytes.size())
            state.SkipWithError("write failed");
    }
    setBytes(state);
}

void PlainWriteSync(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString path = f.dir.filePath(QStringLiteral("plain.dat"));
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(f.bytes) != f.bytes.size() || !file.flush()
            || ::fdatasync(file.handle()) != 0)
            state.SkipWithError("write failed");
    }
    setBytes(state);
}

void GridSerialize(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        QByteArray data = GridFile::serialize(f.table);
        benchmark::DoNotOptimize(data.data());
    }
    setBytes(state);
}

void GridSave(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString path = f.dir.filePath(QStringLiteral("saved.dat"));
    for (auto _ : state) {
        QString error;
        if (!GridFile::save(f.table, path, &error))
            state.SkipWithError(qPrintable(error));
    }
    setBytes(state);
}

} // namespace

BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(GridParse)->Unit(benchmark::kMillisecond);
BENCHMARK(GridLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWriteSync)->Unit(benchmark::kMillisecond);
BENCHMARK(GridSerialize)->Unit(benchmark::kMillisecond);
BENCHMARK(GridSave)->Unit(benchmark::kMillisecond);

// --write-table=PATH writes the generated table's file and exits (to look at it, or to
// time one cold load in a fresh process).
int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrncmp(argv[i], "--write-table=", 14) == 0)
            return AtomicFile::write(QString::fromLocal8Bit(argv[i] + 14), GridFile::serialize(makeTaskTable())) ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
