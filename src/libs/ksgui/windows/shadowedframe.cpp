#include "ksgui/windows/shadowedframe.h"

namespace common::gui::ext {

ShadowedFrame::ShadowedFrame(QWidget *parent)
    : ShadowedWidgetItem<QFrame>(parent)
{
}

ShadowedFrame::ShadowedFrame(bool externalShadow, QWidget *parent)
    : ShadowedWidgetItem<QFrame>(externalShadow, parent)
{
}

} // namespace common::gui::ext
