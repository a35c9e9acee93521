#pragma once

#include <QtWidgets/QProxyStyle>

#include "ksgui/ksgui_export.h"

namespace common::gui::ext {

/// Proxy style that shortens every item text it draws with an ellipsis to the text's rectangle.
class KSGUI_EXPORT ElidedStyle : public QProxyStyle
{
    Q_OBJECT

public:
    /// Takes ownership of `style` as QProxyStyle does.
    explicit ElidedStyle(QStyle *style = nullptr);

    void SetElideMode(Qt::TextElideMode mode) { m_elideMode = mode; }
    Qt::TextElideMode GetElideMode() const { return m_elideMode; }

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
        bool enabled, const QString &text,
        QPalette::ColorRole textRole = QPalette::NoRole) const override;

private:
    Qt::TextElideMode m_elideMode = Qt::ElideRight;
};

} // namespace common::gui::ext
