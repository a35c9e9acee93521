#include "ksgui/windows/shadoweddialog.h"

namespace common::gui::ext {

ShadowedDialog::ShadowedDialog(QWidget *parent)
    : ShadowedWidgetItem<QDialog>(parent)
{
}

ShadowedDialog::ShadowedDialog(bool externalShadow, QWidget *parent)
    : ShadowedWidgetItem<QDialog>(externalShadow, parent)
{
}

} // namespace common::gui::ext
