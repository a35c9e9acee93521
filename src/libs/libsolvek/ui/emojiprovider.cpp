/*
 * Turns an emoji key into a picture of exactly the requested size. A picture from the resources is
 * preferred; without one the key is decoded into text and drawn with the colour emoji font. When
 * neither way gives a visible image, the caller gets a null image and a size of 0 × 0.
 */
#include "solvek/ui/emojiprovider.h"

#include <QtCore/QFile>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>

namespace ks::gui {

namespace {

constexpr int kDefaultEdge = 18;

// Draws the emoji from the desktop's colour emoji font when no picture is shipped for it.
QImage RenderFromFont(const QString &text, const QSize &size)
{
    if (text.isEmpty() || size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QFont font(QStringLiteral("Noto Color Emoji"));
    // Three quarters of the shorter side leaves a margin: 18 gives 13. The lower bound of 1
    // matters for a side of 1, where the division gives 0 and Qt needs a positive pixel size.
    font.setPixelSize(qMax(1, qMin(size.width(), size.height()) * 3 / 4));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setFont(font);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    painter.end();
    // A key the font has no glyph for draws nothing worth showing.
    const QImage probe = image.convertToFormat(QImage::Format_ARGB32);
    // One pixel that is not fully transparent is enough to accept the drawing.
    for (int y = 0; y < probe.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(probe.constScanLine(y));
        for (int x = 0; x < probe.width(); ++x)
            if (qAlpha(line[x]) != 0)
                return image;
    }
    return QImage();
}

} // namespace

EmojiProvider::EmojiProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

// "0023_FE0F_20E3" becomes ":emoji/0023_20E3.png".
QString EmojiProvider::ImagePath(const QString &key)
{
    QString name = key;
    name.remove(QStringLiteral("_FE0F"));
    return QStringLiteral(":emoji/") + name + QStringLiteral(".png");
}

// Reads each part as a hexadecimal code point: "1F600" becomes one character, stored as two UTF-16
// units. One bad part, or a value above the Unicode maximum, makes the whole result empty.
QString EmojiProvider::Characters(const QString &key)
{
    QString text;
    for (const QString &part : key.split(QLatin1Char('_'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint codePoint = part.toUInt(&ok, 16);
        if (!ok || codePoint > 0x10FFFF)
            return QString();
        const char32_t c = codePoint;
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

QImage EmojiProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // Each side falls back on its own, so a request of 32 × 0 becomes 32 × 18.
    const QSize target(requestedSize.width() > 0 ? requestedSize.width() : kDefaultEdge,
        requestedSize.height() >= 1 ? requestedSize.height() : kDefaultEdge);
    QImage image;
    const QString path = ImagePath(id);
    if (QFile::exists(path)) {
        QImageReader reader(path);
        reader.setScaledSize(target);
        image = reader.read();
    } else {
        image = RenderFromFont(Characters(id), target);
    }
    if (image.isNull()) {
        if (size)
            *size = QSize(0, 0);
        return QImage();
    }
    // Makes the image match the size reported below, stretching it if the proportions differ.
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = target;
    return image;
}

} // namespace ks::gui
