#pragma once

#include <QtWidgets/QWidget>

#include "ksgui/ksgui_export.h"
#include "ksgui/windows/shadowedwidgetitem.h"

namespace common::gui::ext {

/// A QWidget with a drop shadow whose parameters style sheets can set
/// ("qproperty-shadowBlurRadius" and the like).
class KSGUI_EXPORT ShadowedWidget : public ShadowedWidgetItem<QWidget>
{
    Q_OBJECT
    Q_PROPERTY(QSize shadowOffset READ GetShadowOffset WRITE SetShadowOffset)
    Q_PROPERTY(double shadowBlurRadius READ GetShadowBlurRadius WRITE SetShadowBlurRadius)
    Q_PROPERTY(QColor shadowColor READ GetShadowColor WRITE SetShadowColor)
public:
    explicit ShadowedWidget(QWidget *parent = nullptr);
    ShadowedWidget(bool externalShadow, QWidget *parent);
};

} // namespace common::gui::ext
