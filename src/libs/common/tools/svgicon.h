#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QIcon>

#include "common/kscommon_export.h"

namespace tools::svg {

/// Icons rendered from SVG files at the fixed sizes 16, 24, 32, 48, 64 and 128 pixels.
/// For the GUI thread only.
class KSCOMMON_EXPORT SvgIcon
{
public:
    /// An icon with one pixmap per size; a file that cannot be read gives transparent pixmaps.
    static QIcon CreateFromSvg(const QString &path);
    /// `count` icons of the base with the overlay drawn over it at opacity i/count, i = 1..count.
    static QList<QIcon> CreateFromTwoSvgWithOverlay(
        const QString &basePath, const QString &overlayPath, int count);
    /// The square sizes every icon holds, smallest first.
    static const QList<int> &Sizes();
};

} // namespace tools::svg
