#include "ksgui/windows/shadowedmainwindow.h"

namespace common::gui::ext {

ShadowedMainWindow::ShadowedMainWindow(QWidget *parent)
    : ShadowedWidgetItem<QMainWindow>(parent)
{
}

ShadowedMainWindow::ShadowedMainWindow(bool externalShadow, QWidget *parent)
    : ShadowedWidgetItem<QMainWindow>(externalShadow, parent)
{
}

} // namespace common::gui::ext
