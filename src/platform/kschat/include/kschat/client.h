#pragma once

#include "kschat/api/objects.h"
#include "kschat/kschat_export.h"

#include <functional>
#include <memory>

namespace ks::chat {

class Service;

/// The request client of the chat service. Replies and updates are delivered on the
/// library's own threads; callers move them to their thread themselves.
class KSCHAT_EXPORT Client
{
public:
    using ReplyHandler = std::function<void(std::shared_ptr<api::Object>)>;
    using UpdateHandler = std::function<void(std::shared_ptr<api::Update>)>;

    /// Keeps an update handler registered until Disconnect (or the client's end).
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

    void Start();
    void Stop();
    bool IsStarted() const;
    /// Calls back once with the reply (an api::Error when the request fails).
    void Send(std::unique_ptr<api::Function> request, ReplyHandler handler);
    Subscription On(UpdateHandler handler);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace ks::chat
