#include "ksgui/windows/framelesswidget.h"

namespace common::gui::ext {

FramelessWidget::FramelessWidget(QWidget *parent)
    : FramelessWindowItem<QWidget>(parent)
{
}

} // namespace common::gui::ext
