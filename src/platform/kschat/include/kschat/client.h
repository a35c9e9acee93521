#pragma once

#include "kschat/api/objects.h"
#include "kschat/kschat_export.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

namespace ks::chat {

class Service;

/// The request client of the chat service. Replies and updates are delivered on the
/// library's own thread with no lock of the client held; callers move them to their thread
/// themselves (a queued signal). While a reply or update handler runs, Stop, Disconnect and
/// the destructor called from another thread wait for it (from inside a handler they return
/// at once); do not destroy the client from inside one of its handlers.
class KSCHAT_EXPORT Client
{
public:
    using ReplyHandler = std::function<void(std::shared_ptr<api::Object>)>;
    using UpdateHandler = std::function<void(std::shared_ptr<api::Update>)>;

    /// Keeps an update handler registered until Disconnect, its own end or the client's end.
    class KSCHAT_EXPORT Subscription
    {
    public:
        Subscription();
        ~Subscription();
        Subscription(Subscription &&other) noexcept;
        Subscription &operator=(Subscription &&other) noexcept;
        Subscription(const Subscription &) = delete;
        Subscription &operator=(const Subscription &) = delete;

        /// No update reaches the handler once this returns.
        void Disconnect();
        bool IsConnected() const;

    private:
        friend class Client;
        struct State;
        std::shared_ptr<State> m_state;
    };

    explicit Client(Service *service);
    ~Client();
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    /// Starts delivering; the account's folders then arrive as one folders-added update.
    void Start();
    /// No reply or update is delivered once this returns; requests still waiting are
    /// dropped unanswered and running downloads end.
    void Stop();
    bool IsStarted() const;
    /// Calls back once with the reply (an api::Error when the request fails); a client that
    /// is not started answers with error 503.
    void Send(std::unique_ptr<api::Function> request, ReplyHandler handler);
    Subscription On(UpdateHandler handler);

    /// The connection the session signed in with (an empty token: offline). Requests go out
    /// with the token; the account's updates reach the subscribers.
    void SetConnection(const QString &token, const QString &account);
    /// Where downloaded files are written (default: the application's data folder).
    void SetDownloadFolder(const QString &folder);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace ks::chat
