// A stand-in for the package's programs (client, watchdog, updater) and for an earlier
// generation's uninstaller. It appends how it was started to
// $KS_STUB_RECORD_DIR/<program name>.log. Started plainly as the client or the watchdog it
// holds that program's instance marker until "<program name>.kill" appears in the record
// folder, which a start with "--kill" creates.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include <memory>

#include "core/instancemarkers.h"
#include "desktop/sharedmarker.h"

using ks::installer::InstanceMarkers;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString records = qEnvironmentVariable("KS_STUB_RECORD_DIR");
    if (records.isEmpty())
        return 2;
    QDir().mkpath(records);
    const QStringList arguments = app.arguments().mid(1);
    {
        QFile log(records + QLatin1Char('/') + name + QStringLiteral(".log"));
        if (!log.open(QIODevice::Append))
            return 3;
        log.write((QStringLiteral("start ") + arguments.join(QLatin1Char(' ')) + QLatin1Char('\n'))
                      .toUtf8());
    }
    const QString killFile = records + QLatin1Char('/') + name + QStringLiteral(".kill");
    if (arguments.contains(QStringLiteral("--kill"))) {
        QFile kill(killFile);
        return kill.open(QIODevice::WriteOnly) ? 0 : 4;
    }
    std::unique_ptr<desktop::SharedMarker> marker;
    if (name == QLatin1String("kavro-solvek") && !arguments.contains(QStringLiteral("--callto")))
        marker = std::make_unique<desktop::SharedMarker>(
            InstanceMarkers::ClientSemaphoreKey(), InstanceMarkers::ClientSegmentKey());
    else if (name == QLatin1String("kswatchdog"))
        marker = std::make_unique<desktop::SharedMarker>(
            InstanceMarkers::WatchdogSemaphoreKey(), InstanceMarkers::WatchdogSegmentKey());
    if (!marker)
        return 0;
    if (marker->Acquire() == desktop::SharedMarker::State::Failed)
        return 5;
    {
        QFile ready(records + QLatin1Char('/') + name + QStringLiteral(".running"));
        ready.open(QIODevice::WriteOnly);
    }
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(killFile) && timer.elapsed() < 120000)
        QThread::msleep(20);
    // Let go of the marker before saying so: a test that goes on at once must not see it held.
    marker->Release();
    QFile::remove(killFile);
    QFile::remove(records + QLatin1Char('/') + name + QStringLiteral(".running"));
    return 0;
}
