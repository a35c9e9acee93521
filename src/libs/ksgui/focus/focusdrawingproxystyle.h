#pragma once

#include <QtWidgets/QProxyStyle>

#include "ksgui/ksgui_export.h"

namespace common::gui::ext {

/// Proxy style every program wraps around its widget style: focus frames hug push buttons and
/// radio-button texts, read-only text edits show a focus frame, small icons follow the desktop
/// scale.
class KSGUI_EXPORT FocusDrawingProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    /// Takes ownership of `style` as QProxyStyle does; an empty style means the default one.
    explicit FocusDrawingProxyStyle(QStyle *style = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;

protected:
    /// The desktop scale the small-icon size follows.
    virtual double DesktopScale() const;

private:
    QRect PushButtonFocusRect(const QStyleOption *option, const QWidget *widget) const;
    QRect RadioButtonFocusRect(const QStyleOption *option, const QWidget *widget) const;
};

} // namespace common::gui::ext
