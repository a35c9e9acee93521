#include "models/calllog/clientadapter.h"

#include <QtCore/QPromise>

#include "kschat/client.h"
#include "kschat/isession.h"

namespace ks {

struct ClientAdapter::Subscription
{
    ks::chat::Client::Subscription updates;
};

ClientAdapter::ClientAdapter(SessionSource session, QObject *parent)
    : IClientFacade(parent)
    , m_session(std::move(session))
{
    qRegisterMetaType<std::shared_ptr<ks::chat::api::Update>>();
}

ClientAdapter::~ClientAdapter()
{
    // Waits for an update handler that is running, so none reaches a dead adapter.
    if (m_subscription)
        m_subscription->updates.Disconnect();
}

ks::chat::Client *ClientAdapter::CurrentClient()
{
    const ks::chat::ISessionPtr session = m_session ? m_session() : nullptr;
    ks::chat::Client *client = session ? session->GetClient() : nullptr;
    if (!client)
        return nullptr;
    if (session != m_subscribedSession) {
        if (m_subscription)
            m_subscription->updates.Disconnect();
        m_subscription = std::make_unique<Subscription>();
        // Updates come on the library's thread: they become queued calls at once.
        m_subscription->updates = client->On([this](std::shared_ptr<ks::chat::api::Update> update) {
            QMetaObject::invokeMethod(
                this, [this, update] { emit UpdateReceived(update); }, Qt::QueuedConnection);
        });
        m_subscribedSession = session;
    }
    client->Start();
    return client;
}

QFuture<std::shared_ptr<ks::chat::api::Object>> ClientAdapter::Send(
    std::unique_ptr<ks::chat::api::Function> request)
{
    auto promise = std::make_shared<QPromise<std::shared_ptr<ks::chat::api::Object>>>();
    auto future = promise->future();
    promise->start();
    ks::chat::Client *client = CurrentClient();
    if (!client || !request) {
        // No session: answered as a failure, as the library answers a client without one.
        auto error = std::make_shared<ks::chat::api::Error>();
        error->code = 401;
        promise->addResult(error);
        promise->finish();
        return future;
    }
    client->Send(std::move(request), [promise](std::shared_ptr<ks::chat::api::Object> answer) {
        promise->addResult(std::move(answer));
        promise->finish();
    });
    return future;
}

} // namespace ks
