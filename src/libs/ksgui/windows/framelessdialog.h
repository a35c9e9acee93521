#pragma once

#include <QtWidgets/QDialog>

#include "ksgui/ksgui_export.h"
#include "ksgui/windows/framelesswindowitem.h"

namespace common::gui::ext {

/// A frameless dialog with its own header bar; subclasses name the header's
/// container.
class KSGUI_EXPORT FramelessDialog : public FramelessWindowItem<QDialog>
{
    Q_OBJECT
public:
    explicit FramelessDialog(QWidget *parent = nullptr);
};

} // namespace common::gui::ext
