#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMultiHash>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QWeakPointer>

#include <functional>
#include <memory>
#include <unordered_map>

#include "webapi/apievents/eventfactory.h"

#include <webapi/kswebapi_export.h>

class QJsonObject;

namespace ChatApi {

/// Turns the events the service pushes into typed events and hands each, synchronously, to the
/// handlers that asked for its code. Events of a code without a factory are dropped.
class KSWEBAPI_EXPORT EventNotifier : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(Event *)>;

    /// One subscriber's codes, in its order, and its handler.
    struct Subscription
    {
        QList<int> types;
        Handler handler;
    };

    explicit EventNotifier(QObject *parent = nullptr);
    ~EventNotifier() override;

    /// The first factory registered for a code stays; later ones are discarded.
    void registerFactory(int type, std::unique_ptr<AbstractEventFactory> factory);

    /// Calls `handler` for every event of the `types` until `context` is destroyed or subscribes
    /// again (which replaces this subscription). A code listed twice calls it twice. The event
    /// pointer is valid only during the call.
    void subscribe(QObject *context, const QList<int> &types, const Handler &handler);

    /// Reads the event, delivers it to the subscribers of its code (the latest subscriber
    /// first) and destroys it. Subscriptions made or ended by a handler take effect from the
    /// next event on.
    void notify(const QJsonObject &event);

private:
    void unsubscribe(QObject *context);
    void forget(const QSharedPointer<Subscription> &subscription);
    void deliver(Event *event) const;

    std::unordered_map<int, std::unique_ptr<AbstractEventFactory>> m_factories;
    QHash<QObject *, QSharedPointer<Subscription>> m_subscriptionsByContext;
    QMultiHash<int, QWeakPointer<Subscription>> m_subscriptionsByType;
};

} // namespace ChatApi
