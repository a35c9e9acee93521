#pragma once

#include "ksgui/ksgui_export.h"

class QWidget;
class QWindow;

namespace common::gui::ext {

/// Shows a window and brings it to the front.
class KSGUI_EXPORT WidgetActivator
{
public:
    /// Activates and raises the widget's window; with forceForeground it first asks the
    /// window system to put the window in front of other programs' windows.
    static void Activate(QWidget *widget, bool forceForeground);
    static void Activate(QWindow *window, bool forceForeground);
    /// Shows the window maximised or full-screen as it was, otherwise normal (a minimised
    /// window is restored to normal).
    static void Show(QWidget *widget);

private:
    static void BringToForeground(QWindow *window);
};

} // namespace common::gui::ext
