/*
 * Tracks the cursor's global position for a window and signals when it changes. While active it
 * samples on swapped frames, on a screen change and once a second, the timer covering times when
 * no frames are drawn.
 */
#include "qmlapp/services/cursorwrapper.h"

#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QScreen>
#include <QtQuick/QQuickWindow>

namespace QmlApp {

CursorWrapper::CursorWrapper(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &CursorWrapper::updatePosition);
}

void CursorWrapper::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    if (active)
        m_timer->start();
    else
        m_timer->stop();
    Rewire();
    updatePosition();
    emit activeChanged();
}

void CursorWrapper::setWindow(QQuickWindow *window)
{
    // Rewire() sees just the new window, so the old one is disconnected here.
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    Rewire();
    updatePosition();
}

void CursorWrapper::Rewire()
{
    if (!m_window)
        return;
    // Cleared first, so repeated calls never leave a signal connected twice.
    disconnect(m_window, nullptr, this, nullptr);
    if (!m_active)
        return;
    connect(m_window, &QQuickWindow::frameSwapped, this, &CursorWrapper::updatePosition);
    connect(m_window, &QWindow::screenChanged, this, &CursorWrapper::updatePosition);
}

void CursorWrapper::updatePosition()
{
    // Without a window the position reads (-1, -1).
    QPoint position(-1, -1);
    if (m_window) {
        QScreen *screen = m_window->screen();
        position = screen ? QCursor::pos(screen) : QCursor::pos();
    }
    if (position == m_position)
        return;
    m_position = position;
    emit posChanged();
}

} // namespace QmlApp
