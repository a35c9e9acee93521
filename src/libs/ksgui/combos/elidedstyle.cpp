/*
 * Shortens item text before the wrapped style draws it. The width is measured with the painter's
 * current font, and text that fits is drawn unchanged.
 */
#include "ksgui/combos/elidedstyle.h"

#include <QtGui/QPainter>

namespace common::gui::ext {

ElidedStyle::ElidedStyle(QStyle *style)
    : QProxyStyle(style)
{
}

void ElidedStyle::drawItemText(QPainter *painter, const QRect &rect, int flags,
    const QPalette &palette, bool enabled, const QString &text, QPalette::ColorRole textRole) const
{
    const QString elided = painter->fontMetrics().elidedText(text, m_elideMode, rect.width());
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, elided, textRole);
}

} // namespace common::gui::ext
