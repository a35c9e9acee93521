#include "browserhost/clientlauncher.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>

namespace ks::browserhost {

namespace {
#ifdef Q_OS_WIN
const QLatin1String ClientFileName("kavro-solvek.exe");
#else
const QLatin1String ClientFileName("kavro-solvek");
#endif
} // namespace

QString ClientLauncher::ClientPath(const QString &hostDirectory)
{
    if (hostDirectory.isEmpty() || !QDir::isAbsolutePath(hostDirectory))
        return QString();
    return QDir(hostDirectory).filePath(ClientFileName);
}

bool ClientLauncher::Start(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty() || !QDir::isAbsolutePath(program))
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The browser's pipes are its messaging channel with the host: a client that
    // kept them would hold the channel open and could write into it.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace ks::browserhost
