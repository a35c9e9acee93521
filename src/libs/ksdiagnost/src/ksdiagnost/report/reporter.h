#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>

#include "ksdiagnost/ireporter.h"

#include <ksdiagnost/ksdiagnost_export.h>

class QAbstractState;
class QNetworkAccessManager;
class QStateMachine;
class QTimer;

namespace ks::diagnost {

class Archiver;
class ISender;

/// A report driven by a state machine: WAIT, SYSINFO (description and comment), ARCHIVATING,
/// READY, SENDING and the final state; a failed upload goes back to WAIT for a doubled wait.
/// Made by the send queue only.
class KSDIAGNOST_EXPORT Reporter : public IReporter
{
    Q_OBJECT

public:
    /// Waits longer than a timer can express (in seconds) are parked: the report then waits
    /// until its retry timeout is set to something shorter, or it is aborted.
    static constexpr quint32 kLongestWaitSeconds = 2147483;

    Reporter(QNetworkAccessManager *manager, const IClientInfoPtr &client,
        const QString &reportPath, const QString &archivePath, const QString &secondPath,
        const QString &thirdPath, QObject *parent = nullptr);
    ~Reporter() override;

    qint64 Id() const override { return m_id; }
    IClientInfoPtr ClientInfo() const override { return m_client; }
    QString ReportPath() const override { return m_reportPath; }
    QString ArchivePath() const override { return m_archivePath; }
    void SetArchivePath(const QString &path) override;
    QString ArchiveWildcards() const override { return m_wildcards; }
    void SetArchiveWildcards(const QString &wildcards) override;
    bool AutoReport() const override { return m_autoReport; }
    void SetAutoReport(bool on) override { m_autoReport = on; }
    bool AutoArchivate() const override { return m_autoArchivate; }
    void SetAutoArchivate(bool on) override { m_autoArchivate = on; }
    bool AutoSend() const override { return m_autoSend; }
    void SetAutoSend(bool on) override { m_autoSend = on; }
    bool AutoDelete() const override { return m_autoDelete; }
    void SetAutoDelete(bool on) override { m_autoDelete = on; }
    bool DeleteFilesAfterSend() const override { return m_deleteFilesAfterSend; }
    void SetDeleteFilesAfterSend(bool on) override { m_deleteFilesAfterSend = on; }
    quint32 RetryTimeout() const override { return m_retryTimeout; }
    void SetRetryTimeout(quint32 seconds) override;
    QMap<QString, QString> UserInfo() const override { return m_userInfo; }
    void SetUserInfo(const QMap<QString, QString> &userInfo) override { m_userInfo = userInfo; }
    QUrl Url() const override { return m_url; }
    void SetUrl(const QUrl &url) override { m_url = url; }
    void SetRetryCount(quint32 count) override { m_retryCount = count; }
    quint32 RetryCount() const override { return m_retryCount; }
    void SetHeaders(const QMap<QString, QString> &headers) override { m_headers = headers; }
    QMap<QString, QString> Headers() const override { return m_headers; }
    bool Start() override;
    bool Send() override;
    bool Abort() override;

    /// Whether a retry wait is pending with a running timer (false while parked).
    bool IsWaitTimerRunning() const;

signals:
    void start();
    void sysinfoComplete();
    void send();
    void abort();
    void doStart();
    void doSend();
    void doAbort();

private slots:
    void OnSend();
    void OnFail(const QString &filePath, int result, const QString &errorDescr);
    void OnArchiverFinished(int result);
    void OnSenderProgress(qint64 current, qint64 total);
    void OnSenderFinished(const QString &result);
    void OnSenderFailed(int error, const QString &errorDesc);

private:
    void BuildStateMachine();
    void EnterSysinfo();
    void EnterArchivating();
    void ExitArchivating();
    void EnterReady();
    void EnterSending();
    void ExitSending();
    void ExitWait();
    void MachineFinished();
    void CreateReport();
    void CreateComment();
    /// Starts the retry timer for the current retry timeout, unless that is too long.
    void StartRetryTimer();
    /// Lets go of the uploader; abortUpload stops a transfer still under way.
    void DropSender(bool abortUpload);

    qint64 m_id;
    IClientInfoPtr m_client;
    QMap<QString, QString> m_userInfo;
    QUrl m_url;
    QPointer<QNetworkAccessManager> m_manager;
    QPointer<Archiver> m_archiver;
    QPointer<ISender> m_sender;
    QPointer<QTimer> m_retryTimer;
    quint32 m_retryTimeout = 60;
    quint32 m_retryCount = 64;
    quint32 m_failedAttempts = 0;
    bool m_sendActivated = false;
    QString m_reportPath;
    QString m_basePath;
    QString m_archivePath;
    QString m_wildcards;
    bool m_autoReport = true;
    bool m_autoArchivate = true;
    bool m_autoSend = true;
    bool m_autoDelete = false;
    bool m_deleteFilesAfterSend = false;
    qint32 m_resultCode = 0;
    QString m_secondPath;
    QString m_thirdPath;
    QMap<QString, QString> m_headers;
    QStateMachine *m_machine = nullptr;
    QList<QAbstractState *> m_states;
};

} // namespace ks::diagnost
