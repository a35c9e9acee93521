#include "ksgui/windows/framelessdialog.h"

namespace common::gui::ext {

FramelessDialog::FramelessDialog(QWidget *parent)
    : FramelessWindowItem<QDialog>(parent)
{
}

} // namespace common::gui::ext
