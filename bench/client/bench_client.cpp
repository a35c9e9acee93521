// Cold start of the client to its first window, beside an empty Qt Quick window: each
// repetition starts a fresh process and takes the wall time until the window drew its first
// frame, and the process's resident memory at that moment (counter "rss_mb"). The time until
// the window was on the screen, before anything was drawn in it, is the counter "window_ms"
// (the first window; the difference is what the first frame waited for). The repetitions of
// the two alternate in a random order, so that a busy moment of the machine falls on both,
// and the medians are the figures to quote. The client runs from a copy in a temporary
// installation folder (its data folder beside it, nobody signed in; KS_BENCH_CLIENT names
// another build's client to measure instead); the empty window is this program in a child
// mode. Without a display the program runs itself again on a private X server (xvfb-run).
// The daily start is measured too: signed in from the login cache against the tests' stand-in
// of the operator's services, the onboarding closed, until the chats page the person uses.

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtQuick/QQuickWindow>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

const char *const kChildVariable = "KS_BENCH_EMPTY_WINDOW";
const char *const kUnderXvfbVariable = "KS_BENCH_UNDER_XVFB";
const char *const kFirstFrame = "FIRST FRAME";
const char *const kExposed = "EXPOSED";
const int kTimeoutMs = 120000;

/// Notes when the window is first on the screen (exposed), as the client's start-up trace does.
class ExposureWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWindow *>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed() && !m_seen) {
            m_seen = true;
            std::puts(kExposed);
            std::fflush(stdout);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

int runEmptyWindow(int &argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQuickWindow window;
    window.resize(1024, 700);
    ExposureWatch watch;
    window.installEventFilter(&watch);
    bool reported = false;
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &app,
        [&reported] {
            if (reported)
                return;
            reported = true;
            std::puts(kFirstFrame);
            std::fflush(stdout);
        },
        Qt::QueuedConnection);
    window.show();
    return app.exec();
}

/// Resident memory of a process in MiB; negative when unknown.
double residentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

void stop(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
}

/// What one start reports besides the time to the first frame.
struct Start
{
    double rssMiB = 0;
    /// Seconds until the window was on the screen; negative when not watched or not seen.
    double windowSeconds = -1;
};

/// Starts the program, waits until `shown` says the first frame came (noting when `exposed`
/// first says the window is on the screen); wall seconds, or a negative time.
double startOnce(QProcess &process, const std::function<bool()> &shown, Start *start,
    const std::function<bool()> &exposed = {})
{
    QElapsedTimer timer;
    timer.start();
    process.start();
    if (!process.waitForStarted(kTimeoutMs))
        return -1;
    while (timer.elapsed() < kTimeoutMs && process.state() == QProcess::Running) {
        if (exposed && start->windowSeconds < 0 && exposed())
            start->windowSeconds = double(timer.nsecsElapsed()) / 1e9;
        if (shown()) {
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            start->rssMiB = residentMiB(process.processId());
            if (exposed && start->windowSeconds < 0)
                start->windowSeconds = seconds;
            stop(process);
            return seconds;
        }
        process.waitForReadyRead(2);
    }
    stop(process);
    return -1;
}

void report(benchmark::State &state, const std::function<double(Start *)> &once)
{
    double rssTotal = 0;
    double windowTotal = 0;
    bool windowSeen = true;
    for (auto _ : state) {
        Start start;
        const double seconds = once(&start);
        if (seconds < 0) {
            state.SkipWithError("no first frame");
            return;
        }
        state.SetIterationTime(seconds);
        rssTotal += start.rssMiB;
        windowTotal += start.windowSeconds * 1000;
        windowSeen = windowSeen && start.windowSeconds >= 0;
    }
    state.counters["rss_mb"] = benchmark::Counter(rssTotal, benchmark::Counter::kAvgIterations);
    if (windowSeen)
        state.counters["window_ms"] =
            benchmark::Counter(windowTotal, benchmark::Counter::kAvgIterations);
}

void BM_EmptyQuickWindow(benchmark::State &state)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    report(state, [&environment](Start *start) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProgram(QCoreApplication::applicationFilePath());
        QByteArray output;
        return startOnce(
            process,
            [&] {
                output += process.readAllStandardOutput();
                return output.contains(kFirstFrame);
            },
            start,
            [&] {
                output += process.readAllStandardOutput();
                return output.contains(kExposed);
            });
    });
}
BENCHMARK(BM_EmptyQuickWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

/// The client of this tree, or the one KS_BENCH_CLIENT names (another build, to compare).
QString ClientBinary()
{
    const QString other = qEnvironmentVariable("KS_BENCH_CLIENT");
    return other.isEmpty() ? QStringLiteral(KS_CLIENT_BINARY) : other;
}

/// What the log gained since it was `from` bytes long, into `written`; false when unreadable.
bool readSince(QFile &log, qint64 from, QByteArray &written)
{
    if (!log.open(QIODevice::ReadOnly))
        return false;
    log.seek(qMin(from, log.size()));
    written = log.readAll();
    log.close();
    return true;
}

/// A copy of the client in a temporary installation folder (its data folder beside it) and
/// the environment of a person of its own: home, configuration, caches, runtime folder.
struct Installation
{
    Installation()
        : program(folder.path() + QStringLiteral("/install/bin/kavro-solvek"))
        , data(folder.path() + QStringLiteral("/install/data"))
        , home(folder.path() + QStringLiteral("/home"))
        , runtime(QStringLiteral("/dev/shm/ks-bench-runtime-XXXXXX"))
        , environment(QProcessEnvironment::systemEnvironment())
    {
        installed = QDir().mkpath(QFileInfo(program).absolutePath()) &&
            QFile::copy(ClientBinary(), program) &&
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(home + QStringLiteral("/tmp"));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        // A desktop session's runtime folder is in memory (the single-instance lock is synced
        // there at every start); without one Qt takes a folder on the disk.
        if (runtime.isValid()) {
            QFile::setPermissions(
                runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        }
    }

    QTemporaryDir folder;
    QString program;
    QString data;
    QString home;
    QTemporaryDir runtime;
    QProcessEnvironment environment;
    bool installed = false;
};

void BM_ClientColdStartToFirstWindow(benchmark::State &state)
{
    Installation installation;
    if (!installation.installed) {
        state.SkipWithError("could not install the client");
        return;
    }
    const QString &program = installation.program;
    QProcessEnvironment &environment = installation.environment;
    // On a display without direct rendering the client draws with the software scene graph;
    // opengl:1 measures it drawing with OpenGL (on the CPU here), as on a graphics device.
    if (state.range(0) != 0)
        environment.insert(QStringLiteral("QSG_RHI_BACKEND"), QStringLiteral("opengl"));
    QFile log(installation.data + QStringLiteral("/logs/kavro-solvek.log"));

    const auto once = [&](Start *start) {
        const qint64 from = QFileInfo(log.fileName()).size();
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProgram(program);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QByteArray written;
        const auto readLog = [&] {
            process.readAllStandardOutput();
            if (!readSince(log, from, written))
                return;
        };
        return startOnce(
            process,
            [&] {
                readLog();
                return written.contains("Main window shown");
            },
            start,
            [&] {
                readLog();
                return written.contains("Main window exposed");
            });
    };
    // The first start makes the data folder and the settings files; measure the usual start.
    Start first;
    if (once(&first) < 0) {
        state.SkipWithError("the client showed no window");
        return;
    }
    report(state, once);
}
BENCHMARK(BM_ClientColdStartToFirstWindow)
    ->ArgName("opengl")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

#if defined(KS_STANDIN_BINARY) && defined(KS_CLIENTSETUP_BINARY)
/// The stand-in of the operator's services for the daily start, ended with the benchmark.
class StandIn
{
public:
    explicit StandIn(const QString &folder)
        : m_config(folder + QStringLiteral("/config.json"))
    {
        m_process.setProgram(QStringLiteral(KS_STANDIN_BINARY));
        m_process.setArguments({ QStringLiteral("--tls"), QStringLiteral("--sip"),
            QStringLiteral("--state"), folder + QStringLiteral("/chat-state.json"),
            QStringLiteral("--certificates"), folder + QStringLiteral("/tls"),
            QStringLiteral("--config-out"), m_config, QStringLiteral("--port"), QStringLiteral("0"),
            QStringLiteral("--http-port"), QStringLiteral("0") });
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
    }
    ~StandIn() { stop(m_process); }

    /// Starts it and waits until it wrote where its services listen.
    bool start()
    {
        m_process.start();
        if (!m_process.waitForStarted(kTimeoutMs))
            return false;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kTimeoutMs && m_process.state() == QProcess::Running) {
            if (QFileInfo(m_config).size() > 0)
                return true;
            QThread::msleep(20);
        }
        return false;
    }

    QString config() const { return m_config; }

private:
    QString m_config;
    QProcess m_process;
};

/// Marks the onboarding as closed in the client's registry file, under the key path of the
/// product its first start wrote there.
bool closeOnboarding(const QString &registryFile)
{
    QSettings registry(registryFile, QSettings::IniFormat);
    const QString suffix = QStringLiteral("/Capabilities/ApplicationName");
    for (const QString &key : registry.allKeys()) {
        if (key.startsWith(QLatin1String("HKEY_CURRENT_USER/Software/")) && key.endsWith(suffix)) {
            registry.setValue(
                key.chopped(suffix.size()) + QStringLiteral("/Onboard/onboarding-show"), false);
            registry.sync();
            return registry.status() == QSettings::NoError;
        }
    }
    return false;
}

/// The start a person makes every day: signed in from the login cache the stand-in's set-up
/// step writes, the onboarding closed by the first start. The time is until the window is the
/// one the person uses: the chats page made (it shows in the next frame) and signed in;
/// "frame_ms" is the first frame (the start picture of a stored sign-in), "chats_ms" and
/// "signed_in_ms" when each came, "rss_mb" the memory then.
void BM_ClientDailyStartToChats(benchmark::State &state)
{
    Installation installation;
    const QString standInFolder = installation.folder.path() + QStringLiteral("/standin");
    if (!installation.installed || !QDir().mkpath(standInFolder)) {
        state.SkipWithError("could not install the client");
        return;
    }
    StandIn standIn(standInFolder);
    if (!standIn.start()) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    const QString &program = installation.program;
    const QString &data = installation.data;
    const QString &home = installation.home;
    const QProcessEnvironment &environment = installation.environment;
    // The login cache holds a key of the environment it was written in: the client's own.
    QProcess setup;
    setup.setProcessEnvironment(environment);
    setup.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    setup.setStandardOutputFile(QProcess::nullDevice());
    setup.start(QStringLiteral(KS_CLIENTSETUP_BINARY),
        { QStringLiteral("--config"), standIn.config(), QStringLiteral("--data"), data,
            QStringLiteral("--account"), QStringLiteral("alice") });
    if (!setup.waitForFinished(kTimeoutMs) || setup.exitStatus() != QProcess::NormalExit ||
        setup.exitCode() != 0) {
        state.SkipWithError("the stand-in's set-up step failed");
        return;
    }
    QFile log(data + QStringLiteral("/logs/kavro-solvek.log"));

    // Marks of the client's log: the first frame, the chats page made, signed in.
    const QByteArray marks[] = { "Main window shown", "Start-up: page chatsLoader created",
        "login: Signed in: " };
    // Until the wanted marks are in the log of this start; each mark's time as it comes.
    const auto once = [&](Start *start, int wanted, double(&at)[3]) {
        const qint64 from = QFileInfo(log.fileName()).size();
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProgram(program);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer since;
        QByteArray written;
        const auto readLog = [&] {
            process.readAllStandardOutput();
            if (!readSince(log, from, written))
                return;
            for (int mark = 0; mark < 3; ++mark) {
                if (at[mark] < 0 && written.contains(marks[mark]))
                    at[mark] = double(since.nsecsElapsed()) / 1e6;
            }
        };
        since.start();
        return startOnce(
            process,
            [&] {
                readLog();
                for (int mark = 0; mark < 3; ++mark) {
                    if ((wanted & (1 << mark)) && at[mark] < 0)
                        return false;
                }
                return true;
            },
            start,
            [&] {
                readLog();
                return written.contains("Main window exposed");
            });
    };
    // The first start signs in and makes the data folder, the settings and the chats' store;
    // its onboarding is then closed as the person closed it.
    Start first;
    double firstAt[3] = { -1, -1, -1 };
    if (once(&first, 1 << 2, firstAt) < 0 ||
        !closeOnboarding(home + QStringLiteral("/.config/kavro-solvek/registry.ini"))) {
        state.SkipWithError("the first start did not sign in");
        return;
    }
    double totals[3] = { 0, 0, 0 };
    report(state, [&](Start *start) {
        double at[3] = { -1, -1, -1 };
        const double seconds = once(start, (1 << 1) | (1 << 2), at);
        for (int mark = 0; mark < 3; ++mark)
            totals[mark] += at[mark];
        return seconds;
    });
    const char *names[] = { "frame_ms", "chats_ms", "signed_in_ms" };
    for (int mark = 0; mark < 3; ++mark)
        state.counters[names[mark]] =
            benchmark::Counter(totals[mark], benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ClientDailyStartToChats)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
#endif

/// Runs this program again on a private X server when there is no display.
int runUnderXvfb(int argc, char **argv)
{
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty())
        return -1;
    QStringList arguments { QStringLiteral("-a"), QStringLiteral("-s"),
        QStringLiteral("-screen 0 1280x900x24 -dpi 96 -nolisten tcp"),
        QCoreApplication::applicationFilePath() };
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kUnderXvfbVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(xvfbRun, arguments);
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kChildVariable))
        return runEmptyWindow(argc, argv);

    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsSet(kUnderXvfbVariable)) {
        const int result = runUnderXvfb(argc, argv);
        if (result >= 0)
            return result;
    }
    // One start per repetition, five of each unless told otherwise (--benchmark_repetitions),
    // alternating; only their statistics are shown.
    std::vector<char *> arguments(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    arguments.insert(arguments.begin() + 1, { repetitions, interleave, aggregates });
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    argv = arguments.data();
    argc = count;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
