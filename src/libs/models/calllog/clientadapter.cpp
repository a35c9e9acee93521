#include "models/calllog/clientadapter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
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
    if (session != m_subscribedSession.toStrongRef()) {
        if (m_subscription)
            m_subscription->updates.Disconnect();
        m_subscription = std::make_unique<Subscription>();
        // Updates come on the library's thread: they become queued calls at once.
        QPointer<ClientAdapter> guard(this);
        m_subscription->updates =
            client->On([guard](std::shared_ptr<ks::chat::api::Update> update) {
                // The guard is read only on the GUI thread, where the adapter lives and dies.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [guard, update] {
                        if (guard)
                            emit guard->UpdateReceived(update);
                    },
                    Qt::QueuedConnection);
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
    // The reply is finished on the GUI thread; once the adapter is gone it is dropped with the
    // promise, which cancels the future.
    QPointer<ClientAdapter> guard(this);
    client->Send(
        std::move(request), [guard, promise](std::shared_ptr<ks::chat::api::Object> answer) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [guard, promise, answer] {
                    if (!guard)
                        return;
                    const auto future = promise->future();
                    if (!future.isCanceled() && !future.isFinished())
                        promise->addResult(answer);
                    promise->finish();
                },
                Qt::QueuedConnection);
        });
    return future;
}

void ClientAdapter::Start()
{
    CurrentClient();
}

void ClientAdapter::Stop()
{
    const ks::chat::ISessionPtr session = m_session ? m_session() : nullptr;
    if (ks::chat::Client *client = session ? session->GetClient() : nullptr)
        client->Stop();
}

} // namespace ks
