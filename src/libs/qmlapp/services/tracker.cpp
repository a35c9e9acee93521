#include "services/tracker.h"

#include "qmlapp/singletoninstance.h"

namespace QmlApp {

Tracker::Tracker(Sink sink, QObject *parent)
    : QObject(parent)
    , m_sink(std::move(sink))
{
}

Tracker *Tracker::create(QQmlEngine *, QJSEngine *js)
{
    return SingletonInstance<Tracker>::create(js, "Tracker");
}

void Tracker::provideToQml(Tracker *tracker)
{
    SingletonInstance<Tracker>::set(tracker);
}

void Tracker::sendEvent(
    const QString &category, const QString &action, const QString &label, int value)
{
    if (m_sink)
        m_sink(category, action, label, value);
}

void Tracker::sendEvent(const QString &category, const QString &action)
{
    sendEvent(category, action, QString(), 0);
}

void Tracker::sendEvent(const QString &action)
{
    sendEvent(QString(), action, QString(), 0);
}

} // namespace QmlApp
