/*
 * Answers palette queries by forwarding them to a container that it points to but does not own, so
 * the container must outlive the reader. With a null container, texts are empty and style sheets
 * stay unchanged.
 */
#include "ksgui/gui/cs/colorschemereader.h"

#include "ksgui/gui/cs/colorschemecontainer.h"

namespace common::gui::cs {

ColorSchemeReader::ColorSchemeReader(const ColorSchemeContainer *container)
    : m_container(container)
{
}

QColor ColorSchemeReader::getColor(Colors::Color color) const
{
    const QString text = getColorAsText(color);
    // A text that QColor cannot parse gives an invalid colour too.
    return text.isEmpty() ? QColor() : QColor::fromString(text);
}

QString ColorSchemeReader::getColorAsText(Colors::Color color) const
{
    return m_container ? m_container->colorText(color) : QString();
}

QString ColorSchemeReader::getColorAsText(const QString &name) const
{
    return m_container ? m_container->value(name) : QString();
}

QString ColorSchemeReader::getScheme() const
{
    // A fixed name; it does not depend on the loaded palette.
    return QStringLiteral("default");
}

QString ColorSchemeReader::getSystemName() const
{
    return QStringLiteral("windows");
}

QString &ColorSchemeReader::replaceColors(QString &styleSheet) const
{
    return m_container ? m_container->ReplaceColors(styleSheet) : styleSheet;
}

} // namespace common::gui::cs
