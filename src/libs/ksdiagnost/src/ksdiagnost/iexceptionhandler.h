#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "ksdiagnost/ksdiagnost_export.h"

namespace ks::diagnost {

/// Implemented by the client program. The library calls only the connection operations;
/// the two dump notifications belong to the client's own crash-report client.
class KSDIAGNOST_EXPORT IExceptionHandlerCallback
{
public:
    virtual ~IExceptionHandlerCallback() = default;

    virtual bool ExceptionFilter(void *exceptionInformation) = 0;
    virtual bool MiniDumpFinished(void *exceptionInformation, const QString &dumpFolder,
        const QString &dumpName, bool succeeded) = 0;
    /// Asked before the first attempt (0, result ignored) and after every failed one (0, 1,
    /// 2, ...): true tries again after a short pause. The callback limits the attempts.
    virtual bool ConnectingToServer(qint32 attempt) = 0;
    virtual void ConnectedToServer() = 0;
    /// ConnectingToServer refused a further attempt; nothing more is tried.
    virtual void ConnectingToServerFailed() = 0;
    /// The server closed an established connection (the watchdog quit or died): true
    /// connects again, its attempts counted from 0.
    virtual bool ConnectionLost() { return false; }
};

/// The client's handle on the crash channel: while it exists the watchdog sees the client;
/// destroying it closes the connection.
class KSDIAGNOST_EXPORT IExceptionHandler : public QObject
{
    Q_OBJECT

public:
    IExceptionHandler() = default;
    ~IExceptionHandler() override = default;
};

} // namespace ks::diagnost
