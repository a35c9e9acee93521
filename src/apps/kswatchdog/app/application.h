#pragma once

#include <memory>

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include "app/config.h"
#include "app/tracker.h"
#include "ksdiagnost/iclientinfo.h"
#include "ksgui/app/application.h"

namespace ks::diagnost {
class CrashEnvelopeSender;
class ICrashGenerationServer;
class IReporter;
} // namespace ks::diagnost

namespace ks::watchdog {

class Analytics;
class InstanceMarker;
class ReportStarter;

/// The watchdog program: hosts the crash server beside the client, sends crash, manual and
/// server-requested reports, clears the client's data on request, and quits when idle. A
/// second start hands its request to the running one.
class Application : public common::app::Application
{
    Q_OBJECT

public:
    Application(int &argc, char **argv, TrackerFactory trackerFactory = TrackerFactory());
    ~Application() override;

    int run() override;
    QString GetLangFilePrefix() const override;
    /// Forward the request values and "report" / "crashReport" to the running watchdog.
    virtual int SendReport();
    virtual int SendCrashReport();
    virtual void MakeReport();

    bool StartServer();
    void StartReport(const diagnost::IClientInfoPtr &client, const QString &archivePath);
    /// Deletes the client's data, queues the client's restart and quits. Only the client
    /// program of this installation is started again, whatever program is named.
    void HandleClearingData(const QString &restartFilePath, const QString &restartDirPath,
        const QStringList &restartArguments);
    void SendAppCrashEvent();

    Config &config() { return m_config; }
    /// The client program beside the watchdog.
    static QString ClientProgramPath();

protected slots:
    void OnMessageReceived(const QString &msg) override;

private slots:
    void OnCrashServerClientConnected(const ks::diagnost::IClientInfoPtr &client);
    void OnCrashServerClientExited(const ks::diagnost::IClientInfoPtr &client);
    void OnCrashServerIdle();
    void OnQuit();

private:
    int SendRequest(const QString &request, const char *logLine);
    void OpenSendReport(const QSharedPointer<diagnost::ICrashGenerationServer> &server,
        const diagnost::IClientInfoPtr &client, diagnost::IReporter *report);
    void DumpClientInfo(const diagnost::IClientInfoPtr &client);
    /// The client's crash dumps waiting in the crash-report folder go to the crash-report
    /// service.
    void SendCrashDumps();

    Config m_config;
    QSharedPointer<diagnost::ICrashGenerationServer> m_crashServer;
    bool m_quitOnIdle = false;
    std::unique_ptr<InstanceMarker> m_instanceMarker;
    std::unique_ptr<Analytics> m_analytics;
    ReportStarter *m_reports;
    diagnost::CrashEnvelopeSender *m_envelopes = nullptr;
    // Open send-report dialogs; those still open when the program ends are deleted with it.
    QList<QPointer<QWidget>> m_dialogs;
};

} // namespace ks::watchdog
