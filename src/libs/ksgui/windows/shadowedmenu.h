#pragma once

#include <QtWidgets/QMenu>

#include "ksgui/ksgui_export.h"
#include "ksgui/windows/shadowedwidgetitem.h"

namespace common::gui::ext {

/// A popup menu with a soft drop shadow drawn outside it.
class KSGUI_EXPORT ShadowedMenu : public ShadowedWidgetItem<QMenu>
{
    Q_OBJECT
    Q_PROPERTY(QSize shadowOffset READ GetShadowOffset WRITE SetShadowOffset)
    Q_PROPERTY(double shadowBlurRadius READ GetShadowBlurRadius WRITE SetShadowBlurRadius)
    Q_PROPERTY(QColor shadowColor READ GetShadowColor WRITE SetShadowColor)
public:
    ShadowedMenu(const QString &title, QWidget *parent = nullptr);
    explicit ShadowedMenu(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Init();
};

} // namespace common::gui::ext
