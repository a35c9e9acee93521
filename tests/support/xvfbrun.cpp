#include "support/xvfbrun.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

namespace kstest {

namespace {

QString xvfbRunPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
}

/// Ends what is left of the group of a collected child: SIGTERM, SIGKILL after a bounded wait.
void EndGroup(pid_t group)
{
    // Collected, its number may be another program's now: then that is no group of ours.
    if (group <= 0 || QFileInfo::exists(QStringLiteral("/proc/%1").arg(group)))
        return;
    if (::kill(-group, SIGTERM) != 0)
        return;
    QDeadlineTimer deadline(5000);
    while (::kill(-group, 0) == 0 && !deadline.hasExpired())
        QThread::msleep(20);
    ::kill(-group, SIGKILL);
}

} // namespace

bool XvfbRun::IsAvailable()
{
    return !xvfbRunPath().isEmpty();
}

QProcessEnvironment XvfbRun::Environment(QProcessEnvironment base)
{
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    base.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
    const QString asan = base.value(QStringLiteral("ASAN_OPTIONS"));
    base.insert(QStringLiteral("ASAN_OPTIONS"),
        asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("strict_string_checks=0"));
    return base;
}

void XvfbRun::Start(QProcess &process, const QString &program, const QStringList &arguments)
{
    // xvfb-run, its server and the program in a group of their own: a QProcess destroyed while
    // it runs kills xvfb-run alone, and the server would be left running without it.
    const pid_t test = ::getpid();
    process.setChildProcessModifier([test] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != test)
            ::_exit(1);
    });
    QObject::connect(&process, &QProcess::started, &process, [&process] {
        const auto group = pid_t(process.processId());
        QObject::connect(&process, &QObject::destroyed, [group] { EndGroup(group); });
    });
    process.start(xvfbRunPath(),
        QStringList { QStringLiteral("-a"), QStringLiteral("-s"),
            QStringLiteral("-screen 0 1280x900x24 -dpi 96 -nolisten tcp"), program } +
            arguments);
}

void XvfbRun::StartKeepingGlDriver(
    QProcess &process, const QString &program, const QStringList &arguments)
{
    const QString glDriver =
        QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/dri/swrast_dri.so");
    if (!QFileInfo::exists(glDriver)) {
        Start(process, program, arguments);
        return;
    }
    QProcessEnvironment environment = process.processEnvironment();
    if (environment.isEmpty())
        environment = QProcessEnvironment::systemEnvironment();
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("verify_asan_link_order=0"));
    process.setProcessEnvironment(environment);
    Start(process, QStringLiteral("env"),
        QStringList { QStringLiteral("LD_PRELOAD=") + glDriver, program } + arguments);
}

} // namespace kstest
