#include "ksgui/windows/widgetmovehandler.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QResizeEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

namespace common::gui::ext {

WidgetMoveHandler::WidgetMoveHandler(QWidget *widget, QWidget *handle)
    : QObject(widget)
    , m_widget(widget)
    , m_handle(handle ? handle : widget)
{
    if (widget)
        widget->installEventFilter(this);
    if (m_handle && m_handle != widget)
        m_handle->installEventFilter(this);
}

bool WidgetMoveHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_widget || !m_handle || watched != m_handle)
        return QObject::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            OnPress(mouse->globalPosition().toPoint(), mouse->position().toPoint());
        break;
    }
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_dragging && (mouse->buttons() & Qt::LeftButton))
            OnMove(mouse->globalPosition().toPoint(), mouse->position().toPoint());
        break;
    }
    case QEvent::MouseButtonDblClick:
        OnDoubleClick();
        break;
    case QEvent::Resize:
        if (m_dragging) {
            auto *resize = static_cast<QResizeEvent *>(event);
            OnHandleResize(resize->oldSize().width(), resize->size().width());
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void WidgetMoveHandler::OnPress(const QPoint &globalPos, const QPoint &pos)
{
    const QRect handleRect(m_handle->mapToGlobal(QPoint(0, 0)), m_handle->size());
    if (!handleRect.contains(globalPos))
        return;
    m_lastGlobalPos = globalPos;
    m_pressPos = pos;
    m_dragging = true;
}

void WidgetMoveHandler::OnMove(const QPoint &globalPos, const QPoint &pos)
{
    const QPoint offset = globalPos - m_lastGlobalPos;
    m_lastGlobalPos = globalPos;
    m_pressPos = pos;

    if (m_widget->isWindow() && m_widget->isMaximized()) {
        m_widget->showNormal();
        return;
    }
    // Where the window system can move the window itself (Wayland allows nothing else),
    // it takes over the rest of the drag.
    if (m_widget->isWindow() && m_widget->windowHandle() &&
        m_widget->windowHandle()->startSystemMove()) {
        m_dragging = false;
        return;
    }
    m_widget->move(m_widget->pos() + offset);
}

void WidgetMoveHandler::OnDoubleClick()
{
    if (!m_widget->isWindow() || !(m_widget->windowFlags() & Qt::WindowMaximizeButtonHint))
        return;
    if (m_widget->isMaximized())
        m_widget->showNormal();
    else
        m_widget->showMaximized();
}

void WidgetMoveHandler::OnHandleResize(int oldWidth, int newWidth)
{
    if (oldWidth <= 0)
        return;
    // Keep the window under the cursor at the same relative horizontal place.
    m_pressPos.setX(m_pressPos.x() * newWidth / oldWidth);
    m_lastGlobalPos = m_widget->mapToGlobal(m_pressPos);
}

} // namespace common::gui::ext
