#pragma once

#include <QtWidgets/QFrame>

#include "ksgui/ksgui_export.h"
#include "ksgui/windows/shadowedwidgetitem.h"

namespace common::gui::ext {

/// A QFrame with a drop shadow whose parameters style sheets can set
/// ("qproperty-shadowBlurRadius" and the like).
class KSGUI_EXPORT ShadowedFrame : public ShadowedWidgetItem<QFrame>
{
    Q_OBJECT
    Q_PROPERTY(QSize shadowOffset READ GetShadowOffset WRITE SetShadowOffset)
    Q_PROPERTY(double shadowBlurRadius READ GetShadowBlurRadius WRITE SetShadowBlurRadius)
    Q_PROPERTY(QColor shadowColor READ GetShadowColor WRITE SetShadowColor)
public:
    explicit ShadowedFrame(QWidget *parent = nullptr);
    ShadowedFrame(bool externalShadow, QWidget *parent);
};

} // namespace common::gui::ext
