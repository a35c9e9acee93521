/*
 * Keeps a native window as a child of this widget by turning Qt events into calls on
 * NativeWindows(). The constructor attaches the window, event() passes on size and visibility and
 * attaches again when the parent changes or on the first activation, and the destructor hides the
 * window and gives it back. With a handle of 0 no call on the native window is made.
 */
#include "useragent/media/cvideowindow.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>

#include "useragent/media/inativewindows.h"

namespace KUA {

CVideoWindow::CVideoWindow(WId handle, QWidget *parent, QBoxLayout *layout, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_handle(handle)
{
    if (!m_handle)
        return;
    // The native window paints itself: Qt must neither paint nor erase beneath it.
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_UpdatesDisabled);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setUpdatesEnabled(false);
    attach();
    // Last, because adding to a layout and showing can send events that event() answers with
    // native calls.
    putIntoLayout(layout);
}

CVideoWindow::~CVideoWindow()
{
    if (!m_handle)
        return;
    // Hidden before it changes parent, and given back before the QWidget base destroys the window
    // that holds it.
    show_sdl(false);
    detach();
}

void CVideoWindow::putIntoLayout(QBoxLayout *layout)
{
    if (!layout)
        return;
    layout->addWidget(this, 1);
    show();
    activateWindow();
}

QSize CVideoWindow::sizeHint() const
{
    return m_size;
}

void CVideoWindow::attach()
{
    if (!m_handle)
        return;
    // Attached again (a new parent, the first activation): the parent to give the window
    // back to stays the one it had before this widget took it.
    const WId parent = NativeWindows().Parent(m_handle);
    // With old parent 5 and widget id 9, the second attach finds 9, equal to m_attachedTo, and
    // m_oldParent stays 5; a parent of 7 set from outside in between would replace it.
    if (!m_attachedTo || parent != m_attachedTo)
        m_oldParent = parent;
    m_attachedTo = winId();
    NativeWindows().SetParent(m_handle, m_attachedTo);
}

void CVideoWindow::detach()
{
    if (m_handle)
        NativeWindows().SetParent(m_handle, m_oldParent);
}

// m_size keeps its former value when the rectangle cannot be read.
void CVideoWindow::get_size()
{
    NativeRect rect;
    if (m_handle && NativeWindows().Rect(m_handle, &rect))
        m_size = QSize(rect.right - rect.left, rect.bottom - rect.top);
}

void CVideoWindow::set_size()
{
    if (m_handle)
        NativeWindows().SetPosition(m_handle, 0, 0, width(), height());
}

void CVideoWindow::show_sdl(bool show)
{
    if (m_handle)
        NativeWindows().Show(m_handle, show);
}

bool CVideoWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        set_size();
        break;
    case QEvent::Show:
        show_sdl(true);
        setMinimumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        break;
    case QEvent::Hide:
        show_sdl(false);
        break;
    case QEvent::ParentChange:
        // Read first, as both limits use m_size: a 320 by 240 native window fixes the widget at
        // 320 by 240.
        get_size();
        setMinimumSize(m_size);
        setMaximumSize(m_size);
        attach();
        break;
    case QEvent::WindowActivate:
        if (!m_attached) {
            attach();
            m_attached = true;
        }
        break;
    default:
        break;
    }
    // QWidget still gets the event in each case, so its own handling is kept.
    return QWidget::event(event);
}

} // namespace KUA
