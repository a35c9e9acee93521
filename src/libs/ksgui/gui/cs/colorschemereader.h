#pragma once

#include <QtGui/QColor>

#include "ksgui/gui/cs/colors.h"
#include "ksgui/ksgui_export.h"

namespace common::gui::cs {

class ColorSchemeContainer;

/// Read access to the palette for widgets that draw colours no style sheet can give.
/// Renewed by every style load: take it from Utils::GetColorSchemeReader when needed.
class KSGUI_EXPORT ColorSchemeReader
{
public:
    explicit ColorSchemeReader(const ColorSchemeContainer *container);

    /// The colour (invalid when its text is empty).
    QColor getColor(Colors::Color color) const;
    QString getColorAsText(Colors::Color color) const;
    /// The text stored for any palette name, or an empty string.
    QString getColorAsText(const QString &name) const;
    QString getScheme() const;
    QString getSystemName() const;
    /// Replaces every palette placeholder "${name}" in the sheet; returns the same string.
    QString &replaceColors(QString &styleSheet) const;

private:
    const ColorSchemeContainer *m_container;
};

} // namespace common::gui::cs
