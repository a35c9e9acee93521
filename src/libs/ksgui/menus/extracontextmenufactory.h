#pragma once

#include <QtCore/QPoint>

#include "ksgui/ksgui_export.h"

class QMenu;
class QWidget;

namespace common::gui::ext {

/// Creates the copy context menus of labels and text edits that ask for a custom context menu.
class KSGUI_EXPORT ExtraContextMenuFactory
{
public:
    /// A new menu for the widget (or for the text edit whose viewport it is) that the caller
    /// shows and deletes; null when the widget gets none. `position` is in widget coordinates.
    static QMenu *Create(QWidget *widget, const QPoint &position);
};

} // namespace common::gui::ext
