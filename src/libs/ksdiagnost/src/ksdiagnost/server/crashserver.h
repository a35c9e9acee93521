#pragma once

#include <memory>

#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include "ksdiagnost/adapters/icrashgenerationserver.h"
#include "ksdiagnost/icrashgenerationserver.h"

#include <ksdiagnost/ksdiagnost_export.h>

class QNetworkAccessManager;

namespace ks::diagnost {

class SendQueue;

/// The crash server: the channel's listener, the idle countdown over what keeps the watchdog
/// busy (clients, reports at work, clean-ups), the pruning of old diagnostic files, and the
/// send queue that makes the reports.
class KSDIAGNOST_EXPORT CrashServer : public ICrashGenerationServer,
                                      public adapters::ICrashGenerationServerCallback
{
    Q_OBJECT

public:
    CrashServer(QNetworkAccessManager *manager, const QString &serverName, const QString &logsPath,
        const QString &cachePath, const QString &crashDatabasePath);
    ~CrashServer() override;

    QString LogsPath() const override { return m_logsPath; }
    qint32 IdleTimeout() const override { return m_idleTimeout; }
    void SetIdleTimeout(qint32 seconds) override;
    quint32 DumpsMaxCount() const override { return m_dumpsMaxCount; }
    void SetDumpsMaxCount(quint32 count) override;
    quint32 DumpsMaxSize() const override { return m_dumpsMaxSize; }
    void SetDumpsMaxSize(quint32 megabytes) override;
    quint32 ArchivesMaxCount() const override { return m_archivesMaxCount; }
    void SetArchivesMaxCount(quint32 count) override;
    quint32 ArchivesMaxSize() const override { return m_archivesMaxSize; }
    void SetArchivesMaxSize(quint32 megabytes) override;
    QString ArchiveWildcards() const override { return m_wildcards; }
    void SetArchiveWildcards(const QString &wildcards) override;
    bool AutoReport() const override;
    void SetAutoReport(bool on) override;
    bool AutoArchivate() const override;
    void SetAutoArchivate(bool on) override;
    bool AutoSend() const override;
    void SetAutoSend(bool on) override;
    bool DeleteFilesAfterSend() const override;
    void SetDeleteFilesAfterSend(bool on) override;
    quint32 SendingTimeout() const override;
    void SetSendingTimeout(quint32 seconds) override;
    quint32 MaxSending() const override;
    void SetMaxSending(quint32 count) override;
    QUrl Url() const override;
    void SetUrl(const QUrl &url) override;
    void RetryCount(quint32 count) override;
    QMap<QString, QString> Headers() const override;
    void SetHeaders(const QMap<QString, QString> &headers) override;
    QString CachePath() const override { return m_cachePath; }
    bool Start() override;
    bool SyncCleanUp() override;
    QFuture<void> AsyncCleanUp() override;
    IReporter *NewReport(
        const IClientInfoPtr &client, const QString &archivePath, QObject *parent) override;

    void ClientConnected(const IClientInfoPtr &client) override;
    void ClientExited(const IClientInfoPtr &client) override;

    /// The channel's adapter (for tests of who may connect).
    adapters::ICrashGenerationServer *Channel() const { return m_channel.get(); }
    SendQueue *Queue() const { return m_queue; }
    /// What keeps the server busy right now.
    quint32 References() const { return m_references; }
    bool IsIdleTimerActive() const { return m_idleTimer.isActive(); }

private slots:
    void AddRef();
    void ReleaseRef();

private:
    void Construct();
    void StartIdleTimer();
    void StopIdleTimer();

    QPointer<QNetworkAccessManager> m_manager;
    std::unique_ptr<adapters::ICrashGenerationServer> m_channel;
    SendQueue *m_queue = nullptr;
    bool m_started = false;
    QTimer m_idleTimer;
    qint32 m_idleTimeout = 60;
    bool m_cleanExit = false; // the client that left last said goodbye
    quint32 m_references = 0;
    quint32 m_dumpsMaxCount = 100;
    quint32 m_dumpsMaxSize = 20;
    quint32 m_archivesMaxCount = 5;
    quint32 m_archivesMaxSize = 100;
    QString m_logsPath;
    QString m_wildcards;
    QString m_cachePath;
    QString m_crashDatabasePath;
};

} // namespace ks::diagnost
