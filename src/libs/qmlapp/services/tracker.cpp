#include "services/tracker.h"

#include <QtCore/QPointer>
#include <QtQml/QJSEngine>

namespace QmlApp {

namespace {
QPointer<Tracker> g_qml;
}

Tracker::Tracker(Sink sink, QObject *parent)
    : QObject(parent)
    , m_sink(std::move(sink))
{
}

Tracker *Tracker::create(QQmlEngine *, QJSEngine *)
{
    if (g_qml)
        QJSEngine::setObjectOwnership(g_qml.data(), QJSEngine::CppOwnership);
    return g_qml.data();
}

void Tracker::provideToQml(Tracker *tracker)
{
    g_qml = tracker;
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
