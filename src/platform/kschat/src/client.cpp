#include "kschat/client.h"

#include "common/logger/logger.h"

#include <QtCore/QThreadPool>

#include <atomic>
#include <mutex>
#include <vector>

KS_LOG_CATEGORY("chat.client");

namespace ks::chat {

struct Client::Subscription::State
{
    std::mutex mutex;
    UpdateHandler handler;
    bool connected = true;
};

Client::Subscription::Subscription() = default;
Client::Subscription::~Subscription() = default;
Client::Subscription::Subscription(Subscription &&other) noexcept = default;
Client::Subscription &Client::Subscription::operator=(Subscription &&other) noexcept = default;

void Client::Subscription::Disconnect()
{
    if (!m_state)
        return;
    // Taking the lock waits for a delivery in progress, so none follows this call.
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->connected = false;
    m_state->handler = nullptr;
}

bool Client::Subscription::IsConnected() const
{
    if (!m_state)
        return false;
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->connected;
}

struct Client::Private
{
    Service *service = nullptr;
    std::atomic<bool> started { false };
    std::mutex mutex;
    std::vector<std::weak_ptr<Subscription::State>> subscriptions;
};

Client::Client(Service *service)
    : d(std::make_unique<Private>())
{
    d->service = service;
}

Client::~Client()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    for (const auto &weak : d->subscriptions) {
        if (auto state = weak.lock()) {
            std::lock_guard<std::mutex> stateLock(state->mutex);
            state->connected = false;
            state->handler = nullptr;
        }
    }
}

void Client::Start()
{
    d->started = true;
}

void Client::Stop()
{
    d->started = false;
}

bool Client::IsStarted() const
{
    return d->started;
}

void Client::Send(std::unique_ptr<api::Function> request, ReplyHandler handler)
{
    // The request transport is not built yet: every request is refused on a library thread.
    const int type = request ? request->Type() : 0;
    LOG_DEBUG() << "request of type" << type << "refused: not available";
    if (!handler)
        return;
    QThreadPool::globalInstance()->start([handler = std::move(handler), type]() {
        auto error = std::make_shared<api::Error>();
        error->code = 501;
        error->message = "request type " + std::to_string(type) + " is not available";
        handler(error);
    });
}

Client::Subscription Client::On(UpdateHandler handler)
{
    Subscription subscription;
    subscription.m_state = std::make_shared<Subscription::State>();
    subscription.m_state->handler = std::move(handler);
    std::lock_guard<std::mutex> lock(d->mutex);
    d->subscriptions.push_back(subscription.m_state);
    return subscription;
}

} // namespace ks::chat
