#include "libks/app/startuptrace.h"

#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QSet>

#include <ctime>
#include <unistd.h>

#include "common/logger/logger.h"

KS_LOG_CATEGORY("libks.app");

namespace ks::app {

namespace {

struct Phase
{
    QString name;
    qint64 ms;
};

struct State
{
    QMutex mutex;
    bool writing = false;
    QList<Phase> held;
    QSet<QString> seen;
};

State &TraceState()
{
    static State state;
    return state;
}

/// The process's start on the boot clock in milliseconds, from /proc/self/stat; -1 unknown.
qint64 ProcessStartMs()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The command name may hold spaces and parentheses: the fields follow the last ')'.
    const int end = line.lastIndexOf(')');
    if (end < 0)
        return -1;
    const QList<QByteArray> fields = line.mid(end + 2).split(' ');
    // Field 22 of the line (start time in clock ticks) is the 20th after the name.
    constexpr int StartTimeIndex = 19;
    bool ok = false;
    const qint64 ticks = fields.value(StartTimeIndex).toLongLong(&ok);
    const long perSecond = sysconf(_SC_CLK_TCK);
    if (!ok || perSecond <= 0)
        return -1;
    return ticks * 1000 / perSecond;
}

qint64 BootClockMs()
{
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void Write(const Phase &phase)
{
    LOG_DEBUG() << "Start-up: " << phase.name << " at " << phase.ms << " ms";
}

} // namespace

qint64 StartupTrace::SinceProcessStart()
{
    static const qint64 start = [] {
        const qint64 fromKernel = ProcessStartMs();
        return fromKernel >= 0 ? fromKernel : BootClockMs();
    }();
    return BootClockMs() - start;
}

void StartupTrace::Mark(const QString &phase)
{
    const Phase noted { phase, SinceProcessStart() };
    State &state = TraceState();
    {
        QMutexLocker lock(&state.mutex);
        if (state.seen.contains(phase))
            return;
        state.seen.insert(phase);
        if (!state.writing) {
            state.held.append(noted);
            return;
        }
    }
    Write(noted);
}

void StartupTrace::StartWriting()
{
    State &state = TraceState();
    QList<Phase> held;
    {
        QMutexLocker lock(&state.mutex);
        if (state.writing)
            return;
        state.writing = true;
        held.swap(state.held);
    }
    Write({ QStringLiteral("process start"), 0 });
    for (const Phase &phase : held)
        Write(phase);
}

} // namespace ks::app
