#include "ksgui/gui/ext/widgetactivator.h"

#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

namespace common::gui::ext {

void WidgetActivator::Activate(QWidget *widget, bool forceForeground)
{
    if (!widget)
        return;
    if (forceForeground)
        BringToForeground(widget->window()->windowHandle());
    widget->activateWindow();
    widget->raise();
}

void WidgetActivator::Activate(QWindow *window, bool forceForeground)
{
    if (!window)
        return;
    if (forceForeground)
        BringToForeground(window);
    window->requestActivate();
    window->raise();
}

void WidgetActivator::Show(QWidget *widget)
{
    if (!widget)
        return;
    // A minimised window keeps its maximised flag; it comes back normal all the same.
    if (widget->isMinimized())
        widget->showNormal();
    else if (widget->isMaximized())
        widget->showMaximized();
    else if (widget->isFullScreen())
        widget->showFullScreen();
    else
        widget->showNormal();
}

void WidgetActivator::BringToForeground(QWindow *window)
{
    // Only a window that exists on screen can be put in front; the window manager decides
    // whether to let a background program take the focus, raising first makes it visible.
    if (!window || !window->isVisible())
        return;
    window->raise();
    window->requestActivate();
}

} // namespace common::gui::ext
