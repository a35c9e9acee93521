#pragma once

#include <QtCore/QFuture>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include "ksdiagnost/iclientinfo.h"
#include "ksdiagnost/ksdiagnost_export.h"

namespace ks::diagnost {

class IReporter;

/// The watchdog's side of the crash channel and the keeper of the diagnostic files: it
/// announces clients, signals idle when nothing has kept it busy for the idle time-out,
/// prunes old dumps and archives, and makes the report objects through its send queue.
class KSDIAGNOST_EXPORT ICrashGenerationServer : public QObject
{
    Q_OBJECT

public:
    ICrashGenerationServer() = default;
    ~ICrashGenerationServer() override = default;

    virtual QString LogsPath() const = 0;
    /// Seconds without clients, reports or clean-ups before idle; negative: never.
    virtual qint32 IdleTimeout() const = 0;
    virtual void SetIdleTimeout(qint32 seconds) = 0;
    virtual quint32 DumpsMaxCount() const = 0;
    virtual void SetDumpsMaxCount(quint32 count) = 0;
    /// MiB.
    virtual quint32 DumpsMaxSize() const = 0;
    virtual void SetDumpsMaxSize(quint32 megabytes) = 0;
    virtual quint32 ArchivesMaxCount() const = 0;
    virtual void SetArchivesMaxCount(quint32 count) = 0;
    /// MiB.
    virtual quint32 ArchivesMaxSize() const = 0;
    virtual void SetArchivesMaxSize(quint32 megabytes) = 0;
    /// ";"-separated masks of the files a report packs.
    virtual QString ArchiveWildcards() const = 0;
    virtual void SetArchiveWildcards(const QString &wildcards) = 0;
    virtual bool AutoReport() const = 0;
    virtual void SetAutoReport(bool on) = 0;
    virtual bool AutoArchivate() const = 0;
    virtual void SetAutoArchivate(bool on) = 0;
    virtual bool AutoSend() const = 0;
    virtual void SetAutoSend(bool on) = 0;
    virtual bool DeleteFilesAfterSend() const = 0;
    virtual void SetDeleteFilesAfterSend(bool on) = 0;
    /// Seconds between the retries of queued reports.
    virtual quint32 SendingTimeout() const = 0;
    virtual void SetSendingTimeout(quint32 seconds) = 0;
    virtual quint32 MaxSending() const = 0;
    virtual void SetMaxSending(quint32 count) = 0;
    virtual QUrl Url() const = 0;
    virtual void SetUrl(const QUrl &url) = 0;
    /// Sets the upload attempts per report.
    virtual void RetryCount(quint32 count) = 0;
    /// Request headers of every report, also of those resent from the saved queue; give
    /// them (with the URL) before Start, which loads the saved queue.
    virtual QMap<QString, QString> Headers() const = 0;
    virtual void SetHeaders(const QMap<QString, QString> &headers) = 0;
    virtual QString CachePath() const = 0;
    /// Loads the saved queue once, starts the idle countdown and listens on the channel.
    virtual bool Start() = 0;
    /// Prunes on the calling thread; false (and nothing done) before Start.
    virtual bool SyncCleanUp() = 0;
    /// Prunes on Qt's global thread pool; the server stays busy until it is done.
    virtual QFuture<void> AsyncCleanUp() = 0;
    /// A new report object, a QObject child of parent; null without a send queue.
    virtual IReporter *NewReport(
        const IClientInfoPtr &client, const QString &archivePath, QObject *parent) = 0;

signals:
    void clientConnected(const ks::diagnost::IClientInfoPtr &client);
    void clientExited(const ks::diagnost::IClientInfoPtr &client);
    void idle();
};

} // namespace ks::diagnost
