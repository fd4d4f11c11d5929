#pragma once

#include <QCoreApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

// The main() of the benchmarks that need a Qt application and a pinned locale.
inline int runQtBenchmarks(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
