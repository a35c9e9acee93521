#pragma once

#include <QtWidgets/QMainWindow>

#include "ksgui/ksgui_export.h"
#include "ksgui/windows/shadowedwidgetitem.h"

namespace common::gui::ext {

/// A QMainWindow with a drop shadow whose parameters style sheets can set
/// ("qproperty-shadowBlurRadius" and the like).
class KSGUI_EXPORT ShadowedMainWindow : public ShadowedWidgetItem<QMainWindow>
{
    Q_OBJECT
    Q_PROPERTY(QSize shadowOffset READ GetShadowOffset WRITE SetShadowOffset)
    Q_PROPERTY(double shadowBlurRadius READ GetShadowBlurRadius WRITE SetShadowBlurRadius)
    Q_PROPERTY(QColor shadowColor READ GetShadowColor WRITE SetShadowColor)
public:
    explicit ShadowedMainWindow(QWidget *parent = nullptr);
    ShadowedMainWindow(bool externalShadow, QWidget *parent);
};

} // namespace common::gui::ext
