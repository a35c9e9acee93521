#include "kschat/client.h"

#include "api/clientcore.h"

#include <QtCore/QThread>

#include <mutex>
#include <vector>

namespace ks::chat {

struct Client::Subscription::State
{
    // Recursive: a handler may disconnect its own subscription while it is being called.
    std::recursive_mutex mutex;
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
    std::lock_guard<std::recursive_mutex> lock(m_state->mutex);
    m_state->connected = false;
    m_state->handler = nullptr;
}

bool Client::Subscription::IsConnected() const
{
    if (!m_state)
        return false;
    std::lock_guard<std::recursive_mutex> lock(m_state->mutex);
    return m_state->connected;
}

struct Client::Private
{
    std::shared_ptr<api::ClientGate> gate = std::make_shared<api::ClientGate>();
    std::mutex mutex; // guards subscriptions
    std::vector<std::weak_ptr<Subscription::State>> subscriptions;
    QThread thread;
    api::ClientCore *core = nullptr;

    void Deliver(const std::shared_ptr<api::Update> &update)
    {
        std::vector<std::shared_ptr<Subscription::State>> live;
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto end = std::remove_if(subscriptions.begin(), subscriptions.end(),
                [](const auto &weak) { return weak.expired(); });
            subscriptions.erase(end, subscriptions.end());
            for (const auto &weak : subscriptions) {
                if (auto state = weak.lock())
                    live.push_back(std::move(state));
            }
        }
        for (const auto &state : live) {
            std::lock_guard<std::recursive_mutex> lock(state->mutex);
            if (state->connected && state->handler)
                state->handler(update);
        }
    }

    template<typename Functor>
    void Post(Functor functor)
    {
        QMetaObject::invokeMethod(core, std::move(functor), Qt::QueuedConnection);
    }
};

Client::Client(Service *service)
    : d(std::make_unique<Private>())
{
    d->gate->deliver = [d = d.get()](
                           const std::shared_ptr<api::Update> &update) { d->Deliver(update); };
    d->core = new api::ClientCore(service, d->gate);
    d->thread.setObjectName(QStringLiteral("kschat-client"));
    d->core->moveToThread(&d->thread);
    d->thread.start();
}

Client::~Client()
{
    Stop();
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        for (const auto &weak : d->subscriptions) {
            if (auto state = weak.lock()) {
                std::lock_guard<std::recursive_mutex> stateLock(state->mutex);
                state->connected = false;
                state->handler = nullptr;
            }
        }
    }
    Q_ASSERT(QThread::currentThread() != &d->thread);
    d->thread.quit();
    d->thread.wait();
    delete d->core; // its thread has ended: nothing of it runs any more
}

void Client::Start()
{
    {
        std::lock_guard<std::recursive_mutex> lock(d->gate->mutex);
        if (d->gate->started)
            return;
        d->gate->started = true;
        ++d->gate->generation;
    }
    d->Post([core = d->core]() { core->OnStarted(); });
}

void Client::Stop()
{
    {
        std::lock_guard<std::recursive_mutex> lock(d->gate->mutex);
        if (!d->gate->started)
            return;
        d->gate->started = false;
        ++d->gate->generation;
    }
    d->Post([core = d->core]() { core->OnStopped(); });
}

bool Client::IsStarted() const
{
    std::lock_guard<std::recursive_mutex> lock(d->gate->mutex);
    return d->gate->started;
}

void Client::Send(std::unique_ptr<api::Function> request, ReplyHandler handler)
{
    quint64 generation = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(d->gate->mutex);
        generation = d->gate->generation;
    }
    std::shared_ptr<api::Function> shared(std::move(request));
    d->Post([core = d->core, generation, shared, handler = std::move(handler)]() {
        core->Submit(generation, shared, handler);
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

void Client::SetConnection(const QString &token, const QString &account)
{
    d->Post([core = d->core, token, account]() { core->SetConnection(token, account); });
}

void Client::SetDownloadFolder(const QString &folder)
{
    d->Post([core = d->core, folder]() { core->SetDownloadFolder(folder); });
}

} // namespace ks::chat
