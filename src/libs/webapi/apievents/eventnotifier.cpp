#include "webapi/apievents/eventnotifier.h"

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>

namespace ChatApi {

EventNotifier::EventNotifier(QObject *parent)
    : QObject(parent)
{
}

EventNotifier::~EventNotifier() = default;

void EventNotifier::registerFactory(int type, std::unique_ptr<AbstractEventFactory> factory)
{
    m_factories.try_emplace(type, std::move(factory));
}

void EventNotifier::subscribe(QObject *context, const QList<int> &types, const Handler &handler)
{
    auto subscription = QSharedPointer<Subscription>::create(Subscription { types, handler });
    // The context's earlier subscription ends here; its references would only ever be skipped.
    if (const auto earlier = m_subscriptionsByContext.value(context))
        forget(earlier);
    m_subscriptionsByContext.insert(context, subscription);
    if (context)
        connect(
            context, &QObject::destroyed, this, &EventNotifier::unsubscribe, Qt::UniqueConnection);
    for (const int type : types)
        m_subscriptionsByType.insert(type, subscription.toWeakRef());
}

void EventNotifier::notify(const QJsonObject &event)
{
    // A code sent as a JSON number is not the service's form and reads as 0, like no code.
    const int type = event.value(QLatin1String("type")).toString().toInt(nullptr, 10);
    const auto factory = m_factories.find(type);
    if (factory == m_factories.end() || !factory->second)
        return;
    const std::unique_ptr<Event> typed = factory->second->create(event);
    if (typed)
        deliver(typed.get());
}

void EventNotifier::deliver(Event *event) const
{
    // A copy: handlers may subscribe, end subscriptions or even destroy this notifier.
    const QList<QWeakPointer<Subscription>> references =
        m_subscriptionsByType.values(event->type());
    for (const QWeakPointer<Subscription> &reference : references) {
        // Held strongly for the call, so a handler that replaces its own subscription runs on.
        const QSharedPointer<Subscription> subscription = reference.toStrongRef();
        if (subscription && subscription->handler)
            subscription->handler(event);
    }
}

void EventNotifier::unsubscribe(QObject *context)
{
    if (!context)
        return;
    const auto subscription = m_subscriptionsByContext.take(context);
    if (subscription)
        forget(subscription);
}

void EventNotifier::forget(const QSharedPointer<Subscription> &subscription)
{
    for (const int type : std::as_const(subscription->types)) {
        auto it = m_subscriptionsByType.find(type);
        while (it != m_subscriptionsByType.end() && it.key() == type) {
            if (it.value() == subscription)
                it = m_subscriptionsByType.erase(it);
            else
                ++it;
        }
    }
}

} // namespace ChatApi
