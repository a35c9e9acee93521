#include "support/xvfbrun.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

namespace kstest {

namespace {

QString xvfbRunPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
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
