#pragma once

#include "kschat/client.h"
#include "kschat/service.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <memory>
#include <mutex>

namespace ks::chat::api {

class FileDownloads;

/// What the client and its worker share. A callback runs with the mutex held, so Stop (which
/// takes it) returns only when no callback runs and none follows.
struct ClientGate
{
    std::recursive_mutex mutex;
    bool started = false;
    quint64 generation = 0; // moves on at every Start and Stop
    std::function<void(const std::shared_ptr<Update> &)> deliver; // to the subscribers
};

/// The worker of a Client on the client's own thread: sends requests to the service, turns
/// the answers into reply objects and the account's pushes into updates, and runs the
/// downloads. Every member is used on that thread only.
class ClientCore final : public QObject
{
    Q_OBJECT

public:
    using Done = std::function<void(const ServiceReply &)>;
    using Reply = std::function<void(std::shared_ptr<Object>)>;

    ClientCore(Service *service, std::shared_ptr<ClientGate> gate);
    ~ClientCore() override;

    void Submit(
        quint64 generation, std::shared_ptr<Function> request, Client::ReplyHandler handler);
    void SetConnection(const QString &token, const QString &account);
    void SetDownloadFolder(const QString &folder);
    /// After Start: the account's folders as one folders-added update.
    void OnStarted();
    /// After Stop: forgets the waiting handlers and ends the downloads.
    void OnStopped();

    // For the downloads
    void Call(const QString &method, const QJsonObject &params, Done done);
    void Publish(const std::shared_ptr<Update> &update);
    QString DownloadFolder() const;

private:
    struct Pending
    {
        quint64 generation = 0;
        Client::ReplyHandler handler;
    };

    void Dispatch(const std::shared_ptr<Function> &request, const Reply &reply);
    void SendFolderRequest(
        const QString &method, const QJsonObject &params, quint8 type, const Reply &reply);
    void SendRecordRequest(const GetVcsRecordFile &request, int kind, const Reply &reply);
    void Finish(quint64 id, std::shared_ptr<Object> object);
    void FetchFolders();
    void OnPushed(const QString &account, const QJsonObject &update);
    void OnConnectionLost(const QString &token);

    QPointer<Service> m_service;
    bool m_hasService = false;
    std::shared_ptr<ClientGate> m_gate;
    QString m_token;
    QString m_account;
    QString m_downloadFolder;
    bool m_started = false;
    QHash<quint64, Pending> m_pending;
    quint64 m_lastId = 0;
    std::unique_ptr<FileDownloads> m_downloads;
};

} // namespace ks::chat::api
