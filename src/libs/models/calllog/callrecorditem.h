#pragma once

#include <QtCore/QFuture>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

#include "kschat/api/objects.h"
#include "kschat/types.h"
#include "models/calllog/clientadapter.h"

namespace ks {

/// Where meeting materials tell the user about finished downloads, failures and ready
/// documents.
class ICallRecordNotifier
{
public:
    enum Kind { Info = 0, Error = 1 };

    virtual ~ICallRecordNotifier() = default;
    virtual void Notify(int kind, const QString &message, const QString &title) = 0;
};

/// What the meeting materials use of the running client; every part may be empty.
struct MeetingServices
{
    QPointer<IClientFacade> client;
    ICallRecordNotifier *notifier = nullptr;
    /// Opens a file with the desktop's default application.
    std::function<void(const QString &path)> openFile;
    /// Shows a file in the file manager.
    std::function<void(const QString &path)> showInFolder;
    /// The folder the chat library downloads into.
    std::function<QString()> downloadFolder;
    /// The chat profile's permissions; null without a session.
    std::function<ks::chat::IPermissionsPtr()> permissions;

    void Notify(int kind, const QString &message, const QString &title) const
    {
        if (notifier)
            notifier->Notify(kind, message, title);
    }
};

using MeetingServicesPtr = QSharedPointer<const MeetingServices>;

/// One material of a meeting recording (the video, its transcription or its summary) as a
/// line of the call-history card: its state from the record information, the availability
/// answers and the download's file updates, and the one action a click runs.
class CallRecordItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isVcsRecord READ isVcsRecord CONSTANT)
    Q_PROPERTY(bool isTranscription READ isTranscription CONSTANT)
    Q_PROPERTY(bool isSummary READ isSummary CONSTANT)
    Q_PROPERTY(bool isWaiting READ isWaiting NOTIFY Changed)
    Q_PROPERTY(bool isProcessing READ isProcessing NOTIFY Changed)
    Q_PROPERTY(bool isFailed READ isFailed NOTIFY Changed)
    Q_PROPERTY(bool isExpired READ isExpired NOTIFY Changed)
    Q_PROPERTY(bool isDownloadable READ isDownloadable NOTIFY Changed)
    Q_PROPERTY(bool isDownloading READ isDownloading NOTIFY Changed)
    Q_PROPERTY(bool isReadyToOpen READ isReadyToOpen NOTIFY Changed)
    Q_PROPERTY(bool isRequestAction READ isRequestAction NOTIFY Changed)
    Q_PROPERTY(bool isActionEnabled READ isActionEnabled NOTIFY Changed)
    Q_PROPERTY(bool requestedByUser READ RequestedByUser NOTIFY Changed)
    Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY Changed)
    Q_PROPERTY(QString text READ Text NOTIFY Changed)
    Q_PROPERTY(QString extendedText READ ExtendedText NOTIFY Changed)

public:
    enum Kind : quint32 { VideoKind = 0, TranscriptionKind = 1, SummaryKind = 2 };
    enum class Status { RequestAction, Processing, Downloadable, ProcessingFailed, Expired };
    enum class State { Waiting, InStatus, Downloading, Ready, DownloadFailed };

    CallRecordItem(quint32 kind, const QString &recordId, MeetingServicesPtr services);

    virtual QString Text() const = 0;
    virtual QString ExtendedText() const = 0;
    virtual void Retry() = 0;
    virtual void Download() = 0;
    virtual void Cancel() = 0;
    virtual void RequestAction() { }
    virtual bool RequestedByUser() const { return false; }

    /// The QML actions; each refuses while the action is disabled.
    Q_INVOKABLE void download();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void open();
    Q_INVOKABLE void requestAction();

    bool isVcsRecord() const { return m_kind == VideoKind; }
    bool isTranscription() const { return m_kind == TranscriptionKind; }
    bool isSummary() const { return m_kind == SummaryKind; }
    bool isWaiting() const { return m_state == State::Waiting; }
    bool isProcessing() const { return InStatus(Status::Processing); }
    bool isFailed() const
    {
        return m_state == State::DownloadFailed || InStatus(Status::ProcessingFailed);
    }
    bool isExpired() const { return InStatus(Status::Expired); }
    bool isDownloadable() const { return InStatus(Status::Downloadable); }
    bool isDownloading() const { return m_state == State::Downloading; }
    bool isReadyToOpen() const { return m_state == State::Ready; }
    bool isRequestAction() const { return InStatus(Status::RequestAction); }
    bool isActionEnabled() const { return m_actionEnabled; }
    double downloadProgress() const;

    quint32 kind() const { return m_kind; }
    QString recordId() const { return m_recordId; }
    std::optional<qint64> fileId() const { return m_fileId; }
    quint64 size() const { return m_size; }
    State state() const { return m_state; }
    Status status() const { return m_status; }
    /// The local file while Ready.
    QString path() const { return m_path; }

    /// The record's dispatch of every chat-client update; acts on its own file's only.
    void OnUpdate(const std::shared_ptr<ks::chat::api::Update> &update);

    /// The size written as people read it: "1.5 Кб".
    static QString FormatSize(quint64 bytes);

signals:
    void Changed();
    void ActionRequested();

protected:
    void OnMeetingEnded();
    void SetStatus(Status status);
    void SetDownloading(quint64 total, quint64 received);
    void SetReady(const QString &path);
    void SetDownloadFailed();
    void StartDownload();
    void CancelDownload();
    void SetActionEnabled(bool enabled);
    /// Stores the size; true when it changed (and Changed was emitted).
    bool StoreSize(quint64 size);
    quint64 Received() const { return m_received; }
    quint64 Total() const { return m_total; }
    const MeetingServices &services() const { return *m_services; }

    /// Asks the service whether the material's file exists (request of the kind's class).
    template<class Request>
    void FetchFileAvailability()
    {
        auto request = std::make_unique<Request>();
        SendAvailability(std::move(request));
    }

    /// The material's file name, made from the recording's start.
    virtual QString FileName() const = 0;
    /// The file's suffix Open accepts.
    virtual QString Suffix() const = 0;
    /// Hooks of the kinds around the shared handling.
    virtual void OnFileReadyAnswer() { }
    virtual void OnFileDownloadableAnswer() { }
    virtual void OnUnusableAnswer() { }
    virtual void OnDownloadCompleted(bool wasReady);
    virtual void OnDownloadFailed() { }

private:
    bool InStatus(Status status) const { return m_state == State::InStatus && m_status == status; }
    void SendAvailability(std::unique_ptr<ks::chat::api::GetVcsRecordFile> request);
    void OnAvailability(const std::shared_ptr<ks::chat::api::Object> &answer);
    QString RenameDownloaded(const QString &path) const;

    const quint32 m_kind;
    QString m_recordId;
    std::optional<qint64> m_fileId;
    quint64 m_size = 0;
    bool m_actionEnabled = true;
    State m_state = State::Waiting;
    Status m_status = Status::RequestAction;
    quint64 m_total = 0;
    quint64 m_received = 0;
    QString m_path;
    MeetingServicesPtr m_services;
};

} // namespace ks
