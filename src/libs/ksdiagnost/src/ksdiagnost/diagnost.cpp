/*
 * Binds the public interfaces to their implementations, so callers need only the interface
 * headers. Each factory wraps a new object in a shared pointer that deletes it with its last
 * reference.
 */
#include "ksdiagnost/diagnost.h"

#include "ksdiagnost/adapters/handler.h"
#include "ksdiagnost/client/crashhandler.h"
#include "ksdiagnost/server/crashserver.h"
#include "ksdiagnost/sysinfo/systeminfo.h"

namespace ks::diagnost {

QSharedPointer<ICrashGenerationServer> Diagnost::CreateCrashGenerationServer(
    QNetworkAccessManager *manager, const QString &serverName, const QString &logsPath,
    const QString &cachePath, const QString &crashDatabasePath)
{
    return QSharedPointer<ICrashGenerationServer>(
        new CrashServer(manager, serverName, logsPath, cachePath, crashDatabasePath));
}

QSharedPointer<IExceptionHandler> Diagnost::CreateExceptionHandler(const QString &serverName,
    const QString &, const QMap<QString, QString> &, IExceptionHandlerCallback *callback)
{
    // The adapter's constructor already calls ConnectingToServer(0) on the callback, so the
    // callback must be ready before this factory is called.
    return QSharedPointer<IExceptionHandler>(
        new CrashHandler(std::make_unique<adapters::Handler>(serverName, callback)));
}

QSharedPointer<ISystemInfo> Diagnost::CreateSystemInfo()
{
    return QSharedPointer<ISystemInfo>(new SystemInfo());
}

} // namespace ks::diagnost
