#pragma once

#include <QtWidgets/QProxyStyle>

#include "ksgui/ksgui_export.h"

namespace common::gui::ext {

/// Proxy style under which a click with the left or the right button moves a slider straight to
/// the clicked position.
class KSGUI_EXPORT SliderClickButtonStyle : public QProxyStyle
{
public:
    /// Takes ownership of `style` as QProxyStyle does.
    explicit SliderClickButtonStyle(QStyle *style = nullptr);

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr, QStyleHintReturn *returnData = nullptr) const override;
};

} // namespace common::gui::ext
