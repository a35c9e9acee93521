#include "libks/gui/emoji/emoji.h"

namespace ks::gui::emoji {

Emoji::Emoji(const QString &code, const QString &characters)
    : m_code(code)
    , m_characters(characters)
{
}

QString Emoji::ImagePath(const QString &code)
{
    return QStringLiteral(":emoji/") + QString(code).remove(QStringLiteral("_FE0F")) +
        QStringLiteral(".png");
}

QString Emoji::ToHtml() const
{
    return QStringLiteral("<img src = \"") + ImagePath(m_code) + QStringLiteral("\">");
}

} // namespace ks::gui::emoji
