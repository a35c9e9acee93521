#pragma once

#include <QtCore/QFuture>
#include <QtCore/QObject>

#include <functional>
#include <memory>

#include "kschat/api/objects.h"
#include "kschat/types.h"

namespace ks::chat {
class Client;
}

namespace ks {

/// The chat library's request client as the meeting materials and the chat folders use it:
/// answers come as futures finished on the adapter's thread, updates as a signal there.
class IClientFacade : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Starts or stops the delivery of updates; nothing without a client.
    virtual void Start() { }
    virtual void Stop() { }
    virtual QFuture<std::shared_ptr<ks::chat::api::Object>> Send(
        std::unique_ptr<ks::chat::api::Function> request) = 0;

signals:
    void UpdateReceived(std::shared_ptr<ks::chat::api::Update> update);
};

/// The facade over the request client of the signed-in chat session, taken afresh at each
/// request: a new session's client is subscribed and started on first use.
class ClientAdapter : public IClientFacade
{
    Q_OBJECT

public:
    using SessionSource = std::function<ks::chat::ISessionPtr()>;

    explicit ClientAdapter(SessionSource session, QObject *parent = nullptr);
    ~ClientAdapter() override;

    void Start() override;
    void Stop() override;
    QFuture<std::shared_ptr<ks::chat::api::Object>> Send(
        std::unique_ptr<ks::chat::api::Function> request) override;

private:
    ks::chat::Client *CurrentClient();

    SessionSource m_session;
    // Kept so that the client outlives its subscription.
    // Only which session the updates come from: the adapter must not keep a session alive
    // past the hub that made it (its storage thread would outlive the application).
    QWeakPointer<ks::chat::ISession> m_subscribedSession;
    struct Subscription;
    std::unique_ptr<Subscription> m_subscription;
};

} // namespace ks

Q_DECLARE_METATYPE(std::shared_ptr<ks::chat::api::Update>)
