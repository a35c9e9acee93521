#pragma once

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtGui/QRegion>

#include "libks/libks_export.h"

namespace ks::gui::callcard {

/// The screens a floating call window may use: each screen's available geometry, and which
/// of them is the primary screen (-1 for none).
struct LIBKS_EXPORT ScreenAreas
{
    QList<QRect> available;
    int primary = -1;

    /// The application's screens as they are now.
    static ScreenAreas Current();
    /// The primary screen's available geometry; an invalid rectangle without one.
    QRect PrimaryArea() const;
};

/// Where a group of floating windows puts its first window.
enum class FloatingDefaultPlace {
    RightEdge = 2,
    Centre = 4,
};

/// Windows keep this far from a screen's edges.
inline constexpr int kFloatingScreenMargin = 8;
/// The size assumed for a window whose own size is unknown or does not fit.
inline constexpr QSize kFloatingDefaultSize { 360, 240 };

LIBKS_EXPORT QRegion GetScreensRegion(const ScreenAreas &screens);
LIBKS_EXPORT QRegion GetScreensRegion();
/// The rectangle spanning every screen; invalid without screens.
LIBKS_EXPORT QRect GetScreensBounds(const ScreenAreas &screens);
LIBKS_EXPORT QRect GetScreensBounds();
/// A valid size no wider and no higher than the screens' bounds (any valid size without
/// screens).
LIBKS_EXPORT bool FitsScreens(QSize size, const ScreenAreas &screens);
LIBKS_EXPORT bool FitsScreens(QSize size);
/// Moves a window of that size at that point inside the margin of the screen it overlaps
/// most (the primary screen when it overlaps none); unchanged without screens.
LIBKS_EXPORT QPoint ClampToScreen(QPoint point, QSize size, const ScreenAreas &screens);
LIBKS_EXPORT QPoint ClampToScreen(QPoint point, QSize size);

/// The first place of a group: centred on the primary screen or at the middle of its right
/// edge; at the top (y 0) when that would leave the screens.
LIBKS_EXPORT QPoint FloatingDefaultPosition(
    FloatingDefaultPlace place, QSize size, const ScreenAreas &screens);
/// Directly below a visible window; at the top (y 0) when that would leave the screens.
LIBKS_EXPORT QPoint FloatingPositionBelow(QRect visible, QSize size, const ScreenAreas &screens);
/// A place for a new window below a visible one that covers none of the other windows:
/// it moves down past every window it would overlap. Without a visible window, `fallback`.
LIBKS_EXPORT QPoint FloatingStackedPosition(const QRect *visible, QSize size, QList<QRect> windows,
    QPoint fallback, const ScreenAreas &screens);

} // namespace ks::gui::callcard
