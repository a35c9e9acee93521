/*
 * Turns an emoji's code into a picture path and HTML, and draws its characters with the colour
 * emoji font. Drawn pictures stay in a cache shared by all instances, keyed by code and side.
 */
#include "libks/gui/emoji/emoji.h"

#include <QtCore/QHash>
#include <QtGui/QFont>
#include <QtGui/QPainter>

namespace ks::gui::emoji {

Emoji::Emoji(const QString &code, const QString &characters)
    : m_code(code)
    , m_characters(characters)
{
}

QString Emoji::ImagePath(const QString &code)
{
    // For example, "0023_FE0F_20E3" gives ":emoji/0023_20E3.png".
    return QStringLiteral(":emoji/") + QString(code).remove(QStringLiteral("_FE0F")) +
        QStringLiteral(".png");
}

QString Emoji::ToHtml() const
{
    return QStringLiteral("<img src = \"") + ImagePath(m_code) + QStringLiteral("\">");
}

QImage Emoji::Picture(int side) const
{
    static QHash<QString, QImage> pictures;
    side = qMax(side, 1);
    const QString key = m_code + QLatin1Char('/') + QString::number(side);
    // A missing key inserts a null image, which marks a picture still to be drawn; the reference
    // lets it be filled in place.
    QImage &picture = pictures[key];
    if (!picture.isNull())
        return picture;
    picture = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QFont font;
    font.setFamilies({ QStringLiteral("Noto Color Emoji") });
    // The glyph's box is taller than the picture it draws.
    font.setPixelSize(qMax(1, side * 4 / 5));
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, m_characters);
    return picture;
}

} // namespace ks::gui::emoji
