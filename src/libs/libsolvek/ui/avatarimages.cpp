/*
 * Decodes, scales and crops pictures for avatars and draws SVG resources into images. Encoded
 * pictures pass through ReadScaled, which lets the reader shrink them while decoding; RoundAvatar
 * then cuts out the centre and paints it as an ellipse, while DecodeFitted returns the scaled
 * picture uncropped. A picture that fails to decode travels through the chain as a null image. No
 * state is kept between calls.
 */
#include "solvek/ui/avatarimages.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtSvg/QSvgRenderer>

namespace ks::gui::avatarimages {

namespace {

// Decodes through the reader at the smallest size that still covers (or fits) target, so
// a large picture is never decoded whole.
QImage ReadScaled(QImageReader &reader, const QSize &target, Qt::AspectRatioMode mode)
{
    const QSize source = reader.size();
    QSize scaled;
    if (source.isValid() && target.isValid() && !target.isEmpty()) {
        // A 1000x500 source for a 200x200 target gives 400x200 when covering and 200x100 when
        // fitting. A 1000x2 source fitted into 100x100 would get height 0, which the minimum of 1
        // prevents.
        scaled = source.scaled(target, mode).expandedTo(QSize(1, 1));
        if (scaled.width() < source.width() || scaled.height() < source.height())
            reader.setScaledSize(scaled);
    }
    QImage image;
    if (!reader.read(&image))
        return QImage();
    // Needed when the picture has to grow, because the reader is only asked to shrink. Without a
    // known source size or a usable target, scaled stays invalid and the picture keeps its own
    // size.
    if (scaled.isValid() && image.size() != scaled)
        image = image.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

QSize AvatarSize(const QSize &requested)
{
    // Each dimension is judged alone: 0x64 becomes 200x64.
    return QSize(requested.width() < 1 ? kDefaultAvatarSize : requested.width(),
        requested.height() < 1 ? kDefaultAvatarSize : requested.height());
}

QImage RoundAvatar(const QImage &image, const QSize &size)
{
    if (image.isNull() || size.isEmpty())
        return QImage();
    const QImage covering =
        image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // For a 400x200 covering image and a 200x200 target the cut starts at x 100, y 0.
    const QRect centre((covering.width() - size.width()) / 2,
        (covering.height() - size.height()) / 2, size.width(), size.height());
    QImage round(size, QImage::Format_ARGB32_Premultiplied);
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(covering.copy(centre));
    painter.drawEllipse(QRect(QPoint(0, 0), size));
    // Painting must end before the image is handed out, as the painter object still exists at the
    // return.
    painter.end();
    return round;
}

QImage RoundAvatarFromFile(const QString &fileName, const QSize &size)
{
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    return RoundAvatar(ReadScaled(reader, size, Qt::KeepAspectRatioByExpanding), size);
}

QImage RenderSvg(const QString &path, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so they are cleared before drawing.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    // When the file does not load, the result is blank but not null, so isNull does not reveal it.
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), size));
    }
    return image;
}

QImage SvgOnCircle(const QString &path, const QColor &color, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRect(QPoint(0, 0), size));
    // Drawn after the circle so that it lies on top; if it does not load, the circle remains
    // alone.
    QSvgRenderer renderer(path);
    if (renderer.isValid())
        renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

QImage DecodeFitted(const QString &fileName, const QSize &size)
{
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    return ReadScaled(reader, size, Qt::KeepAspectRatio);
}

QImage DecodeFitted(const QByteArray &data, const QSize &size)
{
    QBuffer buffer;
    // The data can be set only while the buffer is closed, and the reader needs it open. The
    // buffer is declared first so that it outlives the reader.
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return ReadScaled(reader, size, Qt::KeepAspectRatio);
}

} // namespace ks::gui::avatarimages
