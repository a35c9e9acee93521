#include "qmlapp/services/tracker.h"

#include "common/logger/logger.h"
#include "libks/tracker/tracker.h"
#include "qmlapp/singletoninstance.h"

KS_LOG_CATEGORY("qmlapp.tracker");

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

void Tracker::sendEvent(const QString &category, const QString &action, const QString &label,
    const QVariant &value, const QVariantMap &customValues)
{
    if (m_sink)
        m_sink(category, action, label, value.toInt());
    else
        ks::tracker::SendEvent(category, action, label, value, customValues);
}

void Tracker::sendEvent(
    const QString &category, const QString &action, const QString &label, const QVariant &value)
{
    sendEvent(category, action, label, value, {});
}

void Tracker::sendEvent(const QString &category, const QString &action, const QString &label)
{
    sendEvent(category, action, label, QVariant(), {});
}

void Tracker::sendEvent(const QString &category, const QString &action)
{
    sendEvent(category, action, QString());
}

void Tracker::sendEvent(const QString &action)
{
    sendEvent(QString(), action, QString());
}

void Tracker::sendStats(const QString &type, const QString &key, const QString &value)
{
    sendStats(type, QJsonObject { { key, value } });
}

void Tracker::sendStats(const QString &type, const QJsonObject &json)
{
    ks::tracker::PushStat(type, json, false);
}

void Tracker::sendCallQuality(const QString &quality, const QString &contextId)
{
    if (contextId.isEmpty()) {
        LOG_DEBUG() << "Tracker: contextId is empty, ignorring";
        return;
    }
    sendStats(QStringLiteral("callQuality"),
        QJsonObject { { QStringLiteral("value"), quality },
            { QStringLiteral("context_id"), contextId.toLongLong() } });
}

void Tracker::sendScreenView(const QString &name, const QVariantMap &customValues)
{
    ks::tracker::SendScreenView(name, customValues);
}

void Tracker::sendScreenView(const QString &name)
{
    sendScreenView(name, {});
}

} // namespace QmlApp
