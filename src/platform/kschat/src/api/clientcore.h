#pragma once

#include "kschat/client.h"
#include "kschat/service.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace ks::chat::api {

class FileDownloads;

/// What the client and its worker share. Callbacks run outside the mutex; Stop (which
/// closes the gate) waits for one that is running on the client's thread, unless it is called
/// from inside that callback, so that nothing is called once it returns.
struct ClientGate
{
    std::mutex mutex;
    std::condition_variable idle;
    bool started = false;
    quint64 generation = 0; // moves on at every Start and Stop
    int running = 0; // callbacks in progress
    std::thread::id worker; // the thread the callbacks run on
    std::function<void(const std::shared_ptr<Update> &)> deliver; // to the subscribers

    /// Runs callback (outside the lock) when open() holds under the lock.
    template<typename Open, typename Callback>
    void Run(Open open, Callback callback)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!open())
                return;
            ++running;
            worker = std::this_thread::get_id();
        }
        callback();
        {
            std::lock_guard<std::mutex> lock(mutex);
            --running;
        }
        idle.notify_all();
    }

    /// With the lock held: waits until no callback runs, except when called from one.
    void WaitIdle(std::unique_lock<std::mutex> &lock)
    {
        if (worker != std::this_thread::get_id())
            idle.wait(lock, [this] { return running == 0; });
    }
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
