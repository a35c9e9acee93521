/*
 * Counts the window's swapped frames and publishes the count on each tick of a one-second timer.
 */
#include "qmlapp/services/frameratemonitor.h"

#include <QtCore/QTimer>

namespace QmlApp {

FrameRateMonitor::FrameRateMonitor(QObject *parent)
    : QObject(parent)
{
    auto *timer = new QTimer(this);
    timer->start(1000);
    connect(timer, &QTimer::timeout, this, [this]() {
        m_frequency = m_frames;
        m_frames = 0;
        emit frequencyChanged();
    });
}

void FrameRateMonitor::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    // Frames of the former window would otherwise be added to the count.
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    // The signal can come from the render thread; with this object as context, the count changes
    // in its own thread.
    if (window)
        connect(window, &QQuickWindow::frameSwapped, this, [this]() { ++m_frames; });
    emit windowChanged();
}

} // namespace QmlApp
