#pragma once

#include <QtWidgets/QWidget>

#include "ksgui/ksgui_export.h"
#include "ksgui/windows/framelesswindowitem.h"

namespace common::gui::ext {

/// A frameless top-level widget with its own header bar; subclasses name the header's
/// container.
class KSGUI_EXPORT FramelessWidget : public FramelessWindowItem<QWidget>
{
    Q_OBJECT
public:
    explicit FramelessWidget(QWidget *parent = nullptr);
};

} // namespace common::gui::ext
