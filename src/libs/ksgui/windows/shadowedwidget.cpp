#include "ksgui/windows/shadowedwidget.h"

namespace common::gui::ext {

ShadowedWidget::ShadowedWidget(QWidget *parent)
    : ShadowedWidgetItem<QWidget>(parent)
{
}

ShadowedWidget::ShadowedWidget(bool externalShadow, QWidget *parent)
    : ShadowedWidgetItem<QWidget>(externalShadow, parent)
{
}

} // namespace common::gui::ext
