#pragma once

#include <QtCore/QObject>

#include "ksgui/ksgui_export.h"

namespace common::gui::ext {

/// Keeps combo boxes from reacting to the mouse wheel. Install it on any number of combo boxes.
class KSGUI_EXPORT ComboboxWheelIgnoreFilter : public QObject
{
    Q_OBJECT

public:
    explicit ComboboxWheelIgnoreFilter(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace common::gui::ext
