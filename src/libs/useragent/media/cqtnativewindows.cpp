/*
 * Carries out window operations on native handles by first finding a QWindow for the handle,
 * through Foreign, and then calling Qt on it. Where no QWindow can be had, setters do nothing and
 * queries answer 0 or false. NativeWindows gives the implementation in use: the one set by
 * SetNativeWindows, or else a shared Qt one.
 */
#include "useragent/media/cqtnativewindows.h"

#include <QtGui/QGuiApplication>

namespace KUA {

QWindow *CQtNativeWindows::Foreign(WId window)
{
    if (!window || !qGuiApp)
        return nullptr;
    // A window of this process is used as it is.
    for (QWindow *own : QGuiApplication::allWindows()) {
        // handle() is tested first because winId() would create a native window for a QWindow that
        // has none yet.
        if (own->handle() && own->winId() == window)
            return own;
    }
    // The QPointer turns null if the wrapper is deleted, for instance with its parent, and a new
    // one is then made.
    QPointer<QWindow> &foreign = m_windows[window];
    if (!foreign)
        foreign = QWindow::fromWinId(window);
    return foreign;
}

WId CQtNativeWindows::Parent(WId window)
{
    QWindow *foreign = Foreign(window);
    QWindow *parent = foreign ? foreign->parent() : nullptr;
    return parent ? parent->winId() : 0;
}

void CQtNativeWindows::SetParent(WId window, WId parent)
{
    if (QWindow *foreign = Foreign(window))
        foreign->setParent(parent ? Foreign(parent) : nullptr);
}

void CQtNativeWindows::Show(WId window, bool show)
{
    if (QWindow *foreign = Foreign(window))
        foreign->setVisible(show);
}

void CQtNativeWindows::SetPosition(WId window, int x, int y, int width, int height)
{
    if (QWindow *foreign = Foreign(window))
        foreign->setGeometry(x, y, width, height);
}

bool CQtNativeWindows::Rect(WId window, NativeRect *rect)
{
    QWindow *foreign = Foreign(window);
    if (!foreign || !rect)
        return false;
    const QRect geometry = foreign->geometry();
    rect->left = geometry.x();
    rect->top = geometry.y();
    // The right edge is exclusive: x 10 and width 320 give 330, where QRect::right() would give
    // 329.
    rect->right = geometry.x() + geometry.width();
    rect->bottom = geometry.y() + geometry.height();
    return true;
}

namespace {
INativeWindows *s_installed = nullptr;
}

// Null brings back the Qt implementation; what the caller installs is not deleted here.
INativeWindows *SetNativeWindows(INativeWindows *windows)
{
    INativeWindows *previous = s_installed;
    s_installed = windows;
    return previous;
}

INativeWindows &NativeWindows()
{
    // Never destroyed: its foreign windows must not go after the application object.
    static auto *own = new CQtNativeWindows();
    return s_installed ? *s_installed : *own;
}

} // namespace KUA
