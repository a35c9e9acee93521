#pragma once

#include "ksgui/windows/shadowedmenu.h"

namespace common::gui::ext {

/// A shadowed menu that gives its widget actions the same hover and selection background
/// as plain items.
class KSGUI_EXPORT WidgetActionsMenu : public ShadowedMenu
{
    Q_OBJECT
public:
    WidgetActionsMenu(const QString &title, QWidget *parent = nullptr);
    explicit WidgetActionsMenu(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace common::gui::ext
