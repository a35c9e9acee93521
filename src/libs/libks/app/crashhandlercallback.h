#pragma once

#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "ksdiagnost/iexceptionhandler.h"
#include "libks/libks_export.h"

namespace ks {

/// Ties the client to the watchdog program: starts it with the data folder, connects to its
/// crash-generation server and starts its report runs.
class LIBKS_EXPORT CrashHandlerCallback : public ks::diagnost::IExceptionHandlerCallback
{
public:
    struct Settings
    {
        /// Where kswatchdog lies; it is started from there.
        QString programFolder;
        QString dataFolder;
        QString logsFolder;
        /// The watchdog's application id: the name of its crash-generation server.
        QString serverName;
        QString version;
        /// Where a fatal signal leaves the process's minidump; none is written when empty.
        QString dumpFolder;
    };

    /// Starts the watchdog and connects to it, trying for about 5 s when it does not come up;
    /// a watchdog that goes while the client runs is started again.
    explicit CrashHandlerCallback(const Settings &settings);
    ~CrashHandlerCallback() override;

    bool ExceptionFilter(void *exceptionInformation) override;
    bool MiniDumpFinished(void *exceptionInformation, const QString &dumpFolder,
        const QString &dumpName, bool succeeded) override;
    bool ConnectingToServer(qint32 attempt) override;
    void ConnectedToServer() override;
    void ConnectingToServerFailed() override;
    bool ConnectionLost() override;

    /// A user or server-requested report: the watchdog with the arguments and "--report".
    virtual void SendReport(const QStringList &arguments);
    void SendCrashReport(const QStringList &arguments);

    bool IsWatchdogStarted() const { return m_watchdogStarted; }
    bool IsConnected() const { return m_connected; }

private:
    bool RunCrashGenerationServer(const QStringList &arguments);
    void Trace(void *exceptionInformation);

    Settings m_settings;
    bool m_watchdogStarted = false;
    bool m_connected = false;
    int m_restarts = 0;
    QSharedPointer<ks::diagnost::IExceptionHandler> m_exceptionHandler;
};

} // namespace ks
