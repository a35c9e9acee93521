#pragma once

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>

namespace ks::gui::avatarimages {

/// The default avatar edge, used for sizes below 1.
constexpr int kDefaultAvatarSize = 200;

/// The requested size with every dimension below 1 replaced by the default edge.
QSize AvatarSize(const QSize &requested);

/// The picture of the file, decoded at the size that covers size, cropped to the centre and
/// painted as an ellipse of that size on transparency. Null when the file cannot be decoded.
QImage RoundAvatarFromFile(const QString &fileName, const QSize &size);

/// The same for an image at hand.
QImage RoundAvatar(const QImage &image, const QSize &size);

/// An SVG resource drawn at size on transparency (blank when the file is missing).
QImage RenderSvg(const QString &path, const QSize &size);

/// An SVG resource drawn over a filled circle of the colour, at size.
QImage SvgOnCircle(const QString &path, const QColor &color, const QSize &size);

/// The file's picture decoded to fit within size (aspect kept), or at its own size when size
/// is not valid. Null when it cannot be decoded.
QImage DecodeFitted(const QString &fileName, const QSize &size);

/// The same for encoded bytes.
QImage DecodeFitted(const QByteArray &data, const QSize &size);

} // namespace ks::gui::avatarimages
