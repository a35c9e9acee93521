#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <memory>

#include "kstracker/appmetrica/queuedevent.h"
#include "kstracker/appmetrica/reportbuilder.h"
#include "kstracker/appmetricaconfig.h"
#include "kstracker/appmetricastate.h"
#include "kstracker/itracker.h"
#include "kstracker/trackerfactory.h"

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QSslError;

namespace ks::tracker::appmetrica {

class ReportEncryptor;

/// The analytics tracker: a bounded queue of events that a send timer delivers in encrypted
/// reports, after a start-up exchange that yields the device id and the report host.
/// At most one request is outstanding at a time; everything runs on the owner's thread.
class KSTRACKER_EXPORT AppMetricaTracker : public ITracker
{
    Q_OBJECT

public:
    static constexpr int kQueueLimit = 1000;
    static constexpr int kSendThreshold = 7; // queued events that start a send at once
    static constexpr int kReportLimit = 50; // queued events per report
    static constexpr int kDefaultSendIntervalMs = 20000;
    /// Longest wait between attempts while the service fails; a longer send interval wins.
    static constexpr int kRetryLimitMs = 600000;
    static constexpr int kTransferTimeoutMs = 5000;
    static constexpr qint64 kStartupMaxAgeSecs = 86400;

    /// Reconciles `state` with `config` and hands the result to `callback` before returning.
    AppMetricaTracker(QNetworkAccessManager *manager, const AppMetricaConfig &config,
        const AppMetricaState &state, StateCallback callback, QObject *parent = nullptr);
    ~AppMetricaTracker() override;

    void SendEvent(const Event &event) override;
    void SendScreenView(const ScreenView &screenView) override;
    void Flush() override;
    void FlushAndFinish(int timeoutMs) override;
    void Finish(int timeoutMs) override;
    void SetApplicationInfo(const QString &appName, const QString &appVersion,
        const QString &osType, const QString &osVersion, const QString &cpuArchitecture) override;
    void SetDeviceInfo(const QString &model, const QString &manufacturer) override;
    void SetProductId(const QString &productId) override;
    void SetAbonentId(const QString &abonentId) override;
    void SetDeviceId(const QString &deviceId) override;
    void SetSendInterval(int ms) override;
    bool IsFinishing() const override;

    // For diagnostics and tests.
    int QueuedEventCount() const { return int(m_queue.size()); }
    bool IsDisabled() const { return m_disabled; }

private:
    void SendPending();
    void QueueEvent(QueuedEvent event);
    void QueueStringProfileAttribute(const QString &key, const QString &value);
    void Disable(const QString &reason);
    void FinishIfReady();
    void AbortRequests();
    bool HasStartupData() const;
    bool IsConfigured() const;
    EnvironmentInfo CollectEnvironmentInfo() const;
    void NotifyState();
    void EmitFinished();
    void PrepareRequest(QNetworkRequest &request) const;
    void RefuseSslErrors(const QList<QSslError> &errors);

    void StartStartupRequest();
    void HandleStartupReply(QNetworkReply *reply);
    void ApplyStartupBody(const QByteArray &body, const QByteArray &contentEncoding);
    /// Reports with the stored start-up data, or gives up for good when there are none.
    void ContinueWithoutStartup(const QString &disableReason);

    void StartReportRequest();
    void HandleReportReply(
        QNetworkReply *reply, int count, quint64 lastSequence, const EventNumbering &advanced);
    void FailReport(const QString &logText, const QString &error, const QString &reason);
    /// Doubles the wait before the next attempt, up to the limit.
    void BackOff();
    void ApplySendInterval();

    QNetworkAccessManager *m_manager;
    AppMetricaConfig m_config;
    AppMetricaState m_state;
    StateCallback m_callback;
    std::unique_ptr<ReportEncryptor> m_encryptor;

    QList<QueuedEvent> m_queue; // oldest first
    quint64 m_nextSequence = 0;
    QTimer m_sendTimer;
    int m_sendIntervalMs = kDefaultSendIntervalMs;
    int m_failedAttempts = 0; // since the service last accepted a report
    QPointer<QNetworkReply> m_startupReply;
    QPointer<QNetworkReply> m_reportReply;
    bool m_startupInFlight = false;
    bool m_reportInFlight = false;
    bool m_disabled = false;
    bool m_finishRequested = false;
    bool m_hasFinished = false;
    bool m_sessionEventsSent = false;
    quint32 m_droppedCount = 0;
    qint64 m_sessionStartSecs;
    quint64 m_numberInSession = 0;
    EnvironmentInfo m_environment;
    QHash<QString, QString> m_profileValues;
};

} // namespace ks::tracker::appmetrica
