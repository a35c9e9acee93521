#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QIcon>

#include "ksgui/ksgui_export.h"

namespace common::gui::ext {

/// Builds icon sequences for IconAnimation by fading an overlay image in over a base image.
class KSGUI_EXPORT AnimationUtils
{
public:
    /// `steps` icons of the base with the overlay at opacity 1 - (steps - 1 - i)^2 / steps^2;
    /// empty for fewer than one step or a base image that cannot be read.
    static QList<QIcon> BuildIconSequenceFromTwoPngWithOverlay(
        const QString &basePath, const QString &overlayPath, int steps);
    /// `steps` icons of the base with the overlay at opacity i / steps, i = 1..steps.
    static QList<QIcon> BuildIconSequenceFromTwoSvgWithOverlay(
        const QString &basePath, const QString &overlayPath, int steps);
};

} // namespace common::gui::ext
