/*
 * Reads INI palettes into a name-to-text map, then derives from it a list of the named colours'
 * texts. Style-sheet replacement works on the map, colour lookup on the list, so both must be
 * rebuilt together.
 */
#include "ksgui/gui/cs/colorschemecontainer.h"

#include <QtCore/QSettings>

namespace common::gui::cs {

namespace {
const QString kPlaceholder = QStringLiteral("${%1}");
}

void ColorSchemeContainer::Load(const QStringList &paletteFiles)
{
    m_values.clear();
    for (const QString &path : paletteFiles) {
        const QSettings palette(path, QSettings::IniFormat);
        for (const QString &key : palette.allKeys()) {
            const QVariant value = palette.value(key);
            // An unquoted comma makes the INI reader split the value; keep it whole.
            m_values.insert(key,
                value.typeId() == QMetaType::QStringList
                    ? value.toStringList().join(QStringLiteral(", "))
                    : value.toString());
        }
    }

    m_colorTexts.clear();
    // Texts are appended in enumeration order, because colorText uses the enum value as the index.
    for (int color = 0; color < Colors::Count; ++color) {
        const QString name = QString::fromLatin1(m_colors.key(Colors::Color(color)));
        // An empty entry makes ReplaceColors remove the placeholder of a missing colour instead of
        // leaving it in the sheet.
        if (!m_values.contains(name))
            m_values.insert(name, QString());
        m_colorTexts.append(m_values.value(name));
    }
}

QString &ColorSchemeContainer::ReplaceColors(QString &styleSheet) const
{
    // Keys come in sorted order, so a placeholder inside an inserted text is resolved only if its
    // name sorts later.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        styleSheet.replace(kPlaceholder.arg(it.key()), it.value(), Qt::CaseSensitive);
    return styleSheet;
}

QString ColorSchemeContainer::colorText(Colors::Color color) const
{
    return color >= 0 && color < m_colorTexts.size() ? m_colorTexts.at(color) : QString();
}

} // namespace common::gui::cs
