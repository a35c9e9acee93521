#pragma once

#include <QtWidgets/QDialog>

#include "ksgui/ksgui_export.h"
#include "ksgui/windows/shadowedwidgetitem.h"

namespace common::gui::ext {

/// A QDialog with a drop shadow whose parameters style sheets can set
/// ("qproperty-shadowBlurRadius" and the like).
class KSGUI_EXPORT ShadowedDialog : public ShadowedWidgetItem<QDialog>
{
    Q_OBJECT
    Q_PROPERTY(QSize shadowOffset READ GetShadowOffset WRITE SetShadowOffset)
    Q_PROPERTY(double shadowBlurRadius READ GetShadowBlurRadius WRITE SetShadowBlurRadius)
    Q_PROPERTY(QColor shadowColor READ GetShadowColor WRITE SetShadowColor)
public:
    explicit ShadowedDialog(QWidget *parent = nullptr);
    ShadowedDialog(bool externalShadow, QWidget *parent);
};

} // namespace common::gui::ext
