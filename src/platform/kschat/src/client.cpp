#include "kschat/client.h"

#include "api/clientcore.h"

#include <QtCore/QThread>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace ks::chat {

struct Client::Subscription::State
{
    // Guards the fields only: the handler runs outside it.
    std::mutex mutex;
    std::condition_variable idle;
    UpdateHandler handler;
    bool connected = true;
    int running = 0; // deliveries in progress
    std::thread::id deliverer; // the client's thread, once it has delivered

    /// Stops deliveries; waits for one in progress unless called from inside a handler.
    void Close()
    {
        UpdateHandler dropped; // freed outside the lock
        std::unique_lock<std::mutex> lock(mutex);
        connected = false;
        dropped = std::move(handler);
        handler = nullptr;
        if (deliverer != std::this_thread::get_id())
            idle.wait(lock, [this] { return running == 0; });
    }
};

Client::Subscription::Subscription() = default;
// Dropping a subscription ends it as Disconnect does: a delivery already running on the
// client's thread must not outlive what its handler refers to.
Client::Subscription::~Subscription()
{
    Disconnect();
}

Client::Subscription::Subscription(Subscription &&other) noexcept = default;

Client::Subscription &Client::Subscription::operator=(Subscription &&other) noexcept
{
    if (this != &other) {
        Disconnect();
        m_state = std::move(other.m_state);
    }
    return *this;
}

void Client::Subscription::Disconnect()
{
    if (m_state)
        m_state->Close();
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
            UpdateHandler handler;
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                if (!state->connected || !state->handler)
                    continue;
                handler = state->handler;
                ++state->running;
                state->deliverer = std::this_thread::get_id();
            }
            handler(update);
            handler = nullptr; // what it holds goes before Disconnect may return
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                --state->running;
            }
            state->idle.notify_all();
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
    std::vector<std::shared_ptr<Subscription::State>> live;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        for (const auto &weak : d->subscriptions) {
            if (auto state = weak.lock())
                live.push_back(std::move(state));
        }
    }
    for (const auto &state : live)
        state->Close();
    Q_ASSERT(QThread::currentThread() != &d->thread);
    d->thread.quit();
    d->thread.wait();
    delete d->core; // its thread has ended: nothing of it runs any more
}

void Client::Start()
{
    {
        std::lock_guard<std::mutex> lock(d->gate->mutex);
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
        std::unique_lock<std::mutex> lock(d->gate->mutex);
        if (!d->gate->started)
            return;
        d->gate->started = false;
        ++d->gate->generation;
        d->gate->WaitIdle(lock); // nothing is called once this returns
    }
    d->Post([core = d->core]() { core->OnStopped(); });
}

bool Client::IsStarted() const
{
    std::lock_guard<std::mutex> lock(d->gate->mutex);
    return d->gate->started;
}

void Client::Send(std::unique_ptr<api::Function> request, ReplyHandler handler)
{
    quint64 generation = 0;
    {
        std::lock_guard<std::mutex> lock(d->gate->mutex);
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
