/*
 * Records tracker events, counts a window's frames and sets the instances that the QML singletons
 * hand out.
 */
#include "standins/standinservices.h"

#include <QtCore/QTimer>
#include <QtQuick/QQuickWindow>

#include "qmlapp/singletoninstance.h"

namespace standins {

void Tracker::sendEvent(const QString &category, const QString &action)
{
    m_events.append(category + QLatin1Char('/') + action);
}

FrameRateMonitor::FrameRateMonitor(QObject *parent)
    : QObject(parent)
{
    auto *timer = new QTimer(this);
    timer->start(1000);
    connect(timer, &QTimer::timeout, this, [this]() {
        // Publishes the past second's count, then starts again from zero: 60 swaps give a
        // frequency of 60.
        m_frequency = m_frames;
        m_frames = 0;
        emit frequencyChanged();
    });
}

void FrameRateMonitor::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    // Otherwise the former window's swaps would still be counted. The QPointer is null if that
    // window was destroyed.
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (window)
        connect(window, &QQuickWindow::frameSwapped, this, [this]() { ++m_frames; });
    emit windowChanged();
}

void registerTypes(Tracker *tracker, UiGlue *glue)
{
    QmlApp::SingletonInstance<Tracker>::set(tracker);
    QmlApp::SingletonInstance<UiGlue>::set(glue);
}

} // namespace standins
