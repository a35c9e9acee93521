#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include "libks/libks_export.h"

namespace ks::addressbook {

/// The five avatar colours of the dark or the light theme.
LIBKS_EXPORT QList<QColor> GetAvatarColors(bool dark);
/// The palette of the theme in force.
LIBKS_EXPORT QList<QColor> GetAvatarColors();
/// Chooses the palette later calls without a theme use (the theme in force).
LIBKS_EXPORT void SetDarkAvatarTheme(bool dark);
/// The same key always gets the same colour of a palette, on every machine and run.
LIBKS_EXPORT QColor GetAvatarColor(const QString &key, bool dark);
LIBKS_EXPORT QColor GetAvatarColor(const QString &key);
LIBKS_EXPORT QColor GetRandomAvatarColor();

/// Side of every avatar image made here.
LIBKS_EXPORT int GetAvatarSize();
LIBKS_EXPORT QImage GetColoredCircle(const QColor &color);
/// A disc of the colour with the initials of the name, or the blank-person picture.
LIBKS_EXPORT QImage CreateInitialsAvatar(const QString &name, const QColor &color);
/// A disc with the picture centred on it at the given fraction of its size.
LIBKS_EXPORT QImage CreateImageAvatar(
    const QString &picturePath, const QColor &color, double scale);
/// A disc with the SVG icon rendered over the given fraction of it.
LIBKS_EXPORT QImage CreateIconAvatar(const QString &svgPath, const QColor &color, double fill);
LIBKS_EXPORT QImage CreateSvgImage(const QString &svgPath);
/// The central square of the photo, scaled to the avatar size and cut round.
LIBKS_EXPORT QImage MakeRoundAvatar(const QImage &photo);
/// Lays the presence dot into the lower right corner; other statuses leave the image alone.
LIBKS_EXPORT QImage &DrawStatusBadge(QImage &image, int status);
LIBKS_EXPORT QImage &DrawIconBadge(
    QImage &image, const QString &svgPath, Qt::Alignment alignment, double size);
LIBKS_EXPORT QString GetPersonalAvatarPrefix();
/// The image-provider identifier of a chat avatar file (its name up to the last '_').
LIBKS_EXPORT QString GetAvatarImageId(const QString &avatarPath, int avatarKind);

} // namespace ks::addressbook
