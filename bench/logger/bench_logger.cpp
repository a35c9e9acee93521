// The process-wide logger over log4cpp, side by side with log4cpp used directly:
// the cost of a record below the level, and of records written into a rolling
// file from one and from eight threads.
#include <benchmark/benchmark.h>

#include <log4cpp/Category.hh>
#include <log4cpp/CategoryStream.hh>
#include <log4cpp/PatternLayout.hh>
#include <log4cpp/RollingFileAppender.hh>

#include <QtCore/QTemporaryDir>

#include "common/logger/logger.h"

KS_LOG_CATEGORY("bench.logger")

namespace {

const char Pattern[] = "%d{%Y.%m.%d %H:%M:%S.%l} [%5t] %6p: %16c: %m%n";
constexpr quint64 FileSize = 10 << 20;
constexpr int Backups = 4;

log4cpp::Category *g_raw = nullptr;

// Baseline: building and streaming a record that no logger receives.
void BM_RecordOnly(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state)
        common::logger::Message(
            nullptr, &ks_logCategory, common::logger::Debug, __FILE__, Q_FUNC_INFO, __LINE__)
                .stream()
            << "dropped record " << ++i;
}
BENCHMARK(BM_RecordOnly);

void BM_Logger_BelowLevel(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state)
        LOG_DEBUG() << "dropped record " << ++i;
}
BENCHMARK(BM_Logger_BelowLevel);

void BM_Log4cpp_BelowLevel(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state)
        g_raw->getStream(log4cpp::Priority::DEBUG) << "dropped record " << ++i;
}
BENCHMARK(BM_Log4cpp_BelowLevel);

void BM_Logger_RollingFile(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state)
        LOG_INFO() << "written record " << ++i;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Logger_RollingFile)->Threads(1)->Threads(8)->UseRealTime();

void BM_Log4cpp_RollingFile(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state)
        g_raw->getStream(log4cpp::Priority::INFO) << "written record " << ++i;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Log4cpp_RollingFile)->Threads(1)->Threads(8)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    // The logger as a program sets it up, minus the console.
    common::logger::SetLogger(common::logger::GetLog4cpp());
    common::logger::GetLogger()->Configure(common::logger::Info, 8, 256,
        QString::fromLatin1(Pattern), QStringLiteral("QT"), {},
        dir.filePath(QStringLiteral("ks.log")), dir.filePath(QStringLiteral("ks_main.log")),
        FileSize, Backups);

    // log4cpp alone: a category of its own with the same kind of file and layout
    // (made after Configure, which starts from a clean hierarchy).
    g_raw = &log4cpp::Category::getInstance("raw");
    g_raw->setAdditivity(false);
    g_raw->setPriority(log4cpp::Priority::INFO);
    auto *file = new log4cpp::RollingFileAppender(
        "raw", dir.filePath(QStringLiteral("raw.log")).toStdString(), FileSize, Backups);
    auto *layout = new log4cpp::PatternLayout;
    layout->setConversionPattern(Pattern);
    file->setLayout(layout);
    g_raw->addAppender(file);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_raw->removeAllAppenders();
    return 0;
}
