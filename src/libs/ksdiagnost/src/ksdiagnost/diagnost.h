#pragma once

#include <QtCore/QMap>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "ksdiagnost/ksdiagnost_export.h"

class QNetworkAccessManager;

namespace ks::diagnost {

class ICrashGenerationServer;
class IExceptionHandler;
class IExceptionHandlerCallback;
class ISystemInfo;

/// The library's entry: every factory returns a new object that the caller owns.
class KSDIAGNOST_EXPORT Diagnost
{
public:
    Diagnost() = delete;

    /// The watchdog's crash server, not listening yet. The server name is the watchdog's
    /// single-instance id; the channel's socket is derived from it apart from the
    /// single-instance socket, in the user's runtime folder.
    static QSharedPointer<ICrashGenerationServer> CreateCrashGenerationServer(
        QNetworkAccessManager *manager, const QString &serverName, const QString &logsPath,
        const QString &cachePath, const QString &crashDatabasePath);
    /// The client's side of the channel; the first connection attempt is made in this call.
    /// The text and the map are accepted for the client's crash-report client and unused
    /// here; the callback must outlive the handler.
    static QSharedPointer<IExceptionHandler> CreateExceptionHandler(const QString &serverName,
        const QString &logsPath, const QMap<QString, QString> &properties,
        IExceptionHandlerCallback *callback);
    static QSharedPointer<ISystemInfo> CreateSystemInfo();
};

} // namespace ks::diagnost
