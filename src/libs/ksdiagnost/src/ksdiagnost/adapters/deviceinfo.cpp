/*
 * Gathers facts about the computer for statistics and for the log. Simple values are read from
 * /proc and /sys at the moment of the call, while video adapters and sound cards come from two
 * external programs that run asynchronously. Each query goes from its request through StartLater
 * to a slot that parses the output and sets a done flag; EmitWhenBothDone signals once both flags
 * are set. An hourly timer logs memory use and running times. Files and programs are all taken
 * from DeviceSources, and both queries and timer depend on the event loop.
 */
#include "ksdiagnost/adapters/deviceinfo.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include "common/logger/logger.h"
#include "ksdiagnost/adapters/deviceparsers.h"

KS_LOG_CATEGORY("ksdiagnost.deviceinfo");

namespace ks::diagnost::adapters {

namespace {

// 60 * 60 * 1000 milliseconds.
constexpr int kHourMs = 3600000;
const QString kUnknown = QStringLiteral("Unknown");

// A file that can't be opened reads like an empty one, so callers need to test only for empty.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void RegisterMetaTypes()
{
    // The static initialiser runs once, however many objects are built. Registered types can
    // travel through queued connections.
    static const bool registered = [] {
        qRegisterMetaType<QProcess::ExitStatus>("QProcess::ExitStatus");
        qRegisterMetaType<QProcess::ProcessError>("QProcess::ProcessError");
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

DeviceInfo::DeviceInfo(const DeviceSources &sources, QObject *parent)
    : QObject(parent)
    , m_sources(sources)
{
    RegisterMetaTypes();
    // Connected before any query can start, so no result or error is missed.
    connect(&m_videoQuery, &QProcess::finished, this, &DeviceInfo::OnVideoAdapterReceived);
    connect(&m_videoQuery, &QProcess::errorOccurred, this, &DeviceInfo::OnVideoAdapterError);
    connect(&m_soundQuery, &QProcess::finished, this, &DeviceInfo::OnSoundCardReceived);
    connect(&m_soundQuery, &QProcess::errorOccurred, this, &DeviceInfo::OnSoundCardError);
    connect(&m_hourlyTimer, &QTimer::timeout, this, [this]() {
        PrintMemoryInfo(m_sources);
        ProcessTimeInfo(m_clock, m_sources);
    });
    // ProcessTimeInfo measures from here, that is from the construction of this object. The first
    // hourly report comes one hour later, not at once.
    m_clock.start();
    m_hourlyTimer.start(kHourMs);
}

DeviceInfo::~DeviceInfo()
{
    // A query still running ends with its process; what it reports on the way is not heard.
    for (QProcess *query : { &m_videoQuery, &m_soundQuery }) {
        // Has to come before kill(), as the process would otherwise report its end to slots of an
        // object already being destroyed.
        query->disconnect(this);
        if (query->state() != QProcess::NotRunning) {
            query->kill();
            // Holds up the destructor for at most one second per query.
            query->waitForFinished(1000);
        }
    }
}

// Files in /sys end with a line break, which trimmed() removes. A missing, unreadable or blank
// file gives "Unknown", so the result is never empty.
QString DeviceInfo::ReadValue(const QString &absolutePath) const
{
    const QString value = QString::fromUtf8(ReadFile(m_sources.Path(absolutePath))).trimmed();
    return value.isEmpty() ? kUnknown : value;
}

QString DeviceInfo::GetComputerManufacturer() const
{
    return ReadValue(QStringLiteral("/sys/class/dmi/id/sys_vendor"));
}

QString DeviceInfo::GetComputerModel() const
{
    return ReadValue(QStringLiteral("/sys/class/dmi/id/product_name"));
}

QString DeviceInfo::GetCpuModel() const
{
    const QString model =
        DeviceParsers::CpuModel(ReadFile(m_sources.Path(QStringLiteral("/proc/cpuinfo"))));
    return model.isEmpty() ? kUnknown : model;
}

// A failure is logged and the negative number still goes to the caller, who has to test for it.
// Each call also writes the current memory counters to the log.
int DeviceInfo::GetRamSizeInMb() const
{
    const int megabytes =
        DeviceParsers::MemoryTotalMb(ReadFile(m_sources.Path(QStringLiteral("/proc/meminfo"))));
    if (megabytes < 0)
        LOG_ERROR() << "Failed to get RAM size from OS";
    PrintMemoryInfo(m_sources);
    return megabytes;
}

// Tells whether the state of a mains supply can be read, not whether the power is plugged in: "0"
// and "1" both give true. A machine that lists only batteries gives false.
bool DeviceInfo::IsPowerStatusKnown() const
{
    const QDir supplies(m_sources.Path(QStringLiteral("/sys/class/power_supply")));
    // The entries are links to folders, and QDir::Dirs includes such links.
    const QStringList names = supplies.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString folder = supplies.filePath(name);
        if (ReadFile(folder + QStringLiteral("/type")).trimmed() != "Mains")
            continue;
        const QByteArray online = ReadFile(folder + QStringLiteral("/online")).trimmed();
        if (online == "0" || online == "1")
            return true;
    }
    return false;
}

void DeviceInfo::RequestVideoAdapter()
{
    // The process still counts as not running between the request and its start from the event
    // loop. The flag covers that gap; without it a second request in the same turn would queue a
    // second start.
    if (m_videoStarting || m_videoQuery.state() != QProcess::NotRunning) {
        LOG_INFO() << "DEVICE INFO video adapter request is already running...";
        return;
    }
    LOG_INFO() << "DEVICE INFO requesting video adapter info";
    StartLater(m_videoQuery, m_videoStarting, m_sources.videoProgram, m_sources.videoArguments);
}

void DeviceInfo::RequestSoundCard()
{
    if (m_soundStarting || m_soundQuery.state() != QProcess::NotRunning) {
        LOG_INFO() << "DEVICE INFO sound card request is already running...";
        return;
    }
    LOG_INFO() << "DEVICE INFO requesting sound card info";
    StartLater(m_soundQuery, m_soundStarting, m_sources.soundProgram, m_sources.soundArguments);
}

void DeviceInfo::StartLater(
    QProcess &query, bool &starting, const QString &program, const QStringList &arguments)
{
    // From the event loop rather than in the caller's turn: the start-up asks while it builds
    // the window, which the query (a program run beside the client) can wait for.
    starting = true;
    // query and starting are captured by reference and so must be members that live as long as
    // this object. With this as the context, the timer drops the call if the object goes first.
    // Program and arguments are copied, as the caller's may be gone by then.
    QTimer::singleShot(0, this, [&query, &starting, program, arguments] {
        // From here on the state of the process itself guards against a second start.
        starting = false;
        query.start(program, arguments, QIODevice::ReadWrite);
    });
}

// Asks only for what is not done yet. If both queries are done, the signal goes out inside this
// call, so a receiver must be connected before it asks. Otherwise it follows later from
// EmitWhenBothDone.
void DeviceInfo::RequestInfoForStat()
{
    if (!m_videoDone) {
        RequestVideoAdapter();
        if (!m_soundDone)
            RequestSoundCard();
    } else if (m_soundDone) {
        emit infoForStatReceived();
    } else {
        RequestSoundCard();
    }
}

// The exit code is ignored: only a crash counts as failure, and any other end has its output
// parsed. The done flag is set in both cases, so a crashed query does not hold back the sound
// card's result.
void DeviceInfo::OnVideoAdapterReceived(int, QProcess::ExitStatus exitStatus)
{
    m_videoDone = true;
    if (exitStatus == QProcess::CrashExit) {
        LOG_ERROR() << "Failed to get video adapter from OS "
                    << QString::fromUtf8(m_videoQuery.readAllStandardError());
    } else {
        // Handed to the parser, which gets its driver versions through this function. A module
        // without a version file yields an empty string.
        const auto versionOf = [this](const QString &driver) {
            return QString::fromUtf8(ReadFile(m_sources.Path(
                QStringLiteral("/sys/module/") + driver + QStringLiteral("/version"))));
        };
        m_videoAdapters =
            DeviceParsers::VideoAdapters(m_videoQuery.readAllStandardOutput(), versionOf);
        for (const VideoAdapterInfo &adapter : std::as_const(m_videoAdapters))
            LOG_INFO() << "DEVICE INFO video adapter name: " << adapter.name
                       << " , driverVersion: " << adapter.driverVersion.toString();
    }
    EmitWhenBothDone();
}

void DeviceInfo::OnSoundCardReceived(int, QProcess::ExitStatus exitStatus)
{
    // Set before EmitWhenBothDone, which tests it. After a crash m_soundCard keeps its earlier
    // value.
    m_soundDone = true;
    if (exitStatus == QProcess::CrashExit) {
        LOG_ERROR() << "Failed to get sound card from OS "
                    << QString::fromUtf8(m_soundQuery.readAllStandardError());
    } else {
        m_soundCard = DeviceParsers::SoundCards(m_soundQuery.readAllStandardOutput());
        LOG_INFO() << "DEVICE INFO sound card: " << m_soundCard;
    }
    EmitWhenBothDone();
}

// The queries may finish in either order, and the one that finishes second sends the signal. The
// flags are not reset here, so a query repeated later signals again on its own.
void DeviceInfo::EmitWhenBothDone()
{
    if (m_videoDone && m_soundDone)
        emit infoForStatReceived();
}

void DeviceInfo::OnErrorOccured(QProcess::ProcessError error, const QString &deviceCausedError)
{
    // Indexed by QProcess::ProcessError, so the order must stay that of the enum: FailedToStart is
    // 0, Crashed 1, and so on up to UnknownError at 5.
    static const char *const texts[] = {
        " error: The process failed to start. Either the invoked program is missing, or you "
        "may have insufficient permissions to invoke the program.",
        " error: The process crashed some time after starting successfully.",
        " error: The last waitFor...() function timed out. The state of QProcess is unchanged, "
        "and you can try calling waitFor...() again.",
        " error: An error occurred when attempting to read from the process. For example, the "
        "process may not be running.",
        " error: An error occurred when attempting to write to the process. For example, the "
        "process may not be running, or it may have closed its input channel.",
        " error: An unknown error occurred. This is the default return value of error().",
    };
    const int index = int(error);
    // A value outside the table is passed over without a log line.
    if (index < 0 || index >= int(std::size(texts)))
        return;
    LOG_INFO() << "DEVICE INFO request " << deviceCausedError << texts[index];
}

void DeviceInfo::OnVideoAdapterError(QProcess::ProcessError error)
{
    // A program that fails to start emits no finished(), so the flag is set here as well. After a
    // crash both slots run, and setting it twice does no harm.
    m_videoDone = true;
    OnErrorOccured(error, QStringLiteral("video adapter"));
}

void DeviceInfo::OnSoundCardError(QProcess::ProcessError error)
{
    m_soundDone = true;
    OnErrorOccured(error, QStringLiteral("sound card"));
}

// Logs the memory counters of the current process in the order of the table below, whatever their
// order in the status file. The first part of each entry is the counter's name there, the second
// the log text with %1 for the size.
void DeviceInfo::PrintMemoryInfo(const DeviceSources &sources)
{
    // The Linux counterparts of the working-set and commit counters.
    static const QList<QPair<QString, QString>> templates = {
        { QStringLiteral("VmHWM"), QStringLiteral("VmHWM. The peak resident set size: %1") },
        { QStringLiteral("VmRSS"), QStringLiteral("VmRSS. The current resident set size: %1") },
        { QStringLiteral("VmPeak"), QStringLiteral("VmPeak. The peak virtual memory size: %1") },
        { QStringLiteral("VmSize"), QStringLiteral("VmSize. The current virtual memory size: %1") },
        { QStringLiteral("VmData"),
            QStringLiteral("VmData. The private data the process has committed: %1") },
        { QStringLiteral("VmStk"), QStringLiteral("VmStk. The stack size: %1") },
        { QStringLiteral("VmPTE"), QStringLiteral("VmPTE. The page tables size: %1") },
        { QStringLiteral("VmSwap"), QStringLiteral("VmSwap. The swapped-out memory size: %1") },
    };
    const QByteArray status = ReadFile(sources.Path(QStringLiteral("/proc/self/status")));
    // Without the status file nothing is logged, not even the page faults, which come from another
    // file.
    if (status.isEmpty())
        return;
    const qint64 faults =
        DeviceParsers::PageFaults(ReadFile(sources.Path(QStringLiteral("/proc/self/stat"))));
    // A negative count means that the number could not be had.
    if (faults >= 0)
        LOG_INFO() << QStringLiteral("PageFaultCount. The number of page faults: %1").arg(faults);
    // A map allows the lookup by name below; should a name come twice, the later value stays.
    QMap<QString, quint64> counters;
    for (const auto &counter : DeviceParsers::MemoryCounters(status))
        counters.insert(counter.first, counter.second);
    for (const auto &line : templates) {
        // Counters the status file does not list are left out rather than shown as zero.
        if (counters.contains(line.first))
            LOG_INFO() << line.second.arg(DeviceParsers::MemorySize(counters.value(line.first)));
    }
}

void DeviceInfo::ProcessTimeInfo(const QElapsedTimer &clock, const DeviceSources &sources)
{
    // Whole seconds, cut off rather than rounded: 3600500 ms gives 3600.
    LOG_INFO() << QStringLiteral("Process is runinng: %1 seconds").arg(clock.elapsed() / 1000);
    const QByteArray uptime = ReadFile(sources.Path(QStringLiteral("/proc/uptime")));
    // The file holds two numbers, the seconds since the start and the idle time. From "5400.25
    // 9000.10" the first becomes 5400; an unreadable file gives 0.
    const qint64 seconds = qint64(uptime.split(' ').value(0).toDouble());
    LOG_INFO() << QStringLiteral("System is runinng: %1 seconds").arg(seconds);
}

} // namespace ks::diagnost::adapters
