// Start-up time of a program through the launcher: from the moment the process is started to
// the end of the phase "load user config". The benchmark starts a copy of itself, installed
// in a temporary folder with its own HOME, as a small launcher program; that program prints
// a marker as soon as the profiler closes the phase, and the wall time to the marker is the
// iteration's time. The phase's own duration, as the profiler measured it, is a counter.

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <cstdio>

#include "common/logger/logger.h"
#include "settings/launcher/launcher.h"

namespace {

const char *const kChildVariable = "KS_BENCH_LAUNCHER_CHILD";
const char *const kMarker = "USER CONFIG LOADED ";
const int kTimeoutMs = 60000;

// Watches the profiler's records, which the launcher writes before its own logger is set up:
// until then this is the process's logger, and it drops everything else.
class ProfilerWatch final : public common::logger::ILogger
{
public:
    void Log(const common::logger::IMessage *message) override
    {
        static const QRegularExpression phaseEnd(
            QStringLiteral("^<+ Launch Profiler: load user config \\[(\\d+) msecs\\]$"));
        const QRegularExpressionMatch match = phaseEnd.match(*message->Text());
        if (!match.hasMatch())
            return;
        std::fputs(kMarker, stdout);
        std::fputs(qPrintable(match.captured(1)), stdout);
        std::fputs("\n", stdout);
        std::fflush(stdout);
    }
    int Level() const override { return common::logger::Debug; }
    void SetLevel(int) override { }
    bool SourceLocation() const override { return false; }
    void SetSourceLocation(bool) override { }
    bool Configure(int, int, int, const QString &, const QString &, const QString &,
        const QString &, const QString &, quint64, int) override
    {
        return false;
    }
    bool ConfigureFromFile(const QString &) override { return false; }
    void Release() override { }
    void EnableFileAppenders(bool) override { }
};

int runChild(int &argc, char **argv)
{
    Launcher launcher;
    launcher.setApplicationName(QStringLiteral("solvek"));
    launcher.setApplicationFactory([&argc, argv] {
        static ProfilerWatch watch;
        common::logger::SetLogger(&watch);
        return new QCoreApplication(argc, argv);
    });
    return launcher.execute([](QCoreApplication *) { return 0; });
}

/// A copy of this program in a temporary folder, so that its data folder is a fresh one.
class Installation
{
public:
    Installation()
    {
        m_program = m_dir.path() + QStringLiteral("/bin/launcher");
        m_ok = m_dir.isValid() && QDir().mkpath(QFileInfo(m_program).absolutePath()) &&
            QFile::copy(QCoreApplication::applicationFilePath(), m_program) &&
            QFile::setPermissions(
                m_program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString home = m_dir.path() + QStringLiteral("/home");
        QDir().mkpath(home);
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
        m_environment.insert(QStringLiteral("SOLVEK_LAUNCH_PROFILER"), QStringLiteral("1"));
        m_environment.insert(QStringLiteral("HOME"), home);
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        m_environment.insert(
            QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    }

    bool isValid() const { return m_ok; }

    /// Wall time in seconds to the marker, and the phase's time in milliseconds; a negative
    /// time when the marker did not come.
    double startOnce(int *phaseMs) const
    {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.setProgram(m_program);
        QElapsedTimer timer;
        timer.start();
        process.start();
        double seconds = -1;
        while (seconds < 0 && process.waitForReadyRead(kTimeoutMs)) {
            while (process.canReadLine()) {
                const QByteArray line = process.readLine();
                if (line.startsWith(kMarker)) {
                    seconds = double(timer.nsecsElapsed()) / 1e9;
                    *phaseMs = line.mid(int(qstrlen(kMarker))).trimmed().toInt();
                    break;
                }
            }
        }
        process.waitForFinished(kTimeoutMs);
        return seconds;
    }

private:
    QTemporaryDir m_dir;
    QString m_program;
    QProcessEnvironment m_environment;
    bool m_ok = false;
};

void BM_LauncherStartToUserConfig(benchmark::State &state)
{
    const Installation installation;
    if (!installation.isValid()) {
        state.SkipWithError("could not install the launcher program");
        return;
    }
    // The first start makes the data folder and the settings file; measure the usual start.
    int phaseMs = 0;
    installation.startOnce(&phaseMs);

    double phaseTotal = 0;
    for (auto _ : state) {
        const double seconds = installation.startOnce(&phaseMs);
        if (seconds < 0) {
            state.SkipWithError("the launcher program did not reach the marker");
            break;
        }
        state.SetIterationTime(seconds);
        phaseTotal += phaseMs;
    }
    state.counters["load_user_config_ms"] =
        benchmark::Counter(phaseTotal, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LauncherStartToUserConfig)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kChildVariable))
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
