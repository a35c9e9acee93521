// The main() of benchmarks whose code needs a Qt application object (timers, signals,
// network managers; with KS_BENCH_GUI_APP fonts and images) and nothing else before the runs.
#include <benchmark/benchmark.h>

#ifdef KS_BENCH_GUI_APP
#include <QtGui/QGuiApplication>
using BenchApplication = QGuiApplication;
#else
#include <QtCore/QCoreApplication>
using BenchApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    BenchApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
