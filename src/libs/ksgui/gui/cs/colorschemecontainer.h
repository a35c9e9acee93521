#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "ksgui/gui/cs/colors.h"
#include "ksgui/ksgui_export.h"

namespace common::gui::cs {

/// The palette of the process: every name read from the palette files with its text, and
/// the texts of the named colours.
class KSGUI_EXPORT ColorSchemeContainer
{
public:
    ColorSchemeContainer() = default;
    ColorSchemeContainer(const ColorSchemeContainer &) = delete;
    ColorSchemeContainer &operator=(const ColorSchemeContainer &) = delete;

    /// Replaces the palette with the files' contents, a later file overriding an earlier
    /// one. A colour that no file names gets an empty text.
    void Load(const QStringList &paletteFiles);
    /// Replaces every "${name}" placeholder of a stored name by its text.
    QString &ReplaceColors(QString &styleSheet) const;

    const Colors &colors() const { return m_colors; }
    /// The text of a named colour; empty for Count and before a load.
    QString colorText(Colors::Color color) const;
    /// The text stored for a name, or an empty string.
    QString value(const QString &name) const { return m_values.value(name); }
    const QMap<QString, QString> &values() const { return m_values; }

private:
    Colors m_colors;
    QStringList m_colorTexts;
    QMap<QString, QString> m_values;
};

} // namespace common::gui::cs
